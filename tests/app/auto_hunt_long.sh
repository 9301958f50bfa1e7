#!/usr/bin/env bash
# Ten minutes of game time (36,000 frames) on Field1_1 played with --auto (seeded): the run ends
# with its one-line summary, levels gained and nothing logged as an error; --auto without a field
# is refused.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
timeout 900 "$game" --headless --skip-tutorials --mute --field Field1_1 --auto --frames 36000 --seed 8 --data-dir "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "auto_hunt_long: the run failed"; exit 1; }
summary="$(grep '^velor: auto: ' "$out/stdout.txt")" || { cat "$out/stdout.txt"; echo "auto_hunt_long: no summary"; exit 1; }
echo "$summary"
levels="$(sed -n 's/^velor: auto: [0-9]* kills, \(-\?[0-9.]*\) levels gained, [0-9.]* gold earned, [0-9]* deaths\?$/\1/p' <<< "$summary")"
[ -n "$levels" ] && awk -v l="$levels" 'BEGIN { exit !(l >= 1) }' || { echo "auto_hunt_long: no level gained"; exit 1; }
if grep -qi 'error' "$out/stderr.txt"; then cat "$out/stderr.txt"; echo "auto_hunt_long: an error was logged"; exit 1; fi
set +e
"$game" --headless --skip-tutorials --mute --auto --frames 5 --data-dir "$out/data" > "$out/bad.txt" 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] && grep -q -- '--auto plays a field: it needs --field NAME' "$out/bad.txt" || { cat "$out/bad.txt"; echo "auto_hunt_long: --auto without a field ran"; exit 1; }
echo "auto_hunt_long: ten minutes of auto-hunt on Field1_1 gained $levels levels with no error logged"
