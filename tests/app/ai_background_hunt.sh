#!/usr/bin/env bash
# World_1 on a first start, seeded: Tessa (a simulated player of Field3_11) sent an hour back hunts in
# the background when the rolling save reaches her, and Orrin (Field2_11) at once by script; each
# hunt's line names its kills, and the booty, gold and experience or level rise.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" ai_background_hunt "$1"
run_script 500 World_1 90000 "$here/ai_background_hunt.script" --seed 11
expect_ok 'wait-until 600 expect-ai-players 115' 'away 3600 Tessa' 'wait-until 80000 expect-ai-hunted Tessa' 'away 3600 Orrin' 'hunt-ai Orrin'
# check_hunt VERB NAME: the hunt line names the kills, and the rewards rose.
check_hunt() {
  local verb="$1" name="$2" line re
  line="$(grep "^velor: $verb $name: " "$out/stdout.txt" || true)"
  [ -n "$line" ] || { cat "$out/stdout.txt"; fail "no hunt line of $name was printed"; }
  re="^velor: $verb $name: ([0-9]+) kills, booty ([0-9]+) -> ([0-9]+), gold ([0-9]+) -> ([0-9]+), exp ([0-9]+) -> ([0-9]+), level ([0-9]+) -> ([0-9]+)\$"
  [[ "$line" =~ $re ]] || { echo "$line"; fail "the hunt line does not name the kills and rewards"; }
  [ "${BASH_REMATCH[1]}" -gt 0 ] || fail "$name killed nothing: $line"
  [ "${BASH_REMATCH[3]}" -gt "${BASH_REMATCH[2]}" ] || fail "the booty of $name did not rise: $line"
  [ "${BASH_REMATCH[5]}" -gt "${BASH_REMATCH[4]}" ] || fail "the gold of $name did not rise: $line"
  if [ "${BASH_REMATCH[9]}" -eq "${BASH_REMATCH[8]}" ]; then
    [ "${BASH_REMATCH[7]}" -gt "${BASH_REMATCH[6]}" ] || fail "the experience of $name did not rise: $line"
  else
    [ "${BASH_REMATCH[9]}" -gt "${BASH_REMATCH[8]}" ] || fail "the level of $name fell: $line"
  fi
  echo "${BASH_REMATCH[1]}"
}
tessa="$(check_hunt expect-ai-hunted Tessa)"
orrin="$(check_hunt hunt-ai Orrin)"
echo "ai_background_hunt: Tessa away for an hour hunted $tessa kills in the rolling save's turn, Orrin $orrin at once, their booty, gold and experience rising"
