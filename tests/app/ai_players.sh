#!/usr/bin/env bash
# World_1 on a data folder whose account lists four simulated players: Aren's and Brin's files are
# good, Cora's is damaged and the friend Dax has none. The log names Cora's file moved aside and
# Dax refunded by mail; after 40 s of game time the rolling save has rewritten the two good files.
set -euo pipefail
fixture="$2"
. "$(dirname "$0")/script_check.sh" ai_players "$1"
mkdir -p "$out/data"
cp -r "$fixture/data" "$out/data/"
printf 'wait 2450\nquit\n' > "$out/wait.script"
run_script 300 World_1 2500 "$out/wait.script"
log="$out/data/velor.log"
grep -q "The unreadable file of the simulated player Cora was kept as $out/data/data/ai_userCora.tavudata.broken-" "$log" ||
  { cat "$log"; fail "no word of Cora's file moved aside"; }
grep -q "The friends Dax had no file: removed, and 1 Jewelry refunded by mail" "$log" || { cat "$log"; fail "no word of Dax's refund"; }
[ ! -e "$out/data/data/ai_userCora.tavudata" ] || fail "Cora's damaged file is still in its place"
for name in Aren Brin; do
  cmp -s "$fixture/data/ai_user$name.tavudata" "$out/data/data/ai_user$name.tavudata" && fail "$name's file was not rewritten"
done
echo "ai_players: Cora's file moved aside, Dax refunded, Aren's and Brin's files rewritten"
