#!/usr/bin/env bash
# The local game services on Field1_1 (seeded): a sign-in, the fighting power of a level gained by
# hunting on the leaderboard, achievement steps up to their total, a support mail in the outbox,
# and nothing reported once signed out; then a player whose identity file says "fail": the
# sign-in fails and nothing reaches the services; a wrong check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" platform_services "$1"
run_script 300 Field1_1 5200 "$here/platform_services.script" --seed 3
expect_ok 'wait-until 60 sign-in' 'expect-signed-in yes' 'expect-level 2' 'expect-leaderboard fighting-power' \
  'expect-platform-achievement WatchAds 200' 'expect-platform-achievement WatchAds 300' 'expect-outbox ID: N/A' \
  'expect-outbox 언어: Korean' 'expect-outbox 플랫폼 로그인: o' 'expect-signed-in no' \
  'expect-platform-achievement Die 0' 'expect-platform-achievement Die 100'
grep -qx 'velor: sign-in answered yes' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the sign-in was not answered yes"; }
data="$out/data"
[ "$(ls "$data/outbox" | wc -l)" -eq 1 ] || fail "not one mail in the outbox"
mail="$data/outbox/$(ls "$data/outbox")"
grep -q '^To: ' "$mail" || fail "the mail has no address"
# Every line of the services' log is one JSON object; the sign-out is there and no report after it.
awk '
  !/^\{.*\}$/ { bad = 1 }
  /"event":"sign_out"/ { out = NR }
  !out && /"event":"increment_achievement"/ { steps = 1 }
  !out && /"event":"report_score"/ { scores = 1 }
  out && NR > out && !/"event":"sign_in"/ { bad = 1 }
  END { exit !(out && steps && scores && !bad) }
' "$data/game-services.log.jsonl" || fail "the services log is not as expected"

# A player who fails to sign in reports nothing.
failed="$out/failed"
mkdir -p "$failed"
printf '{"user_id": "tester", "name": "Tester", "sign_in": "fail"}\n' > "$failed/game-services.json"
printf '%s\n' 'wait 240' 'wait-until 60 sign-in' 'expect-signed-in no' 'report-achievement WatchAds' 'expect-leaderboard none' \
  'open-cs ServerLogin' 'expect-outbox ID: N/A' 'quit' > "$out/failed.script"
timeout 200 "$1" --headless --skip-tutorials --mute --seed 3 --field Field1_1 --frames 800 --script "$out/failed.script" --data-dir "$failed" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the failed sign-in run failed"; }
grep -qx 'velor: sign-in answered no' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the sign-in did not fail"; }
if grep -q '"increment_achievement"\|"report_score"' "$failed/game-services.log.jsonl"; then fail "a report reached the services"; fi
expect_refused 200 Field1_1 400 $'wait 30\nexpect-signed-in yes\nquit\n' \
  'velor: script line 2: expected signed-in yes, found no' "a sign-in that never happened"
echo "platform_services: signed in, the level's fighting power and 100 steps a report up to 300 reached the services, a support mail was kept, nothing once signed out or after a failed sign-in; a wrong check failed"
