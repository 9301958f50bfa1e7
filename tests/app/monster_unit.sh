#!/usr/bin/env bash
# Monsters from "@Monster" on Field1_1 take the warrior's basic attack: a Mushroom dies with its
# damage record equal to its HP, a mini-boss and a KingMushroom keep a record of exactly the HP they
# lost, at their scales; a wrong check fails with what it found.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
timeout 200 "$game" --headless --mute --keyboard --field Field1_1 --frames 1200 --script "$here/monster_unit.script" --data-dir "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "monster_unit: the checks failed"; exit 1; }
for line in 'ok place-monster KingMushroom 3 boss -22.9' 'ok expect-monster-hp 2 hurt 2' 'ok expect-monster-hp 1 dead 1'; do
  grep -qx "velor: $line" "$out/stdout.txt" || { cat "$out/stdout.txt"; echo "monster_unit: no '$line'"; exit 1; }
done
printf 'wait 240\nplace-monster Mushroom 1 mini -20\nexpect-monster-hp 1 hurt 2\nquit\n' > "$out/wrong.script"
set +e
timeout 200 "$game" --headless --mute --field Field1_1 --frames 400 --script "$out/wrong.script" --data-dir "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt"
rc=$?
set -e
[ "$rc" -ne 0 ] || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "monster_unit: an untouched monster passed as hurt"; exit 1; }
grep -q '^velor: script line 3: monster 1 (Mushroom) is not hurt: HP .*, 0 recorded, .*, scale 2$' "$out/stderr.txt" || {
  cat "$out/stderr.txt"; echo "monster_unit: the failed check did not say what it found"; exit 1; }
echo "monster_unit: on Field1_1 the warrior killed a Mushroom and hurt a mini-boss and a KingMushroom, each record matching; a wrong check failed"
