#!/usr/bin/env bash
# With DISPLAY naming an X server that does not exist the game says so and runs headless.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# A display number nothing listens on.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export ASAN_OPTIONS=detect_leaks=0
log="$out/log.txt"
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$n" timeout 30 "$game" --skip-tutorials --mute --frames 5 --data-dir "$out/data" >"$log" 2>&1 || {
  cat "$log"; echo "dead_display: the game failed"; exit 1; }
cat "$log"
grep -q "^velor: no window (.*:$n.*): running headless" "$log" || { echo "dead_display: no message about the display"; exit 1; }
grep -q '^velor: headless, 5 frames' "$log" || { echo "dead_display: the game did not run headless"; exit 1; }
echo "dead_display: ok"
