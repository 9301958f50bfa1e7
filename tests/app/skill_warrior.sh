#!/usr/bin/env bash
# A job-3 warrior on Field1_1 casts Earthquake, RoarOfAnger and LightFalls by their buttons on
# placed monsters: the first two hurt and end at once, the roar stuns, LightFalls hurts with its
# ticks and a pause of 60 frames moves its end; a wrong running check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" skill_warrior "$1"
run_script 300 Field1_1 4400 "$here/skill_warrior.script"
expect_ok 'expect-job 3' 'expect-skill-running Earthquake none' 'expect-skill-running RoarOfAnger none' 'expect-effect @CC_Stun' \
  'expect-skill-running LightFalls' 'expect-skill-running LightFalls none'
expect_refused 200 Field1_1 400 $'wait 240\nexpect-skill-running Slice\nquit\n' 'velor: script line 2: no cast of Slice is registered' \
  "a check for a skill that does not run"
echo "skill_warrior: on Field1_1 Earthquake and RoarOfAnger hurt the placed monster once each, the roar stunned it, LightFalls ran its ticks and its end waited out a pause"
