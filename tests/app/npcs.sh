#!/usr/bin/env bash
# The first town's NPCs played headless (seeded): Juno's new-quest mark, a touch that opens Juno's
# conversation 0.31 s later, a touch 1.3 from Obue that opens nothing, the five first-town NPCs away
# at quest 34 and back at quest 90 after a walk out and in; a wrong check says what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" npcs "$1"
run_script 400 World_1 20000 "$here/npcs.script" --seed 7
expect_ok 'expect-quest-mark Juno NewQuest' 'expect-conversation Juno' 'expect-npc Juno away' 'expect-npc Pachitine shown' 'expect-npc Juno shown'
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote to standard error"; }
rm -rf "$out/data"
expect_refused 200 World_1 400 $'wait 60\nexpect-quest-mark Juno Complete\nquit\n' \
  'velor: script line 2: Juno shows NewQuest, not Complete' "a wrong mark"
echo "npcs: Juno offers quest 1 and talks when touched, Obue's touch falls short, the first town's five step away at quest 34 and come back at 90"
