#!/usr/bin/env bash
# A start on a field and a walk through the portals and back print nothing on standard error.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# Each run: a name, then the game's arguments.
while read -r name args; do
  set +e
  # shellcheck disable=SC2086
  timeout 240 "$game" --headless --skip-tutorials --mute --data-dir "$out/$name-data" $args > "$out/$name.out" 2> "$out/$name.err"
  rc=$?
  set -e
  [ "$rc" -eq 0 ] || { cat "$out/$name.out" "$out/$name.err"; echo "quiet_play: the $name run failed"; exit 1; }
  [ ! -s "$out/$name.err" ] || { cat "$out/$name.err"; echo "quiet_play: the $name run wrote on standard error"; exit 1; }
done <<RUNS
start --field World_1 --frames 600
walk --field World_1 --keyboard --frames 1800 --script $here/portal_walk.script
RUNS
[ "$(grep -c '^velor: ok expect-field World_1$' "$out/walk.out")" -eq 2 ] || { cat "$out/walk.out"; echo "quiet_play: the walk did not come back"; exit 1; }
echo "quiet_play: a start on World_1 and a walk to Field1_1 and back wrote nothing on standard error"
