#!/usr/bin/env bash
# A job-3 archer on Field1_1 sets up BowTurret by its button beside a placed monster: the tower
# lowers the monster's HP again and again (within 40 frames each time) and is gone at 80 s with its cast; Piercing then
# lowers each of three monsters in a row once; a wrong HP check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" skill_archer "$1"
run_script 400 Field1_1 6000 "$here/skill_archer.script" --seed 11
expect_ok 'expect-job 3' 'expect-effect-count @Skill_ArrowTower 1' 'wait-until 120 expect-monster-hp-lower aimed' \
  'wait-until 40 expect-monster-hp-lower aimed' 'wait-until 300 expect-effect-count @Skill_ArrowTower 0' 'expect-skill-running BowTurret none' 'expect-monster-hp-lower first' \
  'expect-monster-hp-lower second' 'expect-monster-hp-lower third' 'expect-monster-hp-kept third'
expect_refused 200 Field1_1 400 $'wait 240\nplace-monster Mushroom 3 mini -21.0\nkeep-placed-monster m\nnote-monster-hp m\nexpect-monster-hp-lower m\nquit\n' \
  'velor: script line 5: monster m has [0-9.e+]* HP against [0-9.e+]* noted' "a check of HP that did not fall"
echo "skill_archer: on Field1_1 the arrow tower lowered the placed monster's HP every half second and went after 80 s; Piercing hurt each of three monsters in a row once"
