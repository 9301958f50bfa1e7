#!/usr/bin/env bash
# Played with the keyboard, the keys 1 to 8 press the skill buttons and Tab switches the deck on
# World_1; without the keyboard the same keys cast nothing; a wrong deck fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" skill_keys "$1"
run_script 240 World_1 600 "$here/skill_keys.script" --keyboard
expect_ok 'expect-mana 1000' 'expect-mana 978' 'expect-skill-deck 2' 'expect-skill-deck 1' 'expect-mana 976'
rm -rf "$out/data"
cat > "$out/plain.script" <<'SCRIPT'
wait 30
give-resource Gold 20000
unlock-skill Earthquake
set-mana 1000
key 1
key tab
wait 5
expect-mana 1000
expect-skill-deck 1
quit
SCRIPT
run_script 240 World_1 600 "$out/plain.script" --no-keyboard
expect_ok 'expect-mana 1000' 'expect-skill-deck 1'
expect_refused 240 World_1 200 $'wait 30\nexpect-skill-deck 2\nquit\n' 'velor: script line 2: deck 1 is on show, not deck 2' "a wrong deck"
echo "skill_keys: keys 1 and 6 cast their buttons' skills, Tab switched the deck; without the keyboard they did nothing"
