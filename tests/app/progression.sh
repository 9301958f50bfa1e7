#!/usr/bin/env bash
# Soul stones and the monster collection, headless on Field1_1: the warrior's Mushroom stone rises
# within 20 tries and adds 0.5 PhysicalDamage; a protected try pays 60 of 200 diamonds; a Mushroom
# entry at 999 hunts and 800 booty becomes collectable with the next field kill, the unlock takes
# the booty and the hunts keep counting. A try without stones and a wrong level fail with what
# they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" progression "$1"
run_script 240 Field1_1 900 "$here/progression.script" --seed 8
expect_ok 'expect-stat PhysicalDamage 12.5' 'expect-resource Diamond 140' 'expect-can-collect Mushroom no' \
  'expect-collection Mushroom 1000 locked' 'expect-can-collect Mushroom yes' 'expect-booty Mushroom 0' \
  'expect-collection Mushroom 1000 unlocked' 'expect-collection Mushroom 1001 unlocked'
# The protected try at level 1 either rose (its stone taken) or kept the level.
protected_try="$(grep 'reinforce-soul-stone SoulStone_Mushroom: level' "$out/stdout.txt" | tail -1)"
[[ "$protected_try" =~ ^velor:\ reinforce-soul-stone\ SoulStone_Mushroom:\ level\ (2,\ rose|1,\ stayed)$ ]] ||
  { cat "$out/stdout.txt"; fail "the protected try did not end at level 1 or 2"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote to standard error"; }
rm -rf "$out/data"
expect_refused 120 Field1_1 120 $'wait 30\nreinforce-soul-stone SoulStone_Mushroom\nquit\n' \
  'velor: script line 2: the try of SoulStone_Mushroom was refused' "a try without stones"
rm -rf "$out/data"
expect_refused 120 Field1_1 120 $'wait 30\nexpect-soul-stone Mushroom 3\nquit\n' \
  'velor: script line 2: SoulStone_Mushroom is at level 0, not 3' "a wrong level"
echo "progression: the Mushroom stone rose and added its stat, the protected try paid its diamonds, and the Mushroom entry was unlocked with the 1000th field hunt and its booty"
