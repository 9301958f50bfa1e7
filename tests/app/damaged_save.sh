#!/usr/bin/env bash
# Runs the game headless on a damaged save with a good backup: the restoration is reported on
# standard error and in the log file of the data folder, and the damaged file is kept aside.
set -euo pipefail
game="$1"
fixture="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/data/data"
cp "$fixture" "$out/data/data/data.tavudata.bak"
printf 'damaged' > "$out/data/data/data.tavudata"
timeout 120 "$game" --headless --skip-tutorials --mute --frames 10 --data-dir "$out/data" > "$out/stdout.txt" 2> "$out/stderr.txt" || {
  cat "$out/stdout.txt" "$out/stderr.txt"; echo "damaged_save: the game failed"; exit 1; }
cat "$out/stderr.txt"
grep -q '^velor: error: The save was restored from its backup' "$out/stderr.txt" ||
  { echo "damaged_save: nothing on standard error"; exit 1; }
grep -q ' error: The save was restored from its backup' "$out/data/velor.log" ||
  { echo "damaged_save: nothing in velor.log"; exit 1; }
ls "$out/data/data" | grep -q '^data.tavudata.broken-' || { echo "damaged_save: the damaged file was not kept"; exit 1; }
echo "damaged_save: restored and reported"
