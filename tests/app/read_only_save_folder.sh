#!/usr/bin/env bash
# The game playing one field, without moving, on a save folder it cannot write: the player is told
# at the first failed save, and the unforced saves are tried again once play has started.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
trap 'chmod -R u+w "$out"; rm -rf "$out"' EXIT
export ASAN_OPTIONS=detect_leaks=0
data="$out/data"
mkdir -p "$data/data"
cat > "$out/stay.script" <<'SCRIPT'
# The forced save of the start fails at once; the next try comes 5 s of play later.
wait 420
# The notice (a fresh data folder plays in Korean): its OK button.
expect-text "StaticCanvas/@Canvas (UI Dialog)1/Dialog/Ok/Label" 확인
quit
SCRIPT
run=()
if [ "$(id -u)" -eq 0 ]; then
  # The superuser writes into any folder: the game runs as nobody instead.
  if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
    echo "read_only_save_folder: skipped: running as root, and no setpriv or no user nobody"
    exit 77
  fi
  chmod 755 "$out"
  chown -R nobody "$data"
  run=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
chmod 555 "$data/data"
"${run[@]}" timeout 120 "$game" --headless --mute --field World_1 --script "$out/stay.script" --data-dir "$data" \
  > "$out/log.txt" 2>&1 || { cat "$out/log.txt"; echo "read_only_save_folder: the game failed"; exit 1; }
tries=$(grep -c '^velor: error: The save could not be written' "$out/log.txt" || true)
# The forced save of the start, the unforced retry 5 s later, the forced save of the quit.
[ "$tries" -ge 3 ] || { cat "$out/log.txt"; echo "read_only_save_folder: $tries failed saves: the unforced retry did not run"; exit 1; }
grep -q ' error: The save could not be written' "$data/velor.log" || { echo "read_only_save_folder: nothing in velor.log"; exit 1; }
echo "read_only_save_folder: told at the first failed save; $tries tries"
