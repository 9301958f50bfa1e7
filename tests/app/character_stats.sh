#!/usr/bin/env bash
# A warrior on World_1 gains another own character's bonus, and a prepared record changes to job 2.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" character_stats "$1"
run_script 240 World_1 600 "$here/character_stats.script"
expect_ok 'expect-stat CriticalChance 40' 'expect-job 2'
echo "character_stats: the other warrior's bonus counted and the job changed to 2"
