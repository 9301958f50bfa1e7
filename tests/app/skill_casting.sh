#!/usr/bin/env bash
# A warrior on World_1 presses the button of Earthquake: short of mana by 0.01 it is told that mana
# is short and pays nothing; as an archer with enough mana, WeakPoint pays, starts its buff and
# leaves no cast; a wrong cast count fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" skill_casting "$1"
run_script 240 World_1 600 "$here/skill_casting.script"
expect_ok 'expect-mana 21.99' 'expect-casts 0' 'expect-mana 50' 'expect-mana 28' 'expect-buff WeakPoint'
grep -qx 'velor: ok StaticCanvas/@Canvas (UI Dialog)1/SimpleDialog/Description' "$out/stdout.txt" ||
  { cat "$out/stdout.txt"; fail "the mana notice was not checked"; }
expect_refused 240 World_1 200 $'wait 30\nexpect-casts 1\nquit\n' 'velor: script line 2: 0 casts are registered, not 1' "a wrong cast count"
echo "skill_casting: the press short of mana was told so and paid nothing; the archer's WeakPoint paid, buffed and left no cast"
