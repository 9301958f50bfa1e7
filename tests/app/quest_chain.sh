#!/usr/bin/env bash
# The first main quests played headless by a new warrior (seeded): quest 1 taken, done and reported
# with its gold and experience credited, quest 2 hunted to its goal and reported, quest 3 offered; a
# wrong check says which quest it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" quest_chain "$1"
run_script 400 World_1 40000 "$here/quest_chain.script" --seed 31
expect_ok 'wait-until 3000 expect-quest 1 complete' 'expect-quest 2 offered' 'expect-resource Gold 66' 'expect-experience 77.5' 'expect-quest 2 complete' 'expect-quest 3 offered' \
  'expect-quest-text Gather Mushroom Booty from Mushroom. (0 / 7)'
expect_refused 200 World_1 400 $'wait 30\nexpect-quest 3 accepted\nquit\n' \
  'velor: script line 2: quest 3 is offered (value 0), not quest 3 accepted' "a quest not taken"
echo "quest_chain: a new warrior took, did and reported quests 1 and 2 with their rewards, and quest 3 is offered"
