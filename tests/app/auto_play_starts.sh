#!/usr/bin/env bash
# Auto-play is taken up again at every start: a new account on auto on Field1_3 whose job changes to
# Wizard at frame 10 still kills; a world-map walk on auto from World_1 hunts once it arrives on
# Field1_3; a save left with the switch on hunts after a restart without --auto (all seeded).
set -euo pipefail
. "$(dirname "$0")/script_check.sh" auto_play_starts "$1"

printf 'wait 10\nplay-job Wizard\nwait-until 7000 expect-monsters-killed 1\nquit\n' > "$out/job.script"
run_script 300 Field1_3 7200 "$out/job.script" --auto --seed 23
expect_ok 'play-job Wizard' 'wait-until 7000 expect-monsters-killed 1'
rm -rf "$out/data"

run_script 300 World_1 12000 "$here/auto_play_walk.script" --seed 23
expect_ok 'walk-to Field1_3' 'wait-until 6000 expect-field Field1_3' 'wait-until 3600 expect-monsters-killed 1'
rm -rf "$out/data"

printf 'wait 30\nauto-play on\nwait 30\nquit\n' > "$out/switch.script"
run_script 120 Field1_3 120 "$out/switch.script" --seed 23
printf 'wait-until 3600 expect-monsters-killed 1\nquit\n' > "$out/restart.script"
run_script 300 Field1_3 3700 "$out/restart.script" --seed 24
expect_ok 'wait-until 3600 expect-monsters-killed 1'
echo "auto_play_starts: a job change on auto, a world-map walk on auto and a restart with the switch saved on all hunted"
