#!/usr/bin/env bash
# The game starts on data folders holding hostile saves (null collections, out-of-range values,
# links and folders at the store's names, oversized files) and writes nothing outside them.
set -euo pipefail
game="$1"
tests="$2"
out="$(mktemp -d)"
trap 'chmod -R u+w "$out"; rm -rf "$out"' EXIT
export ASAN_OPTIONS=detect_leaks=0
"$tests" --write-hostile-saves "$out"
failed=0
for dir in "$out"/*/; do
  name="$(basename "$dir")"
  log="$out/$name.log"
  if ! timeout 60 "$game" --headless --skip-tutorials --mute --frames 5 --data-dir "$dir" >"$log" 2>&1; then
    cat "$log"; echo "hostile_saves: the game failed on $name"; failed=1; continue
  fi
  grep -q '^velor: headless, 5 frames' "$log" || { cat "$log"; echo "hostile_saves: $name did not run"; failed=1; }
  # The game saves on quit: the save is a plain file that reads as a save.
  [ -f "$dir/data/data.tavudata" ] && [ ! -L "$dir/data/data.tavudata" ] || { echo "hostile_saves: $name left no plain save"; failed=1; }
done
[ "$(cat "$out/outside.txt")" = "outside" ] || { echo "hostile_saves: a file outside the folders was written"; failed=1; }
[ "$failed" = 0 ] && echo "hostile_saves: ok"
exit "$failed"
