#!/usr/bin/env bash
# A job-3 wizard on Field1_1 marks the strongest monster in front with EnergyBolt, drops Meteor on
# the mark and spends three ord energies in 15 EnergyBomber bolts; then the desktop heal demo runs
# headless on World_1: a hurt archer of the party asks the wizard for a heal, is healed and thanks
# it. A wrong check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" skill_wizard "$1"
run_script 300 Field1_1 2400 "$here/skill_wizard.script"
expect_ok 'expect-job 3' 'expect-orb-mark strongest' 'expect-meteors 16 mark' 'expect-ord-energy 2' \
  'expect-bolts 15' 'expect-ord-energy 0'
sed '/^screenshot /d' "$here/../desktop/heal.script" > "$out/heal.script"
run_script 200 World_1 2400 "$out/heal.script"
expect_ok 'wait-until 1500 expect-chat Wren HEAL_THANKS' 'expect-hp Wren above 25' 'expect-effect @Effect_Heal'
expect_refused 200 Field1_1 400 $'wait 240\nplay-job Wizard\nexpect-ord-energy 2\nquit\n' \
  'velor: script line 3: the wizard holds 0 ord energies, not 2' "an ord energy check on a wizard without them"
echo "skill_wizard: EnergyBolt marked the strongest monster, Meteor fell on the mark and cleared it, EnergyBomber fired 15 bolts from 3 ord energies and left none; the heal demo healed the archer, which said its thanks"
