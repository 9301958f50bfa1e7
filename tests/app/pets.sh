#!/usr/bin/env bash
# Pets on Field1_1: a kill brings a wild pet, a tap and catch tries catch it, and the pet follows the
# warrior onto a platform; a wrong pet check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" pets "$1"
run_script 240 Field1_1 3000 "$here/pets.script" --seed 5
expect_ok 'wait-until 120 catch-pet' 'expect-pet Mushroom 1' 'expect-character-on Step2' 'wait-until 600 expect-pet Mushroom 1'
# A new account for the wrong check: the first run's save holds the caught pet.
rm -rf "$out/data"
expect_refused 240 Field1_1 400 $'wait 240\nplay-job Warrior\nwait 20\nexpect-pet Mushroom 1\nquit\n' \
  'velor: script line 4: the character has no equipped pet' "a pet check without a pet"
echo "pets: on Field1_1 a kill brought a wild pet, a tap and tries caught it and it followed the warrior onto Step2; a wrong check failed"
