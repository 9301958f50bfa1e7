#!/usr/bin/env bash
# Double taps on World_1 teleport the warrior onto the roofs, three taps on one spot only once.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" teleport "$1"
run_script 240 World_1 600 "$here/teleport.script"
expect_ok 'wait-until 30 expect-character-on Roof1' 'expect-effect-count @Effect_Teleport_In 1' 'wait-until 30 expect-character-on Roof2'
echo "teleport: a double tap put the warrior on Roof1, three taps on Roof2 teleported it once"
