#!/usr/bin/env bash
# The vault on World_1, headless, on an empty data folder, a level-150 warrior of the third job:
# 1,000 gold deposited leave the character 1,000 poorer and the vault at 900, which come back; 3
# Jewelry cost 900,000; six entries fill the vault and a seventh deposit offers the extension, which
# makes 12 slots for 100 diamonds; 6 asked of a stack of 5 are refused and 5 empty the entry; wrong
# checks fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" vault "$1"

timeout 240 "$game" --headless --skip-tutorials --mute --seed 6 --field World_1 --level 150 --data-dir "$out/data" --script "$here/vault.script" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the run failed"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'expect-vault 900 6 0' 'expect-resource Gold 900' 'expect-vault-item Jewelry 3' 'expect-dialog NOT_ENOUGH_PLACE_FOR_SAFE 6' \
  'expect-vault 0 12 6' 'expect-dialog WRONG_ACCESS' 'expect-vault 0 12 5'

rm -rf "$out/data"
expect_refused 120 World_1 120 $'wait 30\nexpect-vault 1 6 0\nquit\n' \
  'velor: script line 2: the vault holds 0 gold, 6 slots and 0 entries, not 1, 6 and 0' "a wrong vault"
expect_refused 120 World_1 120 $'wait 30\nexpect-vault-item Jewelry 2\nquit\n' \
  'velor: script line 2: the vault holds 0 of Jewelry, not 2' "a wrong vault stack"
expect_refused 120 World_1 120 $'wait 30\nvault-pull Jewelry 1\nquit\n' 'velor: script line 2: the vault holds no Jewelry' "a withdrawal of nothing"
echo "vault: 1,000 gold in for 900 and back, 3 Jewelry for 900,000, the seventh deposit offered six slots bought for 100 diamonds, and 6 of 5 refused before 5 emptied the stack"
