#!/usr/bin/env bash
# The boss raid entered from Field1_1 by script: the KingSlime's Heal broken by the party's warrior,
# the same Heal wiping a party without one, and the KingMushroom's Roar and wave of monsters.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" raid "$1"
run_script 300 Field1_1 1200 "$here/raid_heal.script"
expect_ok 'enter-raid KingSlime 0' 'expect-boss-look grey' 'wait-until 120 expect-party-chat REQUEST_STUN_FOR_BOSS_HEAL_' \
  'expect-last-hit 1 1' 'wait-until 330 expect-raid-skill none' 'expect-boss-look default' 'wait-until 60 expect-chat Wren NICE_FOR_STUN_1' \
  'expect-last-hit 1 above 1'
run_script 300 Field1_1 1600 "$here/raid_heal_wipe.script"
expect_ok 'wait-until 120 expect-party-chat NO_STUN_IN_PARTY' 'expect-raid-skill Heal' 'expect-party alive' \
  'wait-until 150 expect-raid-skill none' 'expect-party dead' 'expect-boss-look default'
run_script 300 Field1_1 1200 "$here/raid_spawn.script"
expect_ok 'expect-party-hp 0.001' 'expect-raid-skill SpawnMonster' 'wait-until 300 expect-raid-skill none' 'expect-raid-monsters 15'
expect_refused 200 Field1_1 400 $'wait 240\nenter-raid Mushroom 0\nquit\n' "velor: script line 2: 'Mushroom' is no raid boss" "a raid of a normal monster"
echo "raid: the KingSlime's Heal was broken by the warrior and wiped a party without one; the KingMushroom roared and brought 15 monsters"
