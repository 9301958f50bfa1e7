#!/usr/bin/env bash
# The timed events on Field1_1, online against the local backend seeded by velor_admin and a chronyd
# of the test's own on loopback: the record's experience event doubles a kill's experience (against
# the same seeded kill with the event switched off), five soups a day are crafted and posted, the
# sixth refused, and each opened soup posts its reward. Skips (77) when chronyd cannot start.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" events "$1"
admin="$2"
info="$here/../fixtures/events/game_information.json"
. "$here/time_server.sh"
start_time_server events

online=(--seed 11 --online --time-server "127.0.0.1:$time_port")
# A run on its own data folder seeded with the record: run_in DATA RECORD SCRIPT
run_in() {
  "$admin" --data-dir "$1" game-info set "$2" > /dev/null || fail "velor_admin game-info set $2 failed"
  timeout 300 "$game" --headless --skip-tutorials --mute "${online[@]}" --field Field1_1 --frames 9000 --script "$3" --data-dir "$1" \
    > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "$3 failed"; }
  [ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
}
# The experience the run's kill gave.
gained() { sed -n 's/^velor: experience: level \([0-9]*\), \([0-9.]*\) gained in this level, 1 monsters killed$/\1 \2/p' "$out/stdout.txt"; }

run_in "$out/events" "$info" "$here/events.script"
expect_ok 'expect-event ExpEvent on' 'expect-event-multiply ExpEvent 2' 'expect-event GoldEvent off' 'expect-event LunarEvent on' \
  'craft-lunar refused' 'expect-dialog CANNOT_CREATE_LUNAR_EVENT_DAILY' 'expect-mail 5' 'open-lunar-soup refused' 'expect-mail 7'
doubled="$(gained)"

# The same seeded kill with the experience event switched off.
sed 's/"is_exp_event_on":true/"is_exp_event_on":false/' "$info" > "$out/plain.json"
printf '%s\n' 'wait-until 600 online-settled' 'wait-until 3000 expect-server-time known' 'expect-event ExpEvent off' \
  'expect-event-multiply ExpEvent 1' 'wait-until 1200 hunt-until-killed 1' 'report-experience' 'quit' > "$out/plain.script"
run_in "$out/plain" "$out/plain.json" "$out/plain.script"
plain="$(gained)"
[ -n "$doubled" ] && [ -n "$plain" ] || fail "a run reported no experience of its one kill ('$doubled', '$plain')"
python3 - "$doubled" "$plain" <<'PY' || fail "the experience event gave '$doubled', not twice '$plain'"
import sys
(level_a, a), (level_b, b) = (s.split() for s in sys.argv[1:3])
sys.exit(0 if level_a == level_b == "1" and float(b) > 0 and abs(float(a) - 2 * float(b)) < 0.011 else 1)
PY
echo "events: the experience event doubled a kill's ${plain#* } experience, five soups were crafted and posted with the sixth refused for the day, and two opened soups posted their rewards"
