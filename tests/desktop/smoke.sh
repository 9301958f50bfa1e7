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
# Texts, a gauge, a name label and a bubble over units on World_1.
sed "s#@OUT@#$out#g" "$here/overhead.script" > "$out/overhead.script"
olog="$out/overhead-log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/overhead.script" --data-dir "$out/overhead-data" > "$olog" 2>&1 || {
  cat "$olog"; echo "smoke: the overhead run failed"; exit 1; }
drawn=$(sed -n "s#^velor: screenshot $out/overhead-world1.png (\([0-9]*\) pixels drawn)#\1#p" "$olog")
[ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$olog"; echo "smoke: overhead-world1.png looks blank ($drawn pixels)"; exit 1; }
if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/overhead-world1.png" "$VELOR_SCREENSHOTS/"; fi
# A normal monster, a mini-boss and a boss on Field1_1 with their HP bars, the normal one flashing red.
sed "s#@OUT@#$out#g" "$here/monster_kinds.script" > "$out/monster_kinds.script"
klog="$out/monster-kinds-log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field Field1_1 --script "$out/monster_kinds.script" --data-dir "$out/monster-kinds-data" > "$klog" 2>&1 || {
  cat "$klog"; echo "smoke: the monster kinds run failed"; exit 1; }
drawn=$(sed -n "s#^velor: screenshot $out/monster-kinds-field1_1.png (\([0-9]*\) pixels drawn)#\1#p" "$klog")
[ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$klog"; echo "smoke: monster-kinds-field1_1.png looks blank ($drawn pixels)"; exit 1; }
if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/monster-kinds-field1_1.png" "$VELOR_SCREENSHOTS/"; fi
# A warrior, an archer and a wizard attack a monster from "@Monster" on World_1: slash, arrows, marks, bolt,
# explosion, orbs, numbers.
sed "s#@OUT@#$out#g" "$here/attack.script" > "$out/attack.script"
alog="$out/attack-log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/attack.script" --data-dir "$out/attack-data" > "$alog" 2>&1 || {
  cat "$alog"; echo "smoke: the attack run failed"; exit 1; }
for shot in attack-world1-1 attack-world1-2 attack-world1-wizard; do
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$alog")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$alog"; echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
  if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/$shot.png" "$VELOR_SCREENSHOTS/"; fi
done
# A hurt archer of the party asks a wizard for a heal on World_1 and thanks it after the cast.
sed "s#@OUT@#$out#g" "$here/heal.script" > "$out/heal.script"
hlog="$out/heal-log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/heal.script" --data-dir "$out/heal-data" > "$hlog" 2>&1 || {
  cat "$hlog"; echo "smoke: the heal request run failed"; exit 1; }
for shot in heal-request heal-thanks; do
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$hlog")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$hlog"; echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
  if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/$shot.png" "$VELOR_SCREENSHOTS/"; fi
done
# The headless teleport script in a window: a double tap puts the warrior on World_1's roof, shown
# with the teleport effects.
sed "s%^# the teleport effects show here\$%screenshot $out/teleport-world1.png%" "$here/../app/teleport.script" > "$out/teleport.script"
plog="$out/teleport-log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/teleport.script" --data-dir "$out/teleport-data" > "$plog" 2>&1 || {
  cat "$plog"; echo "smoke: the teleport on World_1 failed"; exit 1; }
drawn=$(sed -n "s#^velor: screenshot $out/teleport-world1.png (\([0-9]*\) pixels drawn)#\1#p" "$plog")
[ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$plog"; echo "smoke: teleport-world1.png looks blank ($drawn pixels)"; exit 1; }
if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/teleport-world1.png" "$VELOR_SCREENSHOTS/"; fi
# The warrior walks, jumps and drops through a platform on World_1 by keys and by the stick.
sed "s#@OUT@#$out#g" "$here/walk.script" > "$out/walk.script"
wlog="$out/walk-log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/walk.script" --data-dir "$out/walk-data" > "$wlog" 2>&1 || {
  cat "$wlog"; echo "smoke: the walk on World_1 failed"; exit 1; }
cat "$wlog"
for shot in walk-jumped walk-stick; do
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$wlog")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
done
# A new warrior walks World_1 -> Field1_1 -> Field1_2 through the portals by keys, falls there,
# revives in town from the die window and walks out and back.
sed "s#@OUT@#$out#g" "$here/travel.script" > "$out/travel.script"
tlog="$out/travel-log.txt"
timeout 180 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/travel.script" --data-dir "$out/travel-data" > "$tlog" 2>&1 || {
  cat "$tlog"; echo "smoke: the walk through the portals failed"; exit 1; }
for shot in travel-cover travel-field1_2 travel-died travel-reborn travel-back-world1; do
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$tlog")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$tlog"; echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
  if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/$shot.png" "$VELOR_SCREENSHOTS/"; fi
done
# Each job walks, jumps, attacks and blinks after a hit on World_1.
sed "s#@OUT@#$out#g" "$here/jobs.script" > "$out/jobs.script"
jlog="$out/jobs-log.txt"
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/jobs.script" --data-dir "$out/jobs-data" > "$jlog" 2>&1 || {
  cat "$jlog"; echo "smoke: the jobs on World_1 failed"; exit 1; }
for shot in job-warrior job-archer job-wizard; do
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$jlog")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$jlog"; echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
  if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/$shot.png" "$VELOR_SCREENSHOTS/"; fi
done
# The generated rigs side by side: the jobs idle and attacking, a death in its fall, the monster families.
for run in "lineup jobs-lineup death-fall" "monsters monsters-lineup"; do
  read -r script shots <<< "$run"
  sed "s#@OUT@#$out#g" "$here/$script.script" > "$out/$script.script"
  log="$out/$script-log.txt"
  timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field World_1 --script "$out/$script.script" --data-dir "$out/$script-data" > "$log" 2>&1 || {
    cat "$log"; echo "smoke: the $script run on World_1 failed"; exit 1; }
  for shot in $shots; do
    drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$log")
    [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$log"; echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
    if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/$shot.png" "$VELOR_SCREENSHOTS/"; fi
  done
done
# The in-game screen: the first town and one hunting field of each world. Each entry: field, view
# centre (world x), then where the figures stand: at a prop drawn behind the units, at a prop drawn
# in front of them (the town has none), on their own.
for entry in "World_1 -10 -7.3 -16.2 -11" "Field1_8 4 9.2 -1.25 3" "Field2_20 9.5 12.7 7.6 10" \
             "Field3_20 -40 -38.8 -42.8 -41" "Field4_6 -15.5 -12.2 -17.95 -15" "Field5_18 -38 -40.8 -34.95 -38"; do
  read -r field view behind front free <<< "$entry"
  shot="$(echo "$field" | tr 'A-Z' 'a-z')"
  [ "$field" = World_1 ] && shot=field-world1
  sed -e "s#@OUT@#$out#g" -e "s#@SHOT@#$shot#g" -e "s#@VIEW@#$view#g" -e "s#@BEHIND@#$behind#g" \
      -e "s#@FRONT@#$front#g" -e "s#@FREE@#$free#g" "$here/field.script" > "$out/$field.script"
  log="$out/$field-log.txt"
  timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --field "$field" --script "$out/$field.script" --data-dir "$out/$field-data" > "$log" 2>&1 || {
    cat "$log"; echo "smoke: the run of $field failed"; exit 1; }
  grep -q "^velor: window,.*field $field" "$log" || { cat "$log"; echo "smoke: $field opened no window"; exit 1; }
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$log")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$log"; echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
  # VELOR_SCREENSHOTS=docs/screenshots keeps the pictures.
  if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/$shot.png" "$VELOR_SCREENSHOTS/"; fi
done
echo "smoke: window drawn and clicked, World_1 with units, monster kinds on Field1_1, attacks, walked by keys and stick, each job played, the rigs lined up, a walk through the portals with a death and a rebirth, a field of each world drawn"
