#!/usr/bin/env bash
# Receiving rewards, headless on World_1: 500 gold from a reward record, 2.9 material chests give 2,
# a single equipment chest stays unopened, the starter package gives 150 diamonds, 100000 gold and
# 10 warp scrolls, a dungeon's diamond row 10 diamonds; a negative gold amount and a NaN diamond
# amount are refused, change nothing, and the log names each.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" rewards "$1"
run_script 120 World_1 600 "$here/rewards.script" --seed 7
expect_ok 'expect-gain Gold 500' 'expect-item MaterialChest 2' 'expect-item EquipmentChest_S 1' 'expect-gain Diamond 150' \
  'expect-gain Gold 100000' 'expect-item WorldMapWarpScroll 10' 'expect-gain Diamond 10' 'expect-gain Gold 0' 'expect-gain Diamond 0'
for line in 'received Gold 500' 'received MaterialChest 2.9' 'received EquipmentChest_S 1' 'refused Gold -500' 'refused Diamond nan'; do
  grep -qxF "velor: $line" "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "no '$line'"; }
done
for refused in 'Gold with the amount -500 is refused: the amount is negative' \
  'Diamond with the amount nan is refused: the amount is not a finite number'; do
  grep -qF "error: A reward of $refused" "$out/data/velor.log" || { cat "$out/data/velor.log"; fail "the log does not name '$refused'"; }
done
[ "$(grep -c 'A reward of' "$out/stderr.txt")" = 2 ] || { cat "$out/stderr.txt"; fail "standard error does not hold the two refusals"; }
expect_refused 120 World_1 120 $'wait 30\nreceive-item Gold five\nquit\n' \
  "velor: script line 2: receive-item takes a number as its amount, not 'five'" "a word for an amount"
expect_refused 120 World_1 120 $'wait 30\ngrant-reward NO_SUCH_ROW\nquit\n' \
  "velor: script line 2: no reward row 'NO_SUCH_ROW'" "an unknown reward row"
echo "rewards: on World_1 the reward records, the starter package and the dungeon's diamond row were credited, and the negative and NaN amounts were refused with the log naming them"
