#!/usr/bin/env bash
# A warrior on World_1 unlocks Earthquake (on button 1), levels it twice, moves it to button 6,
# resets it for diamonds and ends with the refunded points; a second run on the same save finds the
# reset kept, and its wrong check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" skill_records "$1"
run_script 240 World_1 600 "$here/skill_records.script"
expect_ok 'expect-skill Earthquake 3 6' 'expect-skill Earthquake 1 6' 'expect-resource SkillPoint 100'
expect_refused 240 World_1 200 $'wait 30\nexpect-skill Earthquake 3 6\nquit\n' \
  'velor: script line 2: Earthquake is at level 1 on button 6, not at level 3 on button 6' "a wrong skill level"
echo "skill_records: Earthquake was unlocked, levelled to 3, moved to button 6 and reset to 1 with its 100 points back"
