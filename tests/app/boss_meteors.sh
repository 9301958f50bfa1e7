#!/usr/bin/env bash
# A KingMushroom hit by the warrior at Field1_22's out-portal casts its meteor shower: the portal
# refuses the warrior while it falls, and the warrior is hurt once it is over.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" boss_meteors "$1"
run_script 300 Field1_22 8000 "$here/boss_meteors.script" --keyboard
expect_ok 'wait-until 3000 expect-boss-casting' 'wait-until 300 expect-character-free' 'expect-field Field1_22' \
  'wait-until 600 expect-boss-casting none' 'expect-character-hp hurt'
expect_refused 200 Field1_22 400 $'wait 240\nexpect-boss-casting\nquit\n' 'velor: script line 2: no boss is casting' "a check without a cast"
echo "boss_meteors: on Field1_22 a KingMushroom's shower kept the warrior from the out-portal and hurt it"
