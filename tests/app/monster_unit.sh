#!/usr/bin/env bash
# Monsters from "@Monster" on Field1_1 take the warrior's basic attack: a Mushroom dies with its
# damage record equal to its HP, a mini-boss and a KingMushroom keep a record of exactly the HP they
# lost, at their scales; a wrong check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" monster_unit "$1"
run_script 200 Field1_1 1200 "$here/monster_unit.script" --keyboard
expect_ok 'place-monster KingMushroom 3 boss -22.9' 'expect-monster-hp 10 hurt 2' 'hold-until left-ctrl 290 expect-monster-hp 10 dead 1'
expect_refused 200 Field1_1 400 $'wait 240\nplace-monster Mushroom 1 mini -20\nexpect-monster-hp 10 hurt 2\nquit\n' \
  'velor: script line 3: monster 10 (Mushroom) is not hurt: HP .*, 0 recorded, .*, scale 2' "an untouched monster"
echo "monster_unit: on Field1_1 the warrior killed a Mushroom and hurt a mini-boss and a KingMushroom, each record matching; a wrong check failed"
