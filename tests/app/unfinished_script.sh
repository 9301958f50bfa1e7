#!/usr/bin/env bash
# A script still under way when the frames run out fails with its line; one that ends in time passes.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
printf '# 30 frames, then 700 more\nwait 30\nwait 700\n' > "$out/long.script"
printf 'wait 30\nquit\n' > "$out/short.script"
# Each case: script, the game's extra arguments, the exit wanted (0 or "fail"), the error wanted.
while IFS='|' read -r script args want error; do
  set +e
  # shellcheck disable=SC2086
  timeout 120 "$game" --headless --skip-tutorials --mute --script "$out/$script" --data-dir "$out/data" $args > "$out/stdout.txt" 2> "$out/stderr.txt"
  rc=$?
  set -e
  what="$script with '$args'"
  if [ "$want" = fail ]; then
    [ "$rc" -ne 0 ] || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "unfinished_script: $what passed"; exit 1; }
    grep -qx "velor: $error" "$out/stderr.txt" || {
      cat "$out/stderr.txt"; echo "unfinished_script: $what did not say '$error'"; exit 1; }
  else
    [ "$rc" -eq 0 ] && [ ! -s "$out/stderr.txt" ] || {
      cat "$out/stdout.txt" "$out/stderr.txt"; echo "unfinished_script: $what failed"; exit 1; }
  fi
done <<'CASES'
long.script|--frames 100|fail|script unfinished at line 3
long.script|--frames 20|fail|script unfinished at line 2
long.script||fail|script unfinished at line 3
long.script|--frames 20 --field World_1|fail|script unfinished at line 2
long.script|--frames 730|0|
short.script|--frames 100|0|
short.script|--frames 10|fail|script unfinished at line 1
CASES
echo "unfinished_script: scripts cut short failed with their line; scripts that ended passed"
