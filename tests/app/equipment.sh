#!/usr/bin/env bash
# The equipment of a new account's warrior on World_1, headless: a sword worn, a bow refused with
# the CANNOT_EQUIP_WEAPON notice, a helmet, three rings placed in the two ring slots, one taken off,
# and a piece refused by a full inventory with the red line; wrong checks fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" equipment "$1"
run_script 120 World_1 300 "$here/equipment.script" --seed 7
expect_ok 'wear-piece 2' 'expect-dialog CANNOT_EQUIP_WEAPON' 'expect-worn equippedRingData1Index 6' 'take-off-piece 6' \
  'give-piece Weapon Sword Barbari Vampire A refused'
expect_refused 120 World_1 120 $'wait 30\nexpect-dialog CANNOT_EQUIP_WEAPON\nquit\n' \
  "velor: script line 2: expected a dialog showing '.*' (CANNOT_EQUIP_WEAPON); none is open" "a dialog not open"
expect_refused 120 World_1 120 $'wait 30\nwear-piece 99\nquit\n' \
  'velor: script line 2: the character holds no piece 99' "a missing piece"
expect_refused 120 World_1 120 $'wait 30\nexpect-worn equippedShieldDataIndex none\nquit\n' \
  'velor: script line 2: no worn slot field equippedShieldDataIndex' "a slot field that does not exist"
echo "equipment: on World_1 a sword was worn, a bow refused with its notice, rings placed in their two slots, a piece refused by a full inventory with the red line, and the checks refused wrong answers"
