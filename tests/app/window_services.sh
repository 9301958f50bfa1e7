#!/usr/bin/env bash
# The HUD and the windows in the in-game scene on World_1: the HUD is open after the start, the
# inventory and result windows closed; a wrong window check, a missing gain line and a close of the
# closed result window fail with what they found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" window_services "$1"
run_script 120 World_1 120 "$here/window_services.script" --seed 7
expect_ok 'expect-window UIWindowIngame open' 'expect-window UIWindowInventory closed' 'expect-window UIWindowResult closed'
expect_refused 120 World_1 120 $'wait 30\nexpect-window UIWindowInventory open\nquit\n' \
  'velor: script line 2: expected UIWindowInventory open; it is closed' "a wrong window check"
expect_refused 120 World_1 120 $'wait 30\nexpect-gain-line Hello\nquit\n' \
  "velor: script line 2: expected the gain line 'Hello'; the HUD keeps none" "a missing gain line"
expect_refused 120 World_1 120 $'wait 30\nclose-result\nquit\n' \
  'velor: script line 2: expected an open result window; it is closed' "a close of the closed result window"
echo "window_services: on World_1 the HUD was open and the inventory and result windows closed; a wrong check, a missing gain line and a close of the closed result window failed"
