#!/usr/bin/env bash
# --level and --job on a new account: an archer starts at level 30 on Field2_3 with its job, auto
# level and skills (tests/app/level_start.script) and the run ends with its summary; the same options
# on the folder that now holds a save, and without --field, are refused.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() { cat "$out"/*.txt 2>/dev/null; echo "level_start: $1"; exit 1; }
timeout 600 "$game" --headless --skip-tutorials --mute --field Field2_3 --auto --seed 5 --frames 4000 --level 30 --job Archer \
  --data-dir "$out/data" --script "$here/level_start.script" > "$out/stdout.txt" 2> "$out/stderr.txt" || fail "the run failed"
grep -q '^velor: auto: [0-9]* kills, -\?[0-9.]* levels gained, [0-9.]* gold earned, [0-9]* deaths\?$' "$out/stdout.txt" || fail "no summary"
if grep -qi 'error' "$out/stderr.txt"; then fail "an error was logged"; fi
check_refused() {
  local want="$1"; shift
  set +e
  "$game" --headless --skip-tutorials --mute --frames 5 --data-dir "$out/data" "$@" > "$out/refused.txt" 2>&1
  local rc=$?
  set -e
  [ "$rc" -eq 2 ] && grep -q -- "$want" "$out/refused.txt" || fail "$* was not refused with '$want'"
}
# A refused start leaves the data folder as it was: nothing is written before the options are checked.
folder_state() { (cd "$1" && find . -printf '%p %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort); }
before=$(folder_state "$out/data")
check_refused 'the data folder holds a save' --field Field2_3 --level 40
[ "$(folder_state "$out/data")" = "$before" ] || fail "the refused start on the folder with a save changed it"
check_refused 'they need --field NAME' --level 40
check_refused "no job 'Knight'" --field Field1_1 --job Knight --data-dir "$out/other"
[ ! -e "$out/other" ] || fail "the start refused for its job made the data folder $(ls -R "$out/other")"
check_refused '--level goes from 1 to 200' --field Field1_1 --level 201 --data-dir "$out/other"
[ ! -e "$out/other" ] || fail "the start refused for its level made the data folder"
check_refused '--level needs a level from 1' --field Field1_1 --level 0
echo "level_start: a level-30 archer started on Field2_3 and cast by the auto timer; the refusals hold and write nothing"
