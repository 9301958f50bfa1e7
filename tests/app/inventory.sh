#!/usr/bin/env bash
# The inventory of a new account on World_1, headless: slots bought with diamonds, items sold for
# gold, a refused sale, the red no-room line of a full inventory, a name in English; a wrong count,
# slot count and name fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" inventory "$1"
run_script 120 World_1 300 "$here/inventory.script" --seed 7
expect_ok 'buy-slots 3' 'expect-slots 80' 'sell-item Jewelry 3' 'expect-item Coke 6' 'give-etc-item Trap 1 refused' \
  'expect-item-text AwakenScroll name Awakening Scroll'
# The refused runs share the data folder of the first run, whose stacks and slots may have been saved.
expect_refused 120 World_1 120 $'wait 30\nexpect-item ResetSkillPoint 1\nquit\n' \
  'velor: script line 2: expected 1 ResetSkillPoint; 0 are held' "a wrong count"
expect_refused 120 World_1 120 $'wait 30\nexpect-slots 70\nquit\n' \
  'velor: script line 2: expected 70 slots; there are [0-9]*' "a wrong slot count"
expect_refused 120 World_1 120 $'wait 30\nlanguage english\nexpect-item-text Trap name Net\nquit\n' \
  "velor: script line 3: expected the name 'Net' of Trap; it is 'Trap'" "a wrong name"
echo "inventory: on World_1 slots were bought, Jewelry sold, a sale of too many refused, a full inventory refused a new kind with the red line, and the checks refused wrong answers"
