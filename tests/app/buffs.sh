#!/usr/bin/env bash
# A SpeedyAttack of 3 s on World_1 raises the warrior's attack speed and ends 3 s of game time
# later, a pause of 2 s in between moving the end by 2 s; a wrong buff check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" buffs "$1"
run_script 240 World_1 600 "$here/buffs.script"
expect_ok 'expect-buff SpeedyAttack' 'expect-stat ExtraAttackSpeed 30' 'wait-until 40 expect-buff SpeedyAttack none' \
  'expect-stat ExtraAttackSpeed 0'
expect_refused 240 World_1 200 $'wait 30\nstart-buff BlassOfOrd 10 20\nexpect-buff BlassOfOrd none\nquit\n' \
  'velor: script line 3: BlassOfOrd still runs, 10 s left' "a running buff taken for none"
echo "buffs: SpeedyAttack raised the warrior's attack speed for 3 s of game time, waited out a 2 s pause and ended; a wrong check failed"
