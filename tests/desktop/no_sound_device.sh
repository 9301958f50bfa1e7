#!/usr/bin/env bash
# A window run under Xvfb without a sound device writes one line on standard error, "velor: no sound
# device: playing muted", and nothing of the audio library's own; with a device (SDL's silent one)
# or muted it writes nothing there.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# SDL and X keep a few allocations until exit; the leak checker would count them.
export ASAN_OPTIONS=detect_leaks=0
printf 'wait 30\nquit\n' > "$out/run.script"
# An ALSA configuration that names no device: no sound device on any machine.
: > "$out/no-devices.conf"
muted='velor: no sound device: playing muted'
# Each case: what, the line expected on standard error (empty: none), then the environment and options.
check() {
  local what="$1" expected="$2"
  shift 2
  rm -rf "$out/data"
  env -u SDL_AUDIODRIVER "$@" --field World_1 --script "$out/run.script" --data-dir "$out/data" \
    > "$out/stdout.txt" 2> "$out/stderr.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "no_sound_device: $what: the game failed"; exit 1; }
  grep -q '^velor: window,' "$out/stdout.txt" || { cat "$out/stdout.txt" "$out/stderr.txt"; echo "no_sound_device: $what: no window"; exit 1; }
  if [ "$(cat "$out/stderr.txt")" != "$expected" ]; then
    echo "--- standard error:"; cat "$out/stderr.txt"; echo "---"
    if [ -n "$expected" ]; then echo "no_sound_device: $what: standard error should hold only '$expected'"; else
      echo "no_sound_device: $what: standard error should be empty"; fi
    exit 1
  fi
}
run=(timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --skip-tutorials)
check "ALSA without a device" "$muted" SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$out/no-devices.conf" "${run[@]}"
# The machine as it is, when it has no sound card.
if ! grep -q '^ *[0-9]' /proc/asound/cards 2>/dev/null; then
  check "this machine without a sound card" "$muted" "${run[@]}"
else
  echo "no_sound_device: this machine has a sound card; its own run is left out"
fi
check "SDL's silent device" "" SDL_AUDIODRIVER=dummy "${run[@]}"
check "a muted run" "" "${run[@]}" --mute
echo "no_sound_device: without a device one line was written, with one or muted nothing"
