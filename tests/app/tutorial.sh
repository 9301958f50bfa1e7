#!/usr/bin/env bash
# The tutorials headless, seeded, on new accounts without --skip-tutorials: a warrior on World_1 plays
# the main tutorial from the intro to the potion and skips it during the portal's lines, holding the
# starter gift with the touch handling back (tests/app/tutorial.script); a warrior on Field1_1 skips
# it at once, and the pet tutorial that a wild pet's touch starts is skipped alone and pays nothing
# (tests/app/tutorial_feature.script); wrong checks and a blocked button say what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" tutorial "$1"

timeout 300 "$game" --headless --mute --seed 7 --keyboard --field World_1 --frames 6000 --data-dir "$out/data" \
  --script "$here/tutorial.script" > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the main tutorial run failed"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'expect-tutorial Move 2' 'press hpPotionButton' 'expect-character-hp hurt' 'expect-tutorial none' 'expect-item Jewelry 2' \
  'expect-conversation Juno'

rm -rf "$out/data"
timeout 300 "$game" --headless --mute --seed 5 --field Field1_1 --frames 3000 --data-dir "$out/data" \
  --script "$here/tutorial_feature.script" > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the feature tutorial run failed"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'expect-tutorial Pet 1' 'expect-item StarterHPPotion 50' 'expect-window UIWindowPetCatch open'

# script_check.sh's refusals skip the tutorials: these runs meet the intro.
refused() {
  local text="$1" pattern="$2" what="$3" rc
  rm -rf "$out/data"
  printf '%s' "$text" > "$out/wrong.script"
  set +e
  timeout 120 "$game" --headless --mute --field World_1 --frames 120 --script "$out/wrong.script" --data-dir "$out/data" \
    > "$out/stdout.txt" 2> "$out/stderr.txt"
  rc=$?
  set -e
  [ "$rc" -ne 0 ] || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "$what passed"; }
  grep -qx "$pattern" "$out/stderr.txt" || { cat "$out/stderr.txt"; fail "the failed check did not say what it found"; }
}
refused $'wait 5\nexpect-tutorial Move 0\nquit\n' \
  'velor: script line 2: expected Move 0; Intro 0 runs' "a wrong step"
refused $'wait 5\npress jumpButton\nquit\n' \
  'velor: script line 2: jumpButton is blocked (Intro 0 runs)' "a blocked button"
refused $'wait 5\nskip-tutorial\nskip-tutorial\nquit\n' \
  'velor: script line 3: no tutorial runs to skip' "a second skip"
echo "tutorial: the main tutorial ran from the intro to the potion and its skip paid the gift; a pet tutorial's skip ended only it"
