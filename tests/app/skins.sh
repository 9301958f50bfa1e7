#!/usr/bin/env bash
# Skins on Field1_1: the snow knight slows a placed monster and the plain skin lifts the slow; the
# paparazzi stuns it on a basic hit once within 10 s; a wrong skin or slow check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" skins "$1"
run_script 240 Field1_1 1400 "$here/skins.script" --keyboard
expect_ok 'wear-skin SnowKnight' 'expect-monster-speed placed slowed' 'wear-skin Normal' 'expect-monster-speed placed full' \
  'hold-until left-ctrl 600 expect-monster-stunned placed yes' 'expect-monster-stunned placed no'
expect_refused 240 Field1_1 400 $'wait 240\nplay-job Warrior\nwait 20\nwear-skin Zeus\nexpect-skin Shark\nquit\n' \
  'velor: script line 5: the character wears Zeus, not Shark' "a wrong skin"
expect_refused 240 Field1_1 400 $'wait 240\nplace-monster Mushroom 3 -20\nexpect-monster-speed placed full\nexpect-monster-speed placed slowed\nquit\n' \
  'velor: script line 4: monster placed moves at .* unslowed, not below .*' "an unslowed monster"
echo "skins: on Field1_1 the snow knight slowed a placed monster, the plain skin lifted it, the paparazzi stunned it once; wrong checks failed"
