#!/usr/bin/env bash
# Chests opened by an archer of a new account on World_1, seeded: ten job weapon chests give ten SR
# bows, a boss summon stone one of the five boss pets' stones, three material chests three stacks,
# and eleven of ten chests open nothing; a second run with the same seed on a new folder prints the
# same lines, as the draws come from the chest stacks' streams.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" chests "$1"
run_script 240 World_1 200 "$here/chests.script" --seed 5 --job Archer
log="$out/stdout.txt"
expect_ok 'expect-item WeaponChest_SR_Job 0' 'expect-item SpecialBossPetSummonStone 0' 'expect-item MaterialChest 0' \
  'expect-item WeaponChest_SR_Job 10'
lines="$(grep -E '^velor: (chest gave|open-chest)' "$log")"
[ "$(printf '%s\n' "$lines" | grep -c '^velor: chest gave Weapon SR [A-Za-z]* Bow [A-Za-z]*$')" -eq 10 ] ||
  { cat "$log"; fail "ten job chests did not give ten SR bows"; }
[ "$(printf '%s\n' "$lines" | grep -c '^velor: chest gave Weapon')" -eq 10 ] || { cat "$log"; fail "a weapon of another kind was drawn"; }
printf '%s\n' "$lines" | grep -qxE 'velor: chest gave Consumable PetStone_(KingMushroom|SteelMammoth|KingScorpion|KingHermitCrab|KingSlime) 1' ||
  { cat "$log"; fail "the boss summon stone gave no boss pet's stone"; }
[ "$(printf '%s\n' "$lines" | grep -cE '^velor: chest gave (Consumable|Etc) [A-Za-z_]*[A-Za-z] [0-9]+$')" -eq 4 ] ||
  { cat "$log"; fail "the stone and the three material chests did not give four stacks"; }
grep -qx 'velor: open-chest WeaponChest_SR_Job 11: nothing opened' "$log" || { cat "$log"; fail "eleven of ten chests were not refused"; }

# The same seed on a new folder opens the same way.
rm -rf "$out/data"
first="$lines"
run_script 240 World_1 200 "$here/chests.script" --seed 5 --job Archer
again="$(grep -E '^velor: (chest gave|open-chest)' "$out/stdout.txt")"
[ "$first" = "$again" ] || { printf 'first:\n%s\nagain:\n%s\n' "$first" "$again"; fail "the second run opened the chests another way"; }
echo "chests: ten job chests gave ten SR bows, the boss stone a boss pet's stone, three material chests their stacks; eleven of ten opened nothing; a second run drew the same"
