#!/usr/bin/env bash
# The potions of a new account's warrior on World_1, headless: the HP button heals a fifth of the
# maximum and starts the 15 s cool-down, which refuses a Pizza while a Coke goes down on the mana
# side; after 900 frames both have run out and the buttons drink again, a full mana bar included;
# wrong checks fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" potions "$1"
run_script 120 World_1 1200 "$here/potions.script" --seed 7
expect_ok 'drink-potion hp' 'expect-potion-cooldown hp 15' 'expect-potion-button hp 19' 'expect-item Pizza 1' 'expect-item Coke 0' \
  'expect-potion-cooldown mp 5' 'expect-potion-button hp 18' 'expect-potion-button mp 19' 'expect-cc-button hidden'
expect_refused 120 World_1 120 $'wait 30\nexpect-potion-cooldown hp 15\nquit\n' \
  'velor: script line 2: expected 15 s of the hp cool-down; 0 s are left' "a cool-down not running"
expect_refused 120 World_1 120 $'wait 30\nexpect-potion-button mp 3\nquit\n' \
  'velor: script line 2: expected the mp potion button to show 3; it shows [0-9]*' "a wrong count"
expect_refused 120 World_1 120 $'wait 30\neat TownScroll\nquit\n' \
  'velor: script line 2: no potion or food TownScroll' "a scroll eaten"
echo "potions: on World_1 the HP button healed and started its 15 s, a Pizza waited while a Coke went down, and after 900 frames both buttons drank again"
