#!/usr/bin/env bash
# The game started on a field of a data folder whose account lists simulated players whose files
# are each damaged in their own way (tests/support/damaged_player_files.h, one of them a link to the
# account's save): the start names each file and its reason once, says once which name was listed
# twice and how many had no file, and never writes into the account's save: the file it loaded
# keeps its bytes (held under a second name), each write of the account being a new file.
# Arguments: the game and the test binary that writes the folder.
set -euo pipefail
game="$1"
tests="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export ASAN_OPTIONS=detect_leaks=0
fail() { cat "$out/stderr.txt" 2>/dev/null || true; echo "damaged_player_files: $1"; exit 1; }

"$tests" --write-damaged-player-files "$out/data" > "$out/players.txt"
save="$out/data/data/data.tavudata"
cp "$save" "$out/account.before"
# A second name for the loaded file: a write into it shows there, a replacement does not touch it.
ln "$save" "$out/account.loaded"
cp "$out/data/outside.tavudata" "$out/outside.before"

timeout 120 "$game" --headless --skip-tutorials --mute --field Field1_1 --seed 1 --frames 30 --data-dir "$out/data" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" || fail "the game failed"

# One line for each player, holding its reason.
while IFS='|' read -r name told; do
  lines=$(grep -F " $name " "$out/stderr.txt" | grep -vF 'were listed more than once' || true)
  [ "$(printf '%s' "$lines" | grep -c '' || true)" -eq 1 ] || fail "$name was told $(printf '%s' "$lines" | grep -c '' || true) times, not once"
  printf '%s' "$lines" | grep -qF -- "$told" || fail "the line about $name does not say '$told': $lines"
done < "$out/players.txt"
[ "$(grep -c 'The simulated players Astray were listed more than once: each is kept once' "$out/stderr.txt" || true)" -eq 1 ] ||
  fail "the name listed twice was not told once"
[ "$(grep -c '1 listed simulated player had no file: its name was dropped from the list' "$out/stderr.txt" || true)" -eq 1 ] ||
  fail "the name without a file was not counted once"
# The account loaded as it was: no restore, no new account.
if grep -qE 'restored from its backup|No save could be read|unreadable save' "$out/stderr.txt"; then fail "the account's save was not loaded"; fi
cmp -s "$out/account.before" "$out/account.loaded" || fail "the account's save was written into"
[ -f "$save" ] && [ ! -L "$save" ] || fail "the account's save is no plain file"
cmp -s "$out/outside.before" "$out/data/outside.tavudata" || fail "the file a player's link led to was written"
echo "damaged_player_files: $(grep -c '' "$out/players.txt") damaged files told once each; the account's save never written into"
