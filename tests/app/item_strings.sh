#!/usr/bin/env bash
# Item code strings, headless on World_1: an archer obtains a bow from "MyWeapon:..." and wears it, a
# sword from its own string is refused by the class and holds Epic with two lines; MaterialChest and
# Gold read as the consumable and the currency, a level-31 ring string reads as null and the error
# names the text on standard error and in the log; wrong strings fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" item_strings "$1"
ring='Ring:Legend:Dark:31:0:A:None'
run_script 120 World_1 600 "$here/item_strings.script" --seed 7
expect_ok 'give-item-string MyWeapon:Legend:Destroy:1:0:A:None' 'expect-worn equippedWeaponDataIndex 1' \
  'give-item-string Sword:Ice:None:12:3:S:Epic' 'expect-dialog CANNOT_EQUIP_WEAPON'
grep -Eqx 'velor: amplification 2: Epic [A-Za-z]+:[1-4] [A-Za-z]+:[1-4]' "$out/stdout.txt" ||
  { cat "$out/stdout.txt"; fail "the sword is not Epic with two lines"; }
for line in 'MaterialChest: consumable MaterialChest 3' 'Gold: currency Gold 500' "$ring: null"; do
  grep -qxF "velor: item-string $line" "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "no 'item-string $line'"; }
done
refusal="the equipment code string '$ring' is refused: the level 31 lies outside 1 to 30"
[ "$(cat "$out/stderr.txt")" = "velor: error: $refusal" ] || { cat "$out/stderr.txt"; fail "standard error is not the one refusal"; }
grep -qF "error: $refusal" "$out/data/velor.log" || { cat "$out/data/velor.log"; fail "the log does not name the text"; }
expect_refused 120 World_1 120 $'wait 30\ngive-item-string Armor:Legend\nquit\n' \
  "velor: script line 2: 'Armor:Legend' is no equipment code string" "a string of two fields"
expect_refused 120 World_1 120 $'wait 30\nread-item-string Gold five\nquit\n' \
  "velor: script line 2: read-item-string takes a number as its value, not 'five'" "a word for a value"
echo "item_strings: on World_1 the archer wore the bow of its MyWeapon string, the sword's Epic lines were rolled, MaterialChest and Gold read as their kinds, and the level-31 ring string read as null with the text in the log"
