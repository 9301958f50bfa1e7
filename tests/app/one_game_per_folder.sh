#!/usr/bin/env bash
# A second game on a data folder that a game is using says so and exits with a failure; once that
# game is killed, its lock does not hold the next start back.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
first=""
trap '[ -z "$first" ] || kill -9 "$first" 2>/dev/null || true; rm -rf "$out"' EXIT
export ASAN_OPTIONS=detect_leaks=0
fail() { cat "$out"/*.txt; echo "one_game_per_folder: $1"; exit 1; }

"$game" --headless --skip-tutorials --mute --frames 1000000000 --data-dir "$out/data" > "$out/first.txt" 2>&1 &
first=$!
# The game holds the folder's lock before it makes its save folder.
for _ in $(seq 600); do
  [ -d "$out/data/data" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first game ended"
  sleep 0.1
done
[ -d "$out/data/data" ] || fail "the first game did not start"

set +e
timeout 60 "$game" --headless --skip-tutorials --mute --frames 5 --data-dir "$out/data" > "$out/second.txt" 2>&1
rc=$?
set -e
{ [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ]; } || fail "the second game did not refuse (exit $rc)"
grep -q "^velor: another game is running on the data folder '$out/data'" "$out/second.txt" || fail "the second game did not say why"
kill -0 "$first" 2>/dev/null || fail "the first game ended"

kill -9 "$first"
wait "$first" 2>/dev/null || true
first=""
timeout 60 "$game" --headless --skip-tutorials --mute --frames 5 --data-dir "$out/data" > "$out/third.txt" 2>&1 || fail "the game after a killed one failed"
grep -q '^velor: headless, 5 frames' "$out/third.txt" || fail "the game after a killed one did not run"
echo "one_game_per_folder: a second game was refused; a killed game's lock did not block"
