#!/usr/bin/env bash
# The online start (--online) on World_1 against the local backend seeded by velor_admin and a
# chronyd of the test's own on loopback as the time server: signed in, linked, the record read
# with its suggested update, the link kept in the save; then a failed sign-in plays as a guest,
# maintenance holds the start with the community page, too old a version quits at its dialog, and
# a time server that stops answering pauses the game with only a way out. Skips (77) when chronyd
# cannot start.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" online_start "$1"
admin="$2"
nrbf_dump="$3"
info="$here/../fixtures/online/game_information.json"

. "$here/time_server.sh"
start_time_server online_start
port="$time_port"

online=(--seed 5 --online --time-server "127.0.0.1:$port")
seed() { "$admin" --data-dir "$1" game-info set "$2" > /dev/null || fail "velor_admin game-info set $2 failed"; }
# A run on its own data folder that must end as the test says: run_in DATA SCRIPT STATUS
run_in() {
  local data="$1" script="$2" status="$3" rc
  set +e
  timeout 300 "$game" --headless --skip-tutorials --mute "${online[@]}" --field World_1 --frames 6000 --script "$script" --data-dir "$data" \
    > "$out/stdout.txt" 2> "$out/stderr.txt"
  rc=$?
  set -e
  [ "$rc" -eq "$status" ] || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "$script ended with $rc, not $status"; }
}

# Signed in: started, linked, the suggested update declined; the save holds the link.
seed "$out/data" "$info"
run_in "$out/data" "$here/online_start.script" 0
expect_ok 'wait-until 600 online-settled' 'expect-dialog TARGET_VERSION_DESCRIPTION' 'answer-dialog cancel' 'expect-dialog none' \
  'expect-online started' 'expect-linked yes' 'expect-game-information expEventMultiply 2.5' 'expect-paused no'
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the online start wrote on standard error"; }
"$nrbf_dump" --base64 "$out/data/data/data.tavudata" > "$out/save.txt" || fail "the save does not read"
# The linked id is the backend identity: the Base64 text of the platform user id.
linked="$(python3 -c 'import base64, json, sys; print(base64.b64encode(json.load(open(sys.argv[1]))["user_id"].encode()).decode())' "$out/data/game-services.json")"
grep -q "linkedAccountId = #[0-9]* \"$linked\"" "$out/save.txt" || { grep linkedAccountId "$out/save.txt"; fail "the save does not hold the linked id $linked"; }

# A failed sign-in plays as a guest, never linked.
mkdir -p "$out/guest"
printf '{"user_id": "tester", "name": "Tester", "sign_in": "fail"}\n' > "$out/guest/game-services.json"
seed "$out/guest" "$info"
printf '%s\n' 'wait-until 600 online-settled' 'expect-dialog CANNOT_LOGIN_GOOGLE' 'answer-dialog ok' 'wait-until 600 online-settled' \
  'expect-dialog TARGET_VERSION_DESCRIPTION' 'answer-dialog ok' 'expect-url-opened store 1' 'expect-online guest' 'expect-linked no' 'quit' \
  > "$out/guest.script"
run_in "$out/guest" "$out/guest.script" 0
expect_ok 'expect-dialog CANNOT_LOGIN_GOOGLE' 'expect-url-opened store 1' 'expect-online guest' 'expect-linked no'

# Maintenance holds the start: each OK opens the community page and shows the dialog again.
sed 's/"is_android_maintenance":false/"is_android_maintenance":true/' "$info" > "$out/maintenance.json"
seed "$out/maintenance" "$out/maintenance.json"
printf '%s\n' 'wait-until 600 online-settled' 'expect-dialog MAINTENANCE_NOW' 'expect-online stopped' 'answer-dialog ok' \
  'expect-dialog MAINTENANCE_NOW' 'expect-url-opened community 1' 'wait 30' 'answer-dialog ok' 'expect-dialog MAINTENANCE_NOW' \
  'expect-url-opened community 2' 'expect-online stopped' 'quit' > "$out/maintenance.script"
run_in "$out/maintenance" "$out/maintenance.script" 0
expect_ok 'expect-dialog MAINTENANCE_NOW' 'expect-url-opened community 1' 'expect-url-opened community 2' 'expect-online stopped'

# Too old a version: its OK opens the store page and quits, so the script's wait never ends.
sed 's/"android_min_version":"1.0"/"android_min_version":"9.0"/; s/"android_target_version":"1.0.1"/"android_target_version":"9.0"/' "$info" > "$out/old.json"
seed "$out/old" "$out/old.json"
printf '%s\n' 'wait-until 600 online-settled' 'expect-dialog MIN_VERSION_DESCRIPTION' 'expect-online stopped' 'answer-dialog ok' \
  'expect-url-opened store 1' 'wait 600' 'quit' > "$out/old.script"
run_in "$out/old" "$out/old.script" 1
expect_ok 'expect-dialog MIN_VERSION_DESCRIPTION' 'expect-online stopped' 'expect-url-opened store 1'
grep -qx 'velor: script unfinished at line 6' "$out/stderr.txt" || { cat "$out/stderr.txt"; fail "the game did not quit at the dialog's OK"; }

# The time server stops answering (the next request goes where none listens): a focus change asks
# again, the tries fail and the game pauses with only a way out.
seed "$out/stopped" "$info"
printf '%s\n' 'wait-until 600 online-settled' 'answer-dialog cancel' 'wait-until 3000 expect-server-time known' \
  "time-server 127.0.0.1:$(free_port)" 'expect-paused no' 'focus-cycle' 'wait-until 3000 expect-paused yes' \
  'expect-dialog SERVER_CONNECTION_ERROR' 'expect-server-time unknown' 'quit' > "$out/stopped.script"
run_in "$out/stopped" "$out/stopped.script" 0
expect_ok 'wait-until 3000 expect-paused yes' 'expect-dialog SERVER_CONNECTION_ERROR'

# A record the game cannot use is refused by velor_admin with the game's reason.
printf '{"boss_raid_ranking_refresh_time": 0}\n' > "$out/bad.json"
set +e
"$admin" --data-dir "$out/bad" game-info set "$out/bad.json" 2> "$out/admin.txt"
rc=$?
set -e
[ "$rc" -eq 2 ] && grep -qF 'Cannot load Game Information: "boss_raid_ranking_refresh_time" is not above 0' "$out/admin.txt" ||
  { cat "$out/admin.txt"; fail "velor_admin stored a record the game cannot use"; }
echo "online_start: signed in and linked with the update declined, a guest after a failed sign-in, held by maintenance, stopped by too old a version, paused when the time was lost, and an unusable record refused"
