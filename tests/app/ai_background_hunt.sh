#!/usr/bin/env bash
# World_1 on a first start, seeded: Tessa (a simulated player of Field3_11) away for an hour hunts
# in the background at once; her kills are printed and her booty, gold and experience or level rise.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" ai_background_hunt "$1"
run_script 500 World_1 40000 "$here/ai_background_hunt.script" --seed 11
expect_ok 'wait-until 600 expect-ai-players 115' 'away 3600 Tessa' 'hunt-ai Tessa'
line="$(grep '^velor: hunt-ai Tessa: ' "$out/stdout.txt" || true)"
[ -n "$line" ] || { cat "$out/stdout.txt"; fail "no hunt line was printed"; }
re='^velor: hunt-ai Tessa: ([0-9]+) kills, booty ([0-9]+) -> ([0-9]+), gold ([0-9]+) -> ([0-9]+), exp ([0-9]+) -> ([0-9]+), level ([0-9]+) -> ([0-9]+)$'
[[ "$line" =~ $re ]] || { echo "$line"; fail "the hunt line does not name the kills and rewards"; }
kills="${BASH_REMATCH[1]}"
[ "$kills" -gt 0 ] || fail "Tessa killed nothing: $line"
[ "${BASH_REMATCH[3]}" -gt "${BASH_REMATCH[2]}" ] || fail "her booty did not rise: $line"
[ "${BASH_REMATCH[5]}" -gt "${BASH_REMATCH[4]}" ] || fail "her gold did not rise: $line"
if [ "${BASH_REMATCH[9]}" -eq "${BASH_REMATCH[8]}" ]; then
  [ "${BASH_REMATCH[7]}" -gt "${BASH_REMATCH[6]}" ] || fail "her experience did not rise: $line"
else
  [ "${BASH_REMATCH[9]}" -gt "${BASH_REMATCH[8]}" ] || fail "her level fell: $line"
fi
echo "ai_background_hunt: Tessa away for an hour hunted $kills kills, her booty, gold and experience rising"
