# Shared steps of the headless script tests: source it with the test's name, then run the game on a
# script and check the lines it printed. Each failure prints the run's output and exits 1.
#   . script_check.sh NAME GAME
#   run_script SECONDS FIELD FRAMES SCRIPT [GAME OPTION...]   a run that must pass
#   expect_ok 'verb args' ...                                  its "velor: ok ..." lines
#   expect_refused SECONDS FIELD FRAMES 'TEXT' 'PATTERN' WHAT  a script TEXT that must fail, its
#                                                              standard error matching PATTERN (grep -x)
check_name="$1"
game="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

fail() { echo "$check_name: $*"; exit 1; }

run_script() {
  local seconds="$1" field="$2" frames="$3" script="$4"
  shift 4
  timeout "$seconds" "$game" --headless --skip-tutorials --mute "$@" --field "$field" --frames "$frames" --script "$script" --data-dir "$out/data" \
    > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the checks failed"; }
}

expect_ok() {
  local line
  for line in "$@"; do
    grep -qx "velor: ok $line" "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "no 'ok $line'"; }
  done
}

expect_refused() {
  local seconds="$1" field="$2" frames="$3" text="$4" pattern="$5" what="$6" rc
  printf '%s' "$text" > "$out/wrong.script"
  set +e
  timeout "$seconds" "$game" --headless --skip-tutorials --mute --field "$field" --frames "$frames" --script "$out/wrong.script" --data-dir "$out/data" \
    > "$out/stdout.txt" 2> "$out/stderr.txt"
  rc=$?
  set -e
  [ "$rc" -ne 0 ] || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "$what passed"; }
  grep -qx "$pattern" "$out/stderr.txt" || { cat "$out/stderr.txt"; fail "the failed check did not say what it found"; }
}
