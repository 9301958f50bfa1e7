#!/usr/bin/env bash
# The mailbox (--online) on World_1 against the local backend seeded by velor_admin and a chronyd of
# the test's own on loopback: a local post and three server posts listed, a title in the game's
# language, 5,000 gold received once, the 60-second diamonds post expiring with the window open (it
# is seeded before the game starts, and a loaded machine's start takes tens of real seconds); a
# second run on the folder lists only what is left; a guest is refused and opens nothing. Skips
# (77) when chronyd cannot start.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" mailbox "$1"
admin="$2"

. "$here/time_server.sh"
start_time_server mailbox

# The operator's record without a suggested update, so no dialog waits at the start.
sed 's/"android_target_version":"1.0.1"/"android_target_version":"1.0"/' "$here/../fixtures/online/game_information.json" > "$out/info.json"
seed() {
  "$admin" --data-dir "$1" game-info set "$out/info.json" > /dev/null || fail "velor_admin game-info set failed"
  "$admin" --data-dir "$1" mail add --all --item Gold --count 5000 --message 'Korean,골드,선물입니다#English,Gold,A gift' > /dev/null ||
    fail "velor_admin mail add (gold) failed"
  "$admin" --data-dir "$1" mail add --all --item Diamond --count 30 --expire-sec 60 --message 'English,Diamonds,Soon gone' > /dev/null ||
    fail "velor_admin mail add (diamonds) failed"
  "$admin" --data-dir "$1" mail add --all --item Gold --count 7 --message 'Korean,또 하나,내용#English,Another,Text' > /dev/null ||
    fail "velor_admin mail add (another) failed"
}
run_in() {
  local data="$1" script="$2" rc
  set +e
  timeout 300 "$game" --headless --skip-tutorials --mute --seed 4 --field World_1 --online --time-server "127.0.0.1:$time_port" --frames 12000 \
    --script "$script" --data-dir "$data" > "$out/stdout.txt" 2> "$out/stderr.txt"
  rc=$?
  set -e
  [ "$rc" -eq 0 ] || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "$script ended with $rc"; }
  [ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "$script wrote on standard error"; }
}

# The gold a new account starts with, read from a run's refusal ("Gold is N, not -1").
printf '%s\n' 'expect-resource Gold -1' > "$out/gold.script"
set +e
timeout 300 "$game" --headless --skip-tutorials --mute --seed 4 --field World_1 --frames 60 --script "$out/gold.script" --data-dir "$out/start" \
  > /dev/null 2> "$out/gold.txt"
set -e
start="$(sed -n 's/.*Gold is \([0-9]*\), not -1.*/\1/p' "$out/gold.txt")"
[ -n "$start" ] || { cat "$out/gold.txt"; fail "the starting gold did not show"; }

seed "$out/data"
seeded_at="$(date +%s)"
sed "s/GOLD_AFTER/$((start + 5000))/" "$here/mailbox.script" > "$out/mailbox.script"
run_in "$out/data" "$out/mailbox.script"
expect_ok 'wait-until 300 open-mailbox' 'expect-mail 4 local 1' 'expect-mail-title 2 Gold' 'expect-mail-title 2 골드' \
  "expect-resource Gold $((start + 5000))" 'expect-mail 2 local 1'
"$admin" --data-dir "$out/data" mail list > "$out/mail.txt"
[ "$(awk -F '\t' '$3 == "Gold" && $4 == "5000" { print $6 }' "$out/mail.txt")" = 1 ] || { cat "$out/mail.txt"; fail "the gold post was not used once"; }

# A second run on the folder, once the diamonds post has expired for the backend too: the local
# post and the post not yet received; the gold stays.
while [ $(($(date +%s) - seeded_at)) -le 61 ]; do sleep 1; done
printf '%s\n' 'wait-until 600 online-settled' 'language english' 'wait-until 300 open-mailbox' 'expect-mail 2 local 1' \
  'expect-mail-title 1 Welcome' 'expect-mail-title 2 Another' "expect-resource Gold $((start + 5000))" 'quit' > "$out/again.script"
run_in "$out/data" "$out/again.script"
expect_ok 'expect-mail 2 local 1' 'expect-mail-title 2 Another'

# A guest: its dialog, and the mailbox stays closed.
mkdir -p "$out/guest"
printf '{"user_id": "tester", "name": "Tester", "sign_in": "fail"}\n' > "$out/guest/game-services.json"
seed "$out/guest"
printf '%s\n' 'wait-until 600 online-settled' 'expect-dialog CANNOT_LOGIN_GOOGLE' 'answer-dialog ok' 'wait-until 600 online-settled' \
  'expect-online guest' 'wait-until 300 open-mailbox' 'expect-dialog CANNOT_USE_POSTBOX_FOR_GUEST' 'expect-window UIWindowPostBox closed' \
  'expect-mail 0' 'quit' > "$out/guest.script"
run_in "$out/guest" "$out/guest.script"
expect_ok 'expect-dialog CANNOT_USE_POSTBOX_FOR_GUEST' 'expect-window UIWindowPostBox closed'
"$admin" --data-dir "$out/guest" mail list > "$out/guest-mail.txt"
! awk -F '\t' '$6 != 0 { found = 1 } END { exit !found }' "$out/guest-mail.txt" || { cat "$out/guest-mail.txt"; fail "a guest used a post"; }
echo "mailbox: ok"
