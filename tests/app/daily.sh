#!/usr/bin/env bash
# The daily quests and the play-time track on Field1_1, headless, on an empty data folder: five kills
# count for HuntMonster, its claim pays experience and gold, a server day later the finished GoldGain
# is still there to claim and the three other quests are kinds the list did not hold; the paused
# track readies slot 0, whose claim posts one local mail and makes slot 1 the next. Wrong checks
# fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" daily "$1"

timeout 300 "$game" --headless --skip-tutorials --mute --seed 9 --frames 6000 --field Field1_1 --data-dir "$out/data" --script "$here/daily.script" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the run failed"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'expect-daily-quest HuntMonster 5' 'claim-daily-quest HuntMonster' 'expect-daily-quest HuntMonster none' \
  'expect-daily-quest GoldGain 2000 claimed' 'expect-daily-reward 0 ready' 'expect-mail 1 local 1' 'expect-daily-reward 1'
grep -qE '^velor: claim-daily-quest HuntMonster: [0-9.]+ experience, [0-9.]+ gold$' "$out/stdout.txt" ||
  { cat "$out/stdout.txt"; fail "the HuntMonster claim printed no reward"; }

rm -rf "$out/data"
expect_refused 120 Field1_1 120 $'wait 30\nset-daily-quests HuntMonster GoldGain EquipmentLevelUp ObtainEquipment\nexpect-daily-quest GoldGain 5\nquit\n' \
  'velor: script line 3: GoldGain is at 0, not GoldGain 5' "a wrong value"
rm -rf "$out/data"
expect_refused 120 Field1_1 120 $'wait 30\nexpect-daily-reward 0 ready\nquit\n' \
  'velor: script line 2: the next slot is 0 with .* s counted, not 0 ready' "a reward not ready"
echo "daily: five kills counted, HuntMonster claimed, GoldGain carried over a server day and claimed, three new kinds drawn; the paused track posted slot 0"
