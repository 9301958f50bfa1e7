#!/usr/bin/env bash
# The forge on World_1, headless, on an empty data folder: a level-1 C sword fed to another costs
# 262.08 gold and leaves level 3 with 61.2 experience; a level-30 S helmet with 15 promotion stones
# and 90,000 gold becomes R at level 1; an awakening takes the scroll and 5,000,000 gold and its reset
# 10,000,000 for one post; five reinforcement tries from level 14 print their outcomes, the same in a second run of
# the same seed; wrong checks fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" forge "$1"

run() {  # FOLDER: one run of the scenario on a new folder, its output in $out/FOLDER.txt
  timeout 240 "$game" --headless --skip-tutorials --mute --seed 11 --field World_1 --data-dir "$out/$1" --script "$here/forge.script" \
    > "$out/$1.txt" 2> "$out/$1.err" || { cat "$out/$1.txt" "$out/$1.err"; fail "the run on $1 failed"; }
  [ ! -s "$out/$1.err" ] || { cat "$out/$1.err"; fail "the run on $1 wrote on standard error"; }
}
tries() { grep '^velor: reinforcement 1: ' "$out/$1.txt" || true; }

run first
cp "$out/first.txt" "$out/stdout.txt"
expect_ok 'expect-resource Gold 737.92' 'expect-piece 1 level 3' 'expect-piece 1 exp 61.2' 'expect-piece 2 grade R' \
  'expect-piece 2 level 1' 'expect-item AwakenScroll 0' 'expect-dialog AWAKEN_EQUIPMENT_ALREADY' 'expect-piece 1 awaken none' 'expect-posts 1'
mapfile -t first < <(tries first)
[ "${#first[@]}" -eq 5 ] || { cat "$out/first.txt"; fail "not five reinforcement tries"; }
# Each try starts where the last ended: one up on a success, one down on an unprotected failure.
level=14
for try in "${first[@]}"; do
  [[ "$try" =~ ^velor:\ reinforcement\ 1:\ ([0-9]+)\ -\>\ ([0-9]+)\ (success|fail)$ ]] || fail "not a try's line: $try"
  [ "${BASH_REMATCH[1]}" -eq "$level" ] || fail "a try started at ${BASH_REMATCH[1]}, not $level"
  if [ "${BASH_REMATCH[3]}" = success ]; then want=$((level + 1)); else want=$((level - 1)); fi
  [ "${BASH_REMATCH[2]}" -eq "$want" ] || fail "$try: not $want"
  level=$want
done

run second
[ "$(tries second)" = "$(printf '%s\n' "${first[@]}")" ] || { printf 'first:\n%s\nsecond:\n%s\n' "$(tries first)" "$(tries second)"; fail "a second run of the same seed reinforced otherwise"; }

expect_refused 120 World_1 120 $'wait 30\nreinforce-piece 1\nquit\n' 'velor: script line 2: the character holds no piece 1' "a missing piece"
expect_refused 120 World_1 120 $'wait 30\ngive-piece Weapon Sword Ice Will C\nexpect-piece 1 level 2\nquit\n' \
  'velor: script line 3: piece 1 has level 1, not 2' "a wrong level"
expect_refused 120 World_1 120 $'wait 30\nexpect-posts 3\nquit\n' 'velor: script line 2: the account holds 0 posts, not 3' "a wrong post count"
echo "forge: the sword levelled to 3 with 61.2 left for 262.08 gold, the helmet became R, the awakening and its reset paid and posted, and the tries repeated: ${first[*]#velor: reinforcement 1: }"
