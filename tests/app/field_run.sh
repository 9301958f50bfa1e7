#!/usr/bin/env bash
# Plays a field headless for a number of frames, and refuses an unknown field with a message.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$game" --headless --skip-tutorials --field World_1 --frames 120 --data-dir "$out/data" > "$out/log.txt" 2>&1 || {
  cat "$out/log.txt"; echo "field run: World_1 did not run"; exit 1; }
grep -q '^velor: headless, 120 frames .*field World_1' "$out/log.txt" || { cat "$out/log.txt"; echo "field run: no summary"; exit 1; }
set +e
"$game" --headless --skip-tutorials --field Nowhere --frames 5 --data-dir "$out/data" > "$out/bad.txt" 2>&1
rc=$?
set -e
[ "$rc" -ne 0 ] || { cat "$out/bad.txt"; echo "field run: an unknown field ran"; exit 1; }
grep -q "no field named 'Nowhere'; fields: World_1 Field1_1 Field1_2 Field1_3" "$out/bad.txt" || {
  cat "$out/bad.txt"; echo "field run: no clear message"; exit 1; }
echo "field run: World_1 ran headless; an unknown field was refused"
