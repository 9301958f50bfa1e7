#!/usr/bin/env bash
# The monster-rule checks pass on World_1 and fail with their line and the kinds found.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
timeout 120 "$game" --headless --mute --field World_1 --frames 120 --script "$here/monster_rules.script" --data-dir "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "monster_rules: the checks failed"; exit 1; }
for line in 'ok expect-monster-kinds Field1_4 PoisonMushroom LeafSlime' 'ok expect-hunt-field Mushroom Field1_1'; do
  grep -qx "velor: $line" "$out/stdout.txt" || { cat "$out/stdout.txt"; echo "monster_rules: no '$line'"; exit 1; }
done
printf 'expect-monster-kinds Field1_4 Mushroom\nquit\n' > "$out/wrong.script"
set +e
timeout 120 "$game" --headless --mute --field World_1 --frames 60 --script "$out/wrong.script" --data-dir "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt"
rc=$?
set -e
[ "$rc" -ne 0 ] || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "monster_rules: a wrong kind list passed"; exit 1; }
grep -qx 'velor: script line 1: Field1_4 has PoisonMushroom LeafSlime, not Mushroom' "$out/stderr.txt" || {
  cat "$out/stderr.txt"; echo "monster_rules: the wrong list was not told"; exit 1; }
echo "monster_rules: World_1 checked the kinds of Field1_4 and the hunting field of Mushroom; a wrong list failed"
