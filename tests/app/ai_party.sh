#!/usr/bin/env bash
# Field1_2 on a first start, seeded: the warrior befriends Velka for a Jewelry and invites her; she
# is called from Field1_11 to stand beside the warrior, both gain experience from the warrior's
# kill, and she follows the warrior through the out-portal to Field1_3. Without a Jewelry the
# friendship is refused.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" ai_party "$1"
# Velka joins the one simulated player standing on Field1_2.
count=2
sed "s/@COUNT@/$count/" "$here/ai_party.script" > "$out/party.script"
run_script 500 Field1_2 8000 "$out/party.script" --keyboard --seed 4
expect_ok 'befriend Velka' 'invite Velka' "expect-ai-on Field1_2 $count" 'expect-ai-beside Velka' 'expect-party-on Field1_2' \
  'expect-party-experience-gained ' 'wait-until 300 expect-field Field1_3' 'wait-until 1800 expect-party-on Field1_3'
grep -Eq '^velor: party experience gained: Velor [0-9.]+, Velka [0-9.]+$' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the kill's experience was not shared"; }
# A fresh account: the first run's save holds Velka as a friend.
rm -rf "$out/data"
expect_refused 240 Field1_2 1200 $'wait-until 600 expect-ai-players 115\nbefriend Velka\nquit\n' \
  'velor: script line 2: Velka did not become a friend' "befriending without a Jewelry"
echo "ai_party: Velka befriended for a Jewelry, called into the party beside the warrior, sharing a kill's experience and following to Field1_3; refused without a Jewelry"
