#!/usr/bin/env bash
# Field1_1 played by auto-hunt (seeded) at auto level 10: three kills and an automatic cast in 20 s
# of game time without a key; a wrong check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" auto_hunt "$1"
run_script 300 Field1_1 1700 "$here/auto_hunt.script" --seed 21
expect_ok 'expect-monsters-killed 3' 'expect-casts-by-auto 1' 'expect-auto-level 10'
grep -q '^velor: auto level 10, 0 experience, [1-9][0-9]* automatic casts$' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "no auto-level report"; }
expect_refused 200 Field1_1 400 $'wait 240\nexpect-casts-by-auto 1\nquit\n' 'velor: script line 2: 0 automatic casts, not 1' \
  "an automatic cast that never happened"
echo "auto_hunt: on Field1_1 the warrior at auto level 10 killed three monsters and cast by itself in 20 s without a key"
