#!/usr/bin/env bash
# Fever time played headless (seeded) on Field1_1: NormalFever from a full gauge for its 20 s with
# the damage stats raised, ten lottery draws for 30000 gold (eleven refused, nothing paid), and the
# Fatman fever's giant whose landing hurts a monster beside it and who shrinks back after it; a
# wrong check says what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" fever "$1"
run_script 400 Field1_1 6000 "$here/fever.script" --keyboard --seed 11
expect_ok 'expect-fever NormalFever' 'expect-stat ExtraPhysicalDamage 50' 'fever-lottery 10' 'wait-until 60 expect-scale 4' \
  'wait-until 120 expect-monster-hp placed hurt' 'expect-scale 1' 'expect-fever-equipped NormalFever'
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote to standard error"; }
rm -rf "$out/data"
expect_refused 200 Field1_1 400 $'wait 240\nfill-fever 100\nstart-fever\nexpect-fever Fatman\nquit\n' \
  'velor: script line 4: the fever running is NormalFever, not Fatman' "a wrong fever"
echo "fever: NormalFever runs its 20 s, ten draws cost 30000 gold, the Fatman giant's landing hurts a monster and it shrinks back"
