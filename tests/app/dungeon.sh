#!/usr/bin/env bash
# Dungeons on World_1, headless and seeded, a new account's level-30 warrior: Rirozu 1 entered with
# its ticket, two stages hunted and the boss killed, the first clear's gold and diamonds paid, the
# character back on World_1 with the HP it had; then the cleared dungeon entered by an advert for a
# free hunt whose kills give experience, ending without a reward when the 1200 seconds run out.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" dungeon "$1"

run_script 600 World_1 100000 "$here/dungeon.script" --seed 3 --level 30 --job Warrior
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'expect-item DungeonTicket 0' 'expect-character-hp full' 'use-portal out refused' 'use-portal in refused' \
  'wait-until 300 expect-result clear' 'expect-gain Gold 360' 'expect-gain Diamond 10' 'expect-hp-noted ' \
  'expect-dialog NOT_ENOUGH_DUNGEON_TICKET' 'expect-dungeon-stage 0' 'wait-until 80000 expect-result no-reward' \
  'wait-until 300 expect-dungeon-stage 0'
# The free hunt's kills gave experience: the second report holds more than the first.
gains=$(sed -n 's/^velor: experience: level [0-9]*, \([0-9.]*\) gained in this level.*/\1/p' "$out/stdout.txt")
[ "$(echo "$gains" | wc -l)" -eq 2 ] || { cat "$out/stdout.txt"; fail "expected two experience reports"; }
python3 -c 'import sys; a, b = map(float, sys.argv[1:3]); sys.exit(0 if b > a else 1)' $gains || fail "the free hunt's kills gave no experience ($gains)"
echo "dungeon: Rirozu 1 cleared with its ticket and paid 360 gold and 10 diamonds, the HP given back on World_1, and a free hunt by advert gave experience until it timed out without a reward"
