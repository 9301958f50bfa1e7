#!/usr/bin/env bash
# The stats of worn equipment on a new account's warrior on World_1, headless: a sword's stat added
# to the character's, its fighting-power gain, the armour set effect of two S Demon pieces beside
# an A one, and none once the cape is off; wrong checks fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" equipment_stats "$1"
run_script 120 World_1 300 "$here/equipment_stats.script" --seed 7
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'expect-stat PhysicalDamage 12' 'expect-piece-stat 1 PhysicalDamage 8' 'expect-stat PhysicalDamage 20' \
  'expect-set-effect armor ExtraPhysicalDamage 8' 'expect-stat PhysicalDamage 23.7' 'expect-set-effect armor ExtraPhysicalDamage 0' 'expect-stat PhysicalDamage 21.3'
expect_refused 120 World_1 120 $'wait 30\ngive-piece Weapon Sword Ice Will C\nexpect-piece-stat 1 PhysicalDamage 9\nquit\n' \
  "velor: script line 3: the piece's PhysicalDamage is 8, not 9" "a wrong piece stat"
expect_refused 120 World_1 120 $'wait 30\nexpect-set-effect armor ExtraPhysicalDamage 8\nquit\n' \
  "velor: script line 2: the armor set effects' ExtraPhysicalDamage is 0, not 8" "a set effect no worn set gives"
expect_refused 120 World_1 120 $'wait 30\nexpect-set-effect weapon ExtraPhysicalDamage 0\nquit\n' \
  'velor: script line 2: expect-set-effect takes armor or accessory, not weapon' "a family without set effects"
expect_refused 120 World_1 120 $'wait 30\nexpect-piece-gain 99 0\nquit\n' \
  'velor: script line 2: the character holds no piece 99' "a missing piece"
echo "equipment_stats: on World_1 a sword added its stat and its gain, two S Demon pieces their set effect beside an A one and none without the cape, and the checks refused wrong answers"
