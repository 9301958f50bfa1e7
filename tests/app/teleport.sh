#!/usr/bin/env bash
# Double taps on World_1 teleport the warrior onto the roofs, three taps on one spot only once.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
timeout 240 "$game" --headless --mute --field World_1 --frames 600 --script "$here/teleport.script" --data-dir "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "teleport: the run failed"; exit 1; }
for line in 'ok wait-until 30 expect-character-on Roof1' 'ok expect-effect-count @Effect_Teleport_In 1' \
            'ok wait-until 30 expect-character-on Roof2'; do
  grep -qx "velor: $line" "$out/stdout.txt" || { cat "$out/stdout.txt"; echo "teleport: no '$line'"; exit 1; }
done
echo "teleport: a double tap put the warrior on Roof1, three taps on Roof2 teleported it once"
