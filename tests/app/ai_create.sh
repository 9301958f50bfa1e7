#!/usr/bin/env bash
# World_1 on an empty data folder: every field gets its simulated player at the start, each with its
# file, and the count is printed; a second start on the same folder makes none, loads them all and
# leaves their files as they were.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" ai_create "$1"
fields=115
printf 'wait-until 120 expect-ai-players %s\nreport-ai-players\nquit\n' "$fields" > "$out/count.script"
files() { find "$out/data/data" -maxdepth 1 -name 'ai_user*.tavudata' | sort; }

run_script 300 World_1 200 "$out/count.script"
expect_ok "wait-until 120 expect-ai-players $fields"
grep -qx "velor: simulated players: $fields loaded, $fields made at this start" "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "no count of the players made"; }
[ "$(files | wc -l)" -eq "$fields" ] || { files; fail "not one file per field"; }
files | xargs md5sum > "$out/first.md5"

run_script 300 World_1 200 "$out/count.script"
grep -qx "velor: simulated players: $fields loaded, 0 made at this start" "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the second start made players"; }
[ "$(files | wc -l)" -eq "$fields" ] || { files; fail "the second start changed the files"; }
md5sum --quiet -c "$out/first.md5" || fail "the second start rewrote files"
echo "ai_create: $fields simulated players made with their files at the first start, none at the second"
