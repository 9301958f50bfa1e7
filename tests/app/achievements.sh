#!/usr/bin/env bash
# Achievements and medals on World_1, headless, on an empty data folder: 10,000 gold announce
# GoldGain's first grade, two more goals reached in one frame queue and show in turn, the claim pays
# 3 diamonds and moves to grade 2, and Warrior, Premium, Warrior leave two medals with Premium worn
# and named over the warrior; wrong checks fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" achievements "$1"

timeout 240 "$game" --headless --skip-tutorials --mute --seed 2 --frames 1200 --field World_1 --data-dir "$out/data" --script "$here/achievements.script" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the run failed"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'expect-achievement GoldGain 10000 1 announced' 'expect-banners 3' 'expect-resource Diamond 3' \
  'expect-achievement GoldGain 10000 2' 'expect-achievement GoldGain 1000000 2 announced' 'expect-medal Premium 2'
# The banner names hold brackets: matched as plain text.
for banner in '[일반] 골드 획득 I' '[전투] 보스 사냥 I' '[친구관계] 친구 맺기 I'; do
  grep -qxF "velor: ok expect-banner $banner" "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "no 'ok expect-banner $banner'"; }
done

rm -rf "$out/data"
expect_refused 120 World_1 120 $'wait 30\nexpect-achievement GoldGain 5 1\nquit\n' \
  'velor: script line 2: GoldGain has no record yet' "a missing record"
rm -rf "$out/data"
expect_refused 120 World_1 120 $'wait 30\ncount-achievement Die 3\nexpect-achievement Die 3 1 announced\nquit\n' \
  'velor: script line 3: Die has 3 at grade 1, not Die 3 1 announced' "a wrong flag"
rm -rf "$out/data"
expect_refused 120 World_1 120 $'wait 30\nexpect-banner [일반] 골드 획득 I\nquit\n' 'velor: script line 2: no achievement banner shows' "no banner"
rm -rf "$out/data"
expect_refused 120 World_1 120 $'wait 30\nobtain-medal Warrior\nexpect-medal Premium\nquit\n' \
  'velor: script line 3: the account wears Warrior, not Premium' "a wrong medal"
echo "achievements: GoldGain announced and claimed for 3 diamonds, three banners shown in turn, Premium worn of two medals"
