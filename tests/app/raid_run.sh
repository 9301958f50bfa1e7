#!/usr/bin/env bash
# The boss raid entered with a ticket from World_1 at level 80: a party of two befriended simulated
# players kills the KingMushroom, every one of them and the player get 23 drops, the raid clears
# 4.5 s later and leaving puts the warrior back where it stood with difficulty 1; alone, three
# deaths fail the raid and the difficulty stays; another user's character read from a save joins.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" raid_run "$1"
run_script 600 World_1 4000 "$here/raid_run.script" --seed 5 --level 80
expect_ok 'start-raid KingMushroom' 'expect-item BossRaidTicket 0' 'expect-raid-deaths 9' 'expect-raid-drops Velor 23' \
  'expect-raid-drops Velka 23' 'expect-raid-drops Orrin 23' 'wait-until 400 expect-result clear' \
  'expect-raid-difficulty KingMushroom 1' 'wait-until 300 expect-raid-left' 'expect-party-members 0'
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the raid wrote to standard error"; }
rm -rf "$out/data"
run_script 600 World_1 2500 "$here/raid_wipe.script" --seed 5 --level 80
expect_ok 'expect-dialog NOT_ENOUGH_BOSS_RAID_TICKET' 'expect-raid-deaths 3' 'expect-raid-text Revivals left: 2' \
  'expect-raid-deaths 0' 'expect-result failure' 'expect-raid-difficulty KingMushroom 0' 'wait-until 300 expect-raid-left'
# Another user's character from a save joins on OK and raises the budget to 6.
rm -rf "$out/data"
printf 'wait 60\nraid-join-other %s\nanswer-dialog ok\nwait 3\ngive-etc-item BossRaidTicket 1\nstart-raid KingMushroom\nwait-until 600 expect-raid playing\nexpect-raid-deaths 6\nexpect-party-members 1\nquit\n' \
  "$here/../fixtures/saves/small_account.b64" > "$out/other.script"
run_script 300 World_1 1200 "$out/other.script" --seed 5 --level 80
expect_ok 'answer-dialog ok' 'expect-raid-deaths 6' 'expect-party-members 1'
grep -q '^velor: raid-join-other: .* (level [0-9]*)$' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "no other user's character was read"; }
rm -rf "$out/data"
expect_refused 200 World_1 400 $'wait 60\nstart-raid Mushroom\nquit\n' "velor: script line 2: 'Mushroom' is no raid boss" "a raid of a normal monster"
echo "raid_run: a party of two cleared the KingMushroom raid with 23 drops each and came back; alone, three deaths failed it"
