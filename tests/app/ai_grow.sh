#!/usr/bin/env bash
# World_1 with a simulated warrior at level 80 and job 1: two growth steps by script make it job 2
# and then job 3 with its tier's skills unlocked, each step printed; its file holds the new job.
# Growing an unknown player fails with its name.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" ai_grow "$1"
run_script 240 World_1 400 "$here/ai_grow.script"
expect_ok 'add-ai-player Aren Warrior 80' 'grow-ai Aren' 'expect-ai-job Aren 2' 'expect-ai-job Aren 3' 'expect-ai-skills-unlocked Aren'
steps="$(grep -c '^velor: grow-ai Aren: level 80, job [23], skills unlocked: [A-Za-z].*; locked: none$' "$out/stdout.txt" || true)"
[ "$steps" -eq 2 ] || { cat "$out/stdout.txt"; fail "not two printed steps with every skill unlocked"; }
grep -q '^velor: grow-ai Aren: level 80, job 3,' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the second step did not print job 3"; }
[ -s "$out/data/data/ai_userAren.tavudata" ] || fail "Aren has no file"
expect_refused 240 World_1 200 $'wait 30\ngrow-ai Nobody\nquit\n' "velor: script line 2: no simulated player named 'Nobody'" "growing an unknown player"
echo "ai_grow: Aren grew from job 1 to 2 and 3 with its tier's skills unlocked, its file holding job 3; an unknown player was refused"
