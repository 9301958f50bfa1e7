#!/usr/bin/env bash
# The local backend's database in the data folder: velor_admin seeds the game information, a run
# reads it, stores a note and sees a failed and an unanswered store; a second run reads the note
# back; velor_admin lists the keys; a folder at the database's name is moved aside and told.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" local_backend "$1"
admin="$2"
data="$out/data"
info="$here/../fixtures/online/game_information.json"

"$admin" --data-dir "$data" game-info set "$info" || fail "velor_admin game-info set failed"
run_script 120 World_1 600 "$here/local_backend.script" --seed 1
grep -qxF "velor: ok expect-backend-answer ok $(cat "$info")" "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the game information was not read back"; }
expect_ok 'expect-backend-answer failed' 'expect-backend-answer ok hello' 'expect-backend-answer none' 'expect-backend-answer ok stored'

printf 'backend-load note\nwait 1\nexpect-backend-answer ok hello\nquit\n' > "$out/again.script"
run_script 120 World_1 600 "$out/again.script" --seed 1
expect_ok 'expect-backend-answer ok hello'

"$admin" --data-dir "$data" kv list > "$out/keys.txt" || fail "velor_admin kv list failed"
for key in GAME_INFORMATION note; do
  grep -q "^$key	" "$out/keys.txt" || { cat "$out/keys.txt"; fail "kv list does not list $key"; }
done
grep -qx "note	5" "$out/keys.txt" || { cat "$out/keys.txt"; fail "kv list gives the wrong size for note"; }

# A folder where the database goes: moved aside and told in the log, and a new database works.
mv "$data/backend.sqlite3" "$out/kept.sqlite3"
mkdir -p "$data/backend.sqlite3/inside"
printf 'backend-store fresh yes\nwait 1\nexpect-backend-answer ok\nbackend-load fresh\nwait 1\nexpect-backend-answer ok yes\nquit\n' > "$out/fresh.script"
run_script 120 World_1 600 "$out/fresh.script" --seed 1
expect_ok 'expect-backend-answer ok yes'
grep -qF "'$data/backend.sqlite3' was not a plain file; it was moved aside as '$data/backend.sqlite3.stray'" "$data/velor.log" ||
  { cat "$data/velor.log"; fail "the log does not tell the folder moved aside"; }
[ -d "$data/backend.sqlite3.stray/inside" ] || fail "the folder was not kept aside"
[ -f "$data/backend.sqlite3" ] && [ ! -L "$data/backend.sqlite3" ] || fail "no database of the game's own"
echo "local_backend: the seeded game information was read, a note stored and read back by a second run, a failed and an unanswered store behaved, kv list listed the keys and a folder at the name was moved aside"
