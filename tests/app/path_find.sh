#!/usr/bin/env bash
# The warrior walks by itself from World_1 to Field1_3 and back (auto-play off, no key pressed)
# without an error on standard error, and up World_1's roofs to the Tower and down again; a wrong
# path-finding check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" path_find "$1"
run_script 300 World_1 20000 "$here/path_find.script"
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the walk wrote on standard error"; }
expect_ok 'expect-path-finding Field1_3' 'wait-until 3000 expect-field Field1_3' 'expect-path-finding none' \
  'wait-until 3000 expect-field World_1'
run_script 200 World_1 6000 "$here/path_find_roof.script"
expect_ok 'expect-character-on Tower' 'expect-character-on Floor'
expect_refused 200 World_1 200 $'wait 30\nwalk-to Field1_2\nexpect-path-finding Field1_3\nquit\n' \
  'velor: script line 3: path finding toward Field1_2, not toward Field1_3' "a wrong target"
echo "path_find: World_1 to Field1_3 and back by itself without errors, up to World_1's Tower and down; a wrong check failed"
