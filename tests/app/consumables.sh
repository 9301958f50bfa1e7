#!/usr/bin/env bash
# Consumables used by a level-150 character of a new account on Field1_2, seeded: potions, pet
# stones, a chest, a difficulty scroll, an energy drink, a megaphone and a town scroll each reach
# their effect through one use, and what endAction heard is printed.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" consumables "$1"
run_script 300 Field1_2 3000 "$here/consumables.script" --seed 3 --level 150
log="$out/stdout.txt"
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'expect-item StarterHPPotion 2' 'expect-pet Mushroom 1' 'expect-dialog DIALOG_USE_DUPLICATED_PET_STONE' \
  'expect-item WeaponChest_C 0' 'expect-raid-clears 0' 'expect-item EnergyDrink 0' 'expect-ai-on Field1_2 0' 'expect-field World_1' \
  'expect-dialog CAN_NOT_USE_MEGAPHONE_ON_TOWN' 'expect-item Megaphone 1'
for line in 'StarterHPPotion 3 answered true' 'PetStone_Mushroom 1 answered nothing' 'WeaponChest_C 1 answered nothing' \
  'EnergyDrink 1 answered true' 'Megaphone 1 answered true'; do
  grep -qx "velor: use-item $line" "$log" || { cat "$log"; fail "no 'use-item $line'"; }
done
grep -q '^velor: on Field1_2: [A-Za-z]' "$log" || { cat "$log"; fail "nobody stood on Field1_2 before the megaphone"; }
[ "$(grep -c '^velor: use-item Megaphone 1 answered' "$log")" -eq 2 ] || { cat "$log"; fail "the two megaphones did not both answer"; }
grep -qx 'velor: use-item Megaphone 1 answered nothing' "$log" || { cat "$log"; fail "the megaphone in town answered"; }
echo "consumables: a potion of three drunk, the pet stone gave its pet and the second stayed, a chest opened, seven raid clears cleared, the drink and the megaphone answered, the town scroll warped to World_1 where the megaphone was refused"
