#!/usr/bin/env bash
# Amplification repeats from an older save, headless on World_1: a warrior's S helmet and one
# amplification stone are saved; the folder is copied; a try on the saved account makes the helmet
# Rare with one line of value grade 1, and a second try without a stone asks for the shop and changes
# nothing; the same try on the copy prints the same line, also in a run of another seed, and a later
# run reads the try back from the save; wrong piece numbers fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" amplification "$1"

run() {  # FOLDER SCRIPT-TEXT [SEED]: one seeded run on that folder, its output in $out/run.txt
  printf '%s' "$2" > "$out/run.script"
  timeout 240 "$game" --headless --skip-tutorials --mute --seed "${3:-7}" --field World_1 --data-dir "$1" --script "$out/run.script" \
    > "$out/run.txt" 2> "$out/run.err" || { cat "$out/run.txt" "$out/run.err"; fail "the run on $1 failed"; }
  [ ! -s "$out/run.err" ] || { cat "$out/run.err"; fail "the run on $1 wrote on standard error"; }
}
reports() { grep '^velor: amplification 1: ' "$out/run.txt" || true; }

run "$out/data" $'wait 30\ngive-piece Armor Helmet Demon Cure S\ngive-etc-item EquipmentAmplificationStone 1\nreport-amplification 1\nquit\n'
[ "$(reports)" = "velor: amplification 1: None" ] || { cat "$out/run.txt"; fail "a new helmet is not without amplification"; }
cp -a "$out/data" "$out/copy"
cp -a "$out/data" "$out/copy8"

try_twice=$'wait 30\namplify-piece 1\nreport-amplification 1\nexpect-item EquipmentAmplificationStone 0\namplify-piece 1\nexpect-dialog NOT_ENOUGH_EQUIPMENT_AMPLIFICATION_STONE\nreport-amplification 1\nquit\n'
run "$out/data" "$try_twice"
mapfile -t saved < <(reports)
[ "${#saved[@]}" -eq 2 ] || { cat "$out/run.txt"; fail "not two reports of the helmet"; }
[[ "${saved[0]}" =~ ^velor:\ amplification\ 1:\ Rare\ [A-Za-z]+:1$ ]] || { cat "$out/run.txt"; fail "the first try gave ${saved[0]}"; }
[ "${saved[1]}" = "${saved[0]}" ] || { cat "$out/run.txt"; fail "the try without a stone changed the helmet: ${saved[1]}"; }
grep -qx 'velor: ok expect-dialog NOT_ENOUGH_EQUIPMENT_AMPLIFICATION_STONE' "$out/run.txt" || { cat "$out/run.txt"; fail "no question for the missing stone"; }

run "$out/copy" $'wait 30\namplify-piece 1\nreport-amplification 1\nquit\n'
[ "$(reports)" = "${saved[0]}" ] || { printf 'saved account: %s\ncopy: %s\n' "${saved[0]}" "$(reports)"; fail "the copy of the save amplified otherwise"; }

# The draws are the helmet's own: a run of another seed on a copy draws the same.
run "$out/copy8" $'wait 30\namplify-piece 1\nreport-amplification 1\nquit\n' 8
[ "$(reports)" = "${saved[0]}" ] || { printf 'saved account: %s\nseed 8: %s\n' "${saved[0]}" "$(reports)"; fail "a run of another seed amplified otherwise"; }

run "$out/data" $'wait 30\nreport-amplification 1\nexpect-item EquipmentAmplificationStone 0\nquit\n'
[ "$(reports)" = "${saved[0]}" ] || { cat "$out/run.txt"; fail "the try was not saved: $(reports)"; }

expect_refused 120 World_1 120 $'wait 30\namplify-piece 9\nquit\n' 'velor: script line 2: the character holds no piece 9' "a missing piece"
expect_refused 120 World_1 120 $'wait 30\nreport-amplification x\nquit\n' \
  'velor: script line 2: report-amplification needs a piece number (report-amplification 1)' "a word for a piece number"
echo "amplification: the saved helmet became ${saved[0]#velor: amplification 1: }, a try without a stone asked for the shop and changed nothing, and the copy of the older save amplified the same"
