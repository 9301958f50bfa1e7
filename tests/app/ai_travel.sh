#!/usr/bin/env bash
# Field1_2 on a first start, seeded: the count of simulated players there matches their records,
# somebody arrives or leaves by a portal within 3 minutes of game time (stays last 110 to 1800 s; with
# seed 1 one there ends after 110 s), one killed by script revives in place or goes to town, and a
# called player stands beside the warrior.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" ai_travel "$1"
count=2
sed "s/@COUNT@/$count/" "$here/ai_travel.script" > "$out/travel.script"
run_script 500 Field1_2 14000 "$out/travel.script" --seed 1
expect_ok "expect-ai-on Field1_2 $count" 'wait-until 10800 expect-ai-changed-on Field1_2' 'wait-until 300 expect-ai-revived' \
  'expect-ai-beside Tessa'
grep -q '^velor: Field1_2: arrived ' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "no arrival or departure was printed"; }
grep -Eq '^velor: expect-ai-revived: .* (revived in place|went to World_1)$' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the killed player neither revived nor went to town"; }
expect_refused 240 Field1_2 200 $'wait 10\ncall-ai Nobody\nquit\n' "velor: script line 2: no simulated player named 'Nobody'" "calling an unknown player"
echo "ai_travel: $count simulated players on Field1_2 as their records say, traffic at the portals, a death handled and a call answered"
