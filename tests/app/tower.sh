#!/usr/bin/env bash
# The challenge tower on World_1 (seeded, level 30): floor 1 climbed with a ticket, its fifteen
# monsters in three waves, the clear paid and the warrior back where it stood; floor 2 entered by an
# advert and left by the exit dialog as a failure. Nothing reaches standard error.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" tower "$1"
run_script 300 World_1 9000 "$here/tower.script" --seed 3 --level 30
expect_ok 'expect-tower-remaining 15' 'wait-until 600 expect-tower-wave 3' 'wait-until 3000 hunt-until-killed 15' \
  'wait-until 120 expect-result clear' 'expect-gain Diamond 5' 'expect-resource-gained Gold' 'wait-until 120 expect-tower-return' \
  'expect-tower-floor 2' 'expect-dialog NOT_ENOUGH_CHALANGE_TOP_TICKET' 'wait-until 120 expect-result failure'
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote to standard error"; }
expect_refused 120 World_1 300 $'wait 30\nexpect-tower-wave 1\nquit\n' 'velor: script line 2: no tower floor is being played' "a wave check outside the tower"
echo "tower: floor 1 cleared in three waves and paid, the warrior back where it stood; floor 2 entered by an advert and left as a failure"
