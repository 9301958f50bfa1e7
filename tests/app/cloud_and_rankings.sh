#!/usr/bin/env bash
# Cloud copies and rankings through the online start (--online) on World_1, against the local
# backend seeded by velor_admin and a chronyd of the test's own on loopback. Run 1, account A (a
# warrior): a failed store answers the cloud save false, the next one stores its chunks, the gold
# changed after it comes back with the cloud load, and a score is recorded on raid_1. Run 2, account
# B on a new data folder holding a copy of that backend file: A's row heads raid_1, A's copy shows
# the same character without touching B's live record or save file, and B has no rank. Skips (77)
# when chronyd cannot start.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" cloud_and_rankings "$1"
admin="$2"
nrbf_dump="$3"
info="$here/../fixtures/online/game_information.json"

. "$here/time_server.sh"
start_time_server cloud_and_rankings

# A run signed in as a platform user on its own data folder, writing on standard error nothing but
# the lines given: run_as DATA USER SCRIPT [LINE...]
run_as() {
  local data="$1" id="$2" script="$3"
  shift 3
  [ -f "$data/game-services.json" ] || printf '{"user_id": "%s", "name": "%s", "sign_in": "ok"}\n' "$id" "$id" > "$data/game-services.json"
  timeout 300 "$game" --headless --skip-tutorials --mute --seed 5 --online --time-server "127.0.0.1:$time_port" --field World_1 --frames 6000 \
    --script "$script" --data-dir "$data" > "$out/stdout.txt" 2> "$out/stderr.txt" ||
    { cat "$out/stdout.txt" "$out/stderr.txt"; fail "$script failed"; }
  local line
  for line in "$@"; do grep -qxF "$line" "$out/stderr.txt" || { cat "$out/stderr.txt"; fail "$script did not write '$line'"; }; done
  if grep -vxF "$(printf '%s\n' "$@")" "$out/stderr.txt" | grep -q .; then cat "$out/stderr.txt"; fail "$script wrote on standard error"; fi
}
start=('wait-until 600 online-settled' 'expect-dialog TARGET_VERSION_DESCRIPTION' 'answer-dialog cancel' 'expect-online started'
  'expect-linked yes')

# Run 1: account A.
mkdir -p "$out/a"
"$admin" --data-dir "$out/a" game-info set "$info" > /dev/null || fail "velor_admin game-info set failed"
printf '%s\n' "${start[@]}" 'give-resource Gold 700' 'expect-resource Gold 700' \
  'backend-fault fail storeValue 1' 'cloud-save' 'wait 5' 'expect-cloud-answer failed' \
  'cloud-save' 'wait 5' 'expect-cloud-answer ok' \
  'give-resource Gold 5000' 'expect-resource Gold 5700' 'cloud-load' 'wait 5' 'expect-cloud-answer ok' 'expect-resource Gold 700' \
  'record-ranking raid_1 12' 'wait 5' 'expect-cloud-answer ok' 'quit' > "$out/a.script"
run_as "$out/a" player-a "$out/a.script" 'velor: error: A chunk of the cloud copy was not stored'
expect_ok 'expect-cloud-answer failed' 'expect-cloud-answer ok' 'expect-resource Gold 5700' 'expect-resource Gold 700'
a_id="$(python3 -c 'import base64; print(base64.b64encode(b"player-a").decode())')"
"$admin" --data-dir "$out/a" kv list "${a_id}_" > "$out/keys.txt" || fail "velor_admin kv list failed"
grep -q "^${a_id}_1	" "$out/keys.txt" && grep -q "^${a_id}_check	" "$out/keys.txt" ||
  { cat "$out/keys.txt"; fail "kv list does not show the cloud copy's chunk and check"; }
"$admin" --data-dir "$out/a" ranking list raid_1 > "$out/ranking.txt" || fail "velor_admin ranking list failed"
grep -q "^1	${a_id}	12	" "$out/ranking.txt" || { cat "$out/ranking.txt"; fail "raid_1 does not hold A's score"; }
"$nrbf_dump" --base64 "$out/a/data/data.tavudata" > "$out/a-save.txt" || fail "A's save does not read"
name="$(sed -n 's/.*characterName = #[0-9]* "\(.*\)"/\1/p' "$out/a-save.txt" | head -1)"
[ -n "$name" ] || { head -50 "$out/a-save.txt"; fail "A's save names no character"; }

# Run 2: account B, playing an archer, on a copy of A's backend file.
mkdir -p "$out/b"
cp "$out/a/backend.sqlite3" "$out/b/backend.sqlite3"
printf '%s\n' "${start[@]}" 'play-job Archer' 'read-ranking raid_1' 'wait 5' 'expect-cloud-answer ok' "expect-ranking-row 1 $name Warrior" \
  "load-other-user $a_id" 'wait 10' "expect-other-user $name Warrior" 'expect-own-rank raid_1 0' \
  'load-other-user QUJD/../QUJD' 'wait 5' 'expect-other-user failed' 'quit' > "$out/b.script"
run_as "$out/b" player-b "$out/b.script" "velor: error: Another account's id is not a backend id"
expect_ok "expect-ranking-row 1 $name Warrior" "expect-other-user $name Warrior" 'expect-own-rank raid_1 0' 'expect-other-user failed'
"$nrbf_dump" --base64 "$out/b/data/data.tavudata" > "$out/b-save.txt" || fail "B's save does not read"
b_id="$(python3 -c 'import base64; print(base64.b64encode(b"player-b").decode())')"
grep -q "linkedAccountId = #[0-9]* \"$b_id\"" "$out/b-save.txt" || { grep linkedAccountId "$out/b-save.txt"; fail "B's save is not B's"; }
# The character's job comes first (Archer is 1).
grep -A1 'characterType = ' "$out/b-save.txt" | grep -m1 'value__' | grep -q 'value__ = 1 ' ||
  { grep -A1 characterType "$out/b-save.txt"; fail "B's save lost its archer"; }
echo "cloud_and_rankings: A's failed and stored cloud saves, its gold back from the cloud and its score recorded; B read A's row and A's copy, its own save untouched, and had no rank"
