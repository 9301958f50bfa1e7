#!/usr/bin/env bash
# A kill's drops on Field1_1, headless (seeded): they spring out of the monster, lie, fly to the drop
# point and are credited (more gold than noted); wrong checks fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" drops "$1"
run_script 300 Field1_1 1800 "$here/drops.script" --seed 7
expect_ok 'expect-drops some' 'wait-until 240 expect-drops none' 'expect-resource-gained Gold'
expect_refused 120 Field1_1 120 $'wait 30\nexpect-drops some\nquit\n' \
  'velor: script line 2: no drop is out' "drops that never sprang"
expect_refused 120 Field1_1 120 $'wait 30\nexpect-resource-gained Gold\nquit\n' \
  'velor: script line 2: no note-resource Gold came first' "a gain without a note"
expect_refused 120 Field1_1 120 $'wait 30\nnote-resource Gold\nwait 5\nexpect-resource-gained Gold\nquit\n' \
  'velor: script line 4: Gold is .*, not more than the noted .*' "gold that did not grow"
echo "drops: on Field1_1 a kill's drops sprang out, lay, flew to the drop point and were credited, and the checks refused wrong answers"
