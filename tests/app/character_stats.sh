#!/usr/bin/env bash
# A warrior on World_1 gains another own character's bonus, and a prepared record changes to job 2.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
timeout 240 "$game" --headless --mute --field World_1 --frames 600 --script "$here/character_stats.script" --data-dir "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "character_stats: the run failed"; exit 1; }
grep -qx 'velor: ok expect-stat CriticalChance 40' "$out/stdout.txt" || { cat "$out/stdout.txt"; echo "character_stats: no bonus shown"; exit 1; }
grep -qx 'velor: ok expect-job 2' "$out/stdout.txt" || { cat "$out/stdout.txt"; echo "character_stats: no change to job 2"; exit 1; }
echo "character_stats: the other warrior's bonus counted and the job changed to 2"
