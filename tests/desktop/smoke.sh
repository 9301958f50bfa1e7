#!/usr/bin/env bash
# Runs the game in a real window under Xvfb from a script and checks that frames are drawn.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
sed "s#@OUT@#$out#g" "$here/smoke.script" > "$out/smoke.script"
# SDL and X keep a few allocations until exit; the leak checker would count them.
export ASAN_OPTIONS=detect_leaks=0
export SDL_AUDIODRIVER=dummy
log="$out/log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --script "$out/smoke.script" --data-dir "$out/data" > "$log" 2>&1 || {
  cat "$log"; echo "smoke: the game failed"; exit 1; }
cat "$log"
grep -q '^velor: window,' "$log" || { echo "smoke: no window was opened"; exit 1; }
for shot in before animations-1 animations-2 after list-wheel list-dragged dialog-korean dialog-closed dialog-english save-not-written-english save-not-written-korean; do
  [ -s "$out/$shot.png" ] || { echo "smoke: $shot.png missing"; exit 1; }
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$log")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
done
# The in-game screen on the first town.
sed "s#@OUT@#$out#g" "$here/field.script" > "$out/field.script"
flog="$out/field-log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/field.script" --data-dir "$out/field-data" > "$flog" 2>&1 || {
  cat "$flog"; echo "smoke: the field run failed"; exit 1; }
cat "$flog"
grep -q '^velor: window,.*field World_1' "$flog" || { echo "smoke: the field run opened no window"; exit 1; }
drawn=$(sed -n "s#^velor: screenshot $out/field-world1.png (\([0-9]*\) pixels drawn)#\1#p" "$flog")
[ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { echo "smoke: field-world1.png looks blank ($drawn pixels)"; exit 1; }
# One hunting field of each world, seen from its in-portal.
for field in Field1_8 Field2_8 Field3_12 Field4_16 Field5_20; do
  shot="$(echo "$field" | tr 'A-Z' 'a-z')"
  sed -e "s#@OUT@#$out#g" -e "s#field-world1#$shot#g" "$here/field.script" > "$out/$field.script"
  log="$out/$field-log.txt"
  timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field "$field" --script "$out/$field.script" --data-dir "$out/$field-data" > "$log" 2>&1 || {
    cat "$log"; echo "smoke: the run of $field failed"; exit 1; }
  grep -q "^velor: window,.*field $field" "$log" || { cat "$log"; echo "smoke: $field opened no window"; exit 1; }
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$log")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
done
echo "smoke: window drawn and clicked, World_1 and a field of each world drawn"
