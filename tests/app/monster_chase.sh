#!/usr/bin/env bash
# A Mushroom on Field1_1 hit by the warrior follows it, hurts it by touch and gives up 14 s after
# the hit; a wrong state check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" monster_chase "$1"
run_script 200 Field1_1 2400 "$here/monster_chase.script"
expect_ok 'expect-character-hp full' 'expect-monster-state placed Move' 'wait-until 300 expect-character-hp hurt' \
  'wait-until 400 expect-monster-state placed Idle'
expect_refused 200 Field1_1 400 $'wait 240\nplace-monster Mushroom 1 -20\nexpect-monster-state placed Attack\nquit\n' \
  'velor: script line 3: monster placed (Mushroom) is in \(Idle\|Move\), not in Attack' "a wrong state"
echo "monster_chase: on Field1_1 a hit Mushroom followed the warrior, hurt it by touch and idled 14 s after the hit; a wrong check failed"
