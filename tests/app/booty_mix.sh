#!/usr/bin/env bash
# Booty mixing in World_1, seeded: three mixes of the KingScorpion's booty take 37500 gold and 15
# pieces and grant three items; two more with 5 pieces left are refused and take neither gold nor
# pieces; a wrong booty count fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" booty_mix "$1"
run_script 240 World_1 300 "$here/booty_mix.script" --seed 7
expect_ok 'expect-resource Gold 2500' 'expect-resource Gold 27500' 'expect-booty KingScorpion 5'
grep -q '^velor: mix-booty KingScorpion 3: paid 37500 gold, used 15 pieces, granted 3 items: ' "$out/stdout.txt" ||
  { cat "$out/stdout.txt"; fail "three mixes did not pay 37500 gold and 15 pieces for three items"; }
grep -qx 'velor: mix-booty KingScorpion 2: paid 0 gold, used 0 pieces, granted 0 items' "$out/stdout.txt" ||
  { cat "$out/stdout.txt"; fail "two mixes with 5 pieces were not refused before the gold was taken"; }
# A new account for the wrong check: the first run's mixes may have granted booty.
rm -rf "$out/data"
expect_refused 240 World_1 200 $'wait 30\ngive-booty Mushroom 3\nexpect-booty Mushroom 4\nquit\n' \
  'velor: script line 3: the character holds 3 Mushroom booty, not 4' "a wrong booty count"
echo "booty_mix: three KingScorpion mixes took 37500 gold and 15 pieces for three items; two with 5 pieces were refused and cost nothing; a wrong count failed"
