#!/usr/bin/env bash
# The game playing one field, without moving, on a save folder it cannot write (a first start, so
# every simulated player is made and saved): the player is told at the first failed save, each
# failing file is told once, the unforced saves are tried again once play has started, and the
# quit says that its save is still not written.
# Arguments: the game and its resource folder.
set -euo pipefail
game="$1"
resources="$2"
export ASAN_OPTIONS=detect_leaks=0
run=()
if [ "$(id -u)" -eq 0 ]; then
  # The superuser writes into any folder: the game runs as nobody instead, from a copy in a folder
  # nobody can enter (the checkout may lie in one others cannot).
  if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
    echo "read_only_save_folder: skipped: running as root, and no setpriv or no user nobody"
    exit 77
  fi
  run=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  base=""
  for candidate in "${TMPDIR:-/tmp}" /tmp /var/tmp /dev/shm; do
    if [ -d "$candidate" ] && "${run[@]}" test -x "$candidate" -a -w "$candidate" 2>/dev/null; then
      base="$candidate"
      break
    fi
  done
  if [ -z "$base" ]; then
    echo "read_only_save_folder: skipped: running as root, and no temporary folder that nobody can enter"
    exit 77
  fi
  out="$(mktemp -d "$base/velor-read-only.XXXXXX")"
else
  out="$(mktemp -d)"
fi
trap 'chmod -R u+w "$out"; rm -rf "$out"' EXIT
data="$out/data"
mkdir -p "$data/data"
cat > "$out/stay.script" <<'SCRIPT'
# The forced save of the start fails at once; the saves of the simulated players made meanwhile
# are one burst, held back until a quarter of a second of real time passes without another. Headless
# frames run far faster than real time, so the unforced retries, 5 s of play (seeded: the clock
# follows the play) after a failure, would join that burst; waiting for the writer, as a focus loss
# does, writes what it holds, so each retry below is a try of its own.
wait 420
# The notice (a fresh data folder plays in Korean): its OK button.
expect-text "StaticCanvas/@Canvas (UI Dialog)1/Dialog/Ok/Label" 확인
wait-for-saves
wait 600
wait-for-saves
wait 600
wait-for-saves
wait 4800
quit
SCRIPT
if [ ${#run[@]} -gt 0 ]; then
  mkdir "$out/game"
  cp "$game" "$out/game/velor"
  cp -r "$resources" "$out/game/resources"
  game="$out/game/velor"
  export VELOR_RESOURCES="$out/game/resources"
  chmod 755 "$out"
  chmod -R a+rX "$out/game" "$out/stay.script"
  chown -R nobody "$data"
fi
chmod 555 "$data/data"
"${run[@]}" timeout 240 "$game" --headless --skip-tutorials --mute --field World_1 --seed 1 --frames 6500 --script "$out/stay.script" --data-dir "$data" \
  > "$out/log.txt" 2>&1 || { cat "$out/log.txt"; echo "read_only_save_folder: the game failed"; exit 1; }
fail() { cat "$out/log.txt"; echo "read_only_save_folder: $1"; exit 1; }
# The first failed save is told, and no later one fails for another reason.
told=$(grep -c '^velor: error: The save could not be written' "$out/log.txt" || true)
[ "$told" -eq 1 ] || fail "the failing save was told $told times, not once"
grep -q ' error: The save could not be written' "$data/velor.log" || fail "nothing in velor.log"
# The forced save of the start, the saves of the players' making, the unforced retries, the quit's.
tries=$(sed -n 's/^velor: error: The game quits with its save not written: \([0-9]*\) tries in a row failed.*/\1/p' "$out/log.txt")
[ -n "$tries" ] || fail "the quit did not say that its save is not written"
[ "$tries" -ge 3 ] || fail "$tries failed saves: the unforced retry did not run"
# Each simulated player's file is told once.
players=$(sed -n 's/^velor: error: The file of the simulated player \([^ ]*\) could not be written.*/\1/p' "$out/log.txt" | sort)
[ -n "$players" ] || fail "no simulated player's file was told"
repeated=$(printf '%s\n' "$players" | uniq -d)
[ -z "$repeated" ] || fail "files told more than once: $repeated"
echo "read_only_save_folder: told at the first failed save; $tries tries; $(printf '%s\n' "$players" | wc -l) players' files told once each"
