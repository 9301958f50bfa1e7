#!/usr/bin/env bash
# Monsters from "@Monster" on Field1_1 take the warrior's basic attack: a Mushroom dies with its
# damage record equal to its HP, a mini-boss and a KingMushroom (each placed alone, as placed monsters
# wander and chase) keep a record of at least the HP they lost (they heal), at their scales; a wrong check fails
# with what it found. The checks name the placed monster, whatever the field's spawned ones do.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" monster_unit "$1"
run_script 300 Field1_1 2300 "$here/monster_unit.script" --keyboard
expect_ok 'place-monster Mushroom 1 -22.6' 'hold-until left-ctrl 1800 expect-monster-hp placed dead 1'
for entry in "Mushroom mini ahead 2" "KingMushroom boss ahead 2.5"; do
  read -r kind size x scale <<< "$entry"
  # Bosses and mini-bosses stun or slow the warrior now and then: the attack is held long enough.
  printf 'wait 240\nplay-job Warrior\nwait 20\nhold right 10\nwait 10\nplace-monster %s 3 %s %s\nexpect-monster-hp placed full %s\nhold-until left-ctrl 1800 expect-monster-hp placed hurt %s\nquit\n' \
    "$kind" "$size" "$x" "$scale" "$scale" > "$out/$size.script"
  # A fresh account each time: where the last run left the warrior is not where this one starts.
  rm -rf "$out/data"
  run_script 300 Field1_1 2200 "$out/$size.script" --keyboard
  expect_ok "place-monster $kind 3 $size $x" "hold-until left-ctrl 1800 expect-monster-hp placed hurt $scale"
done
expect_refused 200 Field1_1 400 $'wait 240\nplace-monster Mushroom 1 mini -20\nexpect-monster-hp placed hurt 2\nquit\n' \
  'velor: script line 3: monster placed (Mushroom) is not hurt: HP .*, 0 recorded, .*, scale 2' "an untouched monster"
echo "monster_unit: on Field1_1 the warrior killed a Mushroom and hurt a mini-boss and a KingMushroom, each record matching; a wrong check failed"
