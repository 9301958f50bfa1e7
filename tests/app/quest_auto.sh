#!/usr/bin/env bash
# Quest auto-play played headless (seeded): a new warrior walks to Juno, takes quest 1 in the
# conversation, walks to Rirozu Meadow 1 and back to report it, then takes quest 2 from Obue and
# hunts until it is complete and reported; a wrong line says what the window shows.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" quest_auto "$1"
run_script 900 World_1 40000 "$here/quest_auto.script" --seed 11
expect_ok 'expect-walking-to Juno' 'wait-until 600 expect-conversation Juno' 'wait-until 1200 expect-quest 1 complete' \
  'wait-until 14400 expect-quest 2 complete' 'expect-quest 3 offered'
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote to standard error"; }
rm -rf "$out/data"
expect_refused 200 World_1 600 $'wait 60\nquest-auto on\nwait-until 600 expect-conversation Juno\nconversation accept\nquit\n' \
  'velor: script line 4: the conversation shows next, not accept' "an accept before the last line"
echo "quest_auto: quest 1 taken, travelled and reported by auto-play, quest 2 taken from Obue and hunted to its goal"
