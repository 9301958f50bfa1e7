#!/usr/bin/env bash
# The boss raid's rankings through the online start (--online) on World_1, against the local
# backend seeded by velor_admin and a chronyd of the test's own on loopback: the KingMushroom table
# holds six other accounts (40, 37, 34, 31, 28, 26); the script records a difficulty of 25 from the
# entry window, ranks 7th, gets the buff and three reward posts once; the table then holds the
# player's one row at 25. Skips (77) when chronyd cannot start.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" raid_ranking "$1"
admin="$2"

. "$here/time_server.sh"
start_time_server raid_ranking

data="$out/data"
mkdir -p "$data"
# The operator's record without a suggested update, so no dialog waits at the start.
sed 's/"android_target_version":"1.0.1"/"android_target_version":"1.0"/' "$here/../fixtures/online/game_information.json" > "$out/info.json"
"$admin" --data-dir "$data" game-info set "$out/info.json" > /dev/null || fail "velor_admin game-info set failed"
n=0
for score in 40 37 34 31 28 26; do
  n=$((n + 1))
  "$admin" --data-dir "$data" ranking add KingMushroom "T3RoZXI$n" "$score" "AOS:Other$n:Rival$n:Archer:Normal:1,000" --nickname "Other$n" \
    > /dev/null || fail "velor_admin ranking add failed"
done
printf '{"user_id": "raider", "name": "Raider", "sign_in": "ok"}\n' > "$data/game-services.json"

set +e
timeout 300 "$game" --headless --skip-tutorials --mute --seed 6 --online --time-server "127.0.0.1:$time_port" --field World_1 --frames 12000 \
  --script "$here/raid_ranking.script" --data-dir "$data" > "$out/stdout.txt" 2> "$out/stderr.txt"
rc=$?
set -e
[ "$rc" -eq 0 ] || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the script ended with $rc"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the script wrote on standard error"; }
expect_ok 'wait-until 300 expect-raid-top KingMushroom 7' 'expect-raid-rank KingMushroom 7' \
  'expect-dialog-lines BOSS_RAID_RANKING_UP_FIRST BOSS_RAID_BUFF_STARTED BOSS_RAID_RANKING_REWARD_PUSHED' \
  'expect-buff RaidChalanger' 'expect-mail 3 local 3' 'expect-posts 3'

me="$(python3 -c 'import base64; print(base64.b64encode(b"raider").decode())')"
"$admin" --data-dir "$data" ranking list KingMushroom > "$out/ranking.txt" || fail "velor_admin ranking list failed"
[ "$(wc -l < "$out/ranking.txt")" -eq 7 ] || { cat "$out/ranking.txt"; fail "KingMushroom does not hold seven rows"; }
grep -q "^7	${me}	25	" "$out/ranking.txt" || { cat "$out/ranking.txt"; fail "the player's 25 is not 7th"; }
echo "raid_ranking: recorded once at 25, ranked 7th of seven, the buff on and three reward posts"
