#!/usr/bin/env bash
# Field1_1 hunted by orders (seeded): five kills, a level gained, the spawners refilled, and a
# monster left at part HP standing where it was with that HP after a walk to Field1_2 and back; a
# wrong check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" hunt_field "$1"
run_script 300 Field1_1 5200 "$here/hunt_field.script" --keyboard --seed 56
expect_ok 'expect-spawners-full ' 'expect-monsters-killed 5' 'expect-monsters-killed 6' 'expect-level 2' 'wait-until 120 follow-hurt-monster' 'wait-until 120 expect-field Field1_1' \
  'expect-hurt-monster-back '
expect_refused 200 Field1_1 400 $'wait 240\nexpect-monsters-killed 1\nquit\n' \
  'velor: script line 2: 0 monsters killed, not 1' "a kill that never happened"
echo "hunt_field: on Field1_1 the warrior killed five monsters by orders, gained a level, the spawners refilled, and a monster left at part HP was back after a walk to Field1_2 and back"
