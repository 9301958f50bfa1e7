#!/usr/bin/env bash
# Frame time of the window with 40 animated units on World_1: runs 622 steady frames (paced at
# 60 fps) with and without the units under Xvfb and prints both wall times; a run that keeps its
# frames within 16.7 ms takes the paced 10.4 s plus the start.
# Usage: bench/window_40_units.sh [build/release/velor]
set -euo pipefail
game=${1:-build/release/velor}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
kinds=(Warrior Archer Wizard monsters/Mushroom monsters/LeafSlime monsters/Cactus monsters/DesertFox
  monsters/HurtSeagull monsters/KingSlime monsters/PrimitiveMan_StoneAxe)
{
  printf 'wait 20\nview -10\nwait 2\n'
  for i in $(seq 0 39); do
    printf 'figure %s %s -2.8\n' "${kinds[$((i % ${#kinds[@]}))]}" "$(awk -v i="$i" 'BEGIN { printf "%.2f", -19 + i * 0.45 }')"
  done
  printf 'wait 600\nquit\n'
} > "$out/units40.script"
printf 'wait 20\nview -10\nwait 2\nwait 600\nquit\n' > "$out/units0.script"
for run in units0 units40; do
  start=$(date +%s%N)
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --skip-tutorials --mute --field World_1 --script "$out/$run.script" --data-dir "$out/$run-data" > "$out/$run.log" 2>&1 ||
    { cat "$out/$run.log"; exit 1; }
  echo "$run: $(( ($(date +%s%N) - start) / 1000000 )) ms for 622 frames"
done
