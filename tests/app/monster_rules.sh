#!/usr/bin/env bash
# The monster-rule checks pass on World_1 and fail with their line and the kinds found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" monster_rules "$1"
run_script 120 World_1 120 "$here/monster_rules.script"
expect_ok 'expect-monster-kinds Field1_4 PoisonMushroom LeafSlime' 'expect-hunt-field Mushroom Field1_1'
expect_refused 120 World_1 60 $'expect-monster-kinds Field1_4 Mushroom\nquit\n' \
  'velor: script line 1: Field1_4 has PoisonMushroom LeafSlime, not Mushroom' "a wrong kind list"
echo "monster_rules: World_1 checked the kinds of Field1_4 and the hunting field of Mushroom; a wrong list failed"
