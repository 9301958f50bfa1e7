#!/usr/bin/env bash
# Runs the game in a real window under Xvfb from a script and checks that frames are drawn.
# Usage: smoke.sh GAME [PART]: PART (window, travel, hunt, play, fields or fever) runs one group of the runs below,
# so that the groups can run side by side; without it every group runs.
set -euo pipefail
game="$1"
part="${2:-all}"
case "$part" in all|window|travel|hunt|play|fields|fever) ;; *) echo "smoke: no part named '$part'"; exit 2 ;; esac
runs() { [ "$part" = all ] || [ "$part" = "$1" ]; }
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
sed "s#@OUT@#$out#g" "$here/smoke.script" > "$out/smoke.script"
# SDL and X keep a few allocations until exit; the leak checker would count them.
export ASAN_OPTIONS=detect_leaks=0
export SDL_AUDIODRIVER=dummy
log="$out/log.txt"
if runs window; then
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --skip-tutorials --mute --script "$out/smoke.script" --data-dir "$out/data" > "$log" 2>&1 || {
  cat "$log"; echo "smoke: the game failed"; exit 1; }
cat "$log"
grep -q '^velor: window,' "$log" || { echo "smoke: no window was opened"; exit 1; }
for shot in before animations-1 animations-2 after list-wheel list-dragged dialog-korean dialog-closed dialog-english save-not-written-english save-not-written-korean; do
  [ -s "$out/$shot.png" ] || { echo "smoke: $shot.png missing"; exit 1; }
  drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$log")
  [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
done
fi
# The runs below: window_run WHAT FIELD SCRIPT [SECONDS] runs the game in a window with its log in
# $log; expect_drawn SHOT... checks that each screenshot of that run was drawn, and keeps it in
# $VELOR_SCREENSHOTS when that is set (VELOR_SCREENSHOTS=docs/screenshots).
window_run() {
  local what="$1" field="$2" script="$3" seconds="${4:-120}"
  # Anything after SECONDS goes to the game as it stands (a seed, say).
  shift $(( $# < 4 ? $# : 4 ))
  log="$out/$what-log.txt"
  timeout "$seconds" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --skip-tutorials --mute "$@" --field "$field" --script "$script" --data-dir "$out/$what-data" > "$log" 2>&1 || {
    cat "$log"; echo "smoke: the $what run on $field failed"; exit 1; }
}
expect_drawn() {
  local shot drawn
  for shot in "$@"; do
    drawn=$(sed -n "s#^velor: screenshot $out/$shot.png (\([0-9]*\) pixels drawn)#\1#p" "$log")
    [ -n "$drawn" ] && [ "$drawn" -gt 5000 ] || { cat "$log"; echo "smoke: $shot.png looks blank ($drawn pixels)"; exit 1; }
    if [ -n "${VELOR_SCREENSHOTS:-}" ]; then cp "$out/$shot.png" "$VELOR_SCREENSHOTS/"; fi
  done
}
# A script of this folder with its screenshots going to $out.
here_script() { sed "s#@OUT@#$out#g" "$here/$1.script" > "$out/$1.script"; echo "$out/$1.script"; }

if runs window; then
# Texts, a gauge, a name label and a bubble over units on World_1.
window_run overhead World_1 "$(here_script overhead)"
expect_drawn overhead-world1
# The first town's NPCs with their gold name labels and the new-quest mark over Juno.
window_run npcs World_1 "$(here_script npcs)"
expect_drawn npcs-world_1
# Quest auto-play's walk to Juno ends in the conversation window with quest 1's first line.
window_run quest-conversation World_1 "$(here_script quest_conversation)"
expect_drawn quest-conversation
# The shop's FreeDiamond on World_1: bought again at once, the cool-down dialog with 1.5 hours and the time left.
window_run shop-cooldown World_1 "$(here_script shop_cooldown)"
expect_drawn shop-free-diamond-cooldown
# A normal monster, a mini-boss and a boss on Field1_1 with their HP bars, the normal one flashing red.
window_run monster-kinds Field1_1 "$(here_script monster_kinds)"
expect_drawn monster-kinds-field1_1
# A warrior, an archer and a wizard attack a monster from "@Monster" on World_1: slash, arrows, marks, bolt,
# explosion, orbs, numbers.
window_run attack World_1 "$(here_script attack)"
expect_drawn attack-world1-1 attack-world1-2 attack-world1-wizard
# A hurt archer of the party asks a wizard for a heal on World_1; the wizard heals the party and the archer thanks it.
window_run heal World_1 "$(here_script heal)"
expect_drawn heal-request heal-thanks
# The headless teleport script in a window: a double tap puts the warrior on World_1's roof, shown
# with the teleport effects.
sed "s%^# the teleport effects show here\$%screenshot $out/teleport-world1.png%" "$here/../app/teleport.script" > "$out/teleport.script"
window_run teleport World_1 "$out/teleport.script"
expect_drawn teleport-world1
# The online start held by maintenance: its dialog over World_1, the local backend seeded by the
# velor_admin beside the game.
admin="$(dirname "$game")/velor_admin"
if [ -x "$admin" ]; then
  sed 's/"is_android_maintenance":false/"is_android_maintenance":true/' "$here/../fixtures/online/game_information.json" > "$out/maintenance.json"
  "$admin" --data-dir "$out/start-maintenance-data" game-info set "$out/maintenance.json" > /dev/null || { echo "smoke: velor_admin failed"; exit 1; }
  window_run start-maintenance World_1 "$(here_script start_maintenance)" 120 --online --time-server 127.0.0.1:9
  expect_drawn start-maintenance
  # The operator's notice on its ticker over World_1, the server clock from a chronyd of the run's own.
  if [ -x /usr/sbin/chronyd ]; then
    . "$here/../app/time_server.sh"
    start_time_server smoke
    cat > "$out/notice.json" <<'JSON'
{"is_android_maintenance":false,"android_min_version":"1.0","android_target_version":"1.0",
 "notice":[{"body":"Double gold this weekend","notice_date":"2000/01/01 00:00-2099/12/31 23:59","noticeArriveCount":2}]}
JSON
    "$admin" --data-dir "$out/notice-ticker-data" game-info set "$out/notice.json" > /dev/null || { echo "smoke: velor_admin failed"; exit 1; }
    window_run notice-ticker World_1 "$(here_script notice_ticker)" 120 --online --time-server "127.0.0.1:$time_port"
    expect_drawn notice-ticker
  else
    echo "smoke: no chronyd: the notice ticker's picture is skipped"
  fi
fi
fi
if runs travel; then
# The warrior walks, jumps and drops through a platform on World_1 by keys and by the stick.
window_run walk World_1 "$(here_script walk)"
cat "$log"
expect_drawn walk-jumped walk-stick
# A new warrior walks World_1 -> Field1_1 -> Field1_2 through the portals by keys, falls there,
# revives in town from the die window and walks out and back.
window_run travel World_1 "$(here_script travel)" 180
expect_drawn travel-cover travel-field1_2 travel-died travel-reborn travel-back-world1
# Field1_2 on a first start: two called simulated players hunt beside the warrior with their name
# labels, then one from Field1_1 walks in at the in-portal.
window_run ai-players Field1_2 "$(here_script ai_players)" 240 --seed 4
expect_drawn ai-players-field1_2 ai-player-portal
# Field1_1 on a first start (seeded: Velka is within ten levels, Gavin accepts): a befriended Velka
# and the stranger Gavin in the party beside the warrior, their labels in the party's colour.
window_run party Field1_1 "$(here_script party)" 240 --seed 9
expect_drawn party-field1_1
# Each job walks, jumps, attacks and blinks after a hit on World_1.
window_run jobs World_1 "$(here_script jobs)"
expect_drawn job-warrior job-archer job-wizard
# The generated rigs side by side: the jobs idle and attacking, a death in its fall, the monster families.
window_run lineup World_1 "$(here_script lineup)"
expect_drawn jobs-lineup death-fall
window_run monsters World_1 "$(here_script monsters)"
expect_drawn monsters-lineup
fi
if runs hunt; then
# Field1_1 hunted by keyboard (seeded: unseeded, a monster that wanders off or a simulated player's kill
# could leave the 15 s of Ctrl without a kill): its monsters, a dying one fading, the kill's experience in the log.
window_run hunt Field1_1 "$(here_script hunt_field)" 120 --seed 2
grep -q "^velor: experience: level [0-9]*, [0-9.]* gained in this level, 1 monsters killed" "$log" || { cat "$log"; echo "smoke: the hunt printed no experience"; exit 1; }
expect_drawn hunt-field1_1
# The same kill by keyboard (seeded): the kill's drops fly to the drop point at the top right, their icons on the way.
window_run drops Field1_1 "$(here_script drops)" 120 --seed 7
expect_drawn drops-field1_1
# The headless chase script in a window: a hit Mushroom beside the warrior, damage numbers over it.
sed "s%^# the chase shows here\$%screenshot $out/monster-chase-field1_1.png%" "$here/../app/monster_chase.script" > "$out/monster_chase.script"
window_run monster-chase Field1_1 "$out/monster_chase.script"
expect_drawn monster-chase-field1_1
# The headless meteor script in a window: a KingMushroom's shower falls around the warrior at
# Field1_22's out-portal; and a KingHermitCrab's row of bombs there.
sed "s%^# the meteors show here\$%screenshot $out/boss-kingmushroom-meteors.png%" "$here/../app/boss_meteors.script" > "$out/boss_meteors.script"
window_run boss-meteors Field1_22 "$out/boss_meteors.script" 240
expect_drawn boss-kingmushroom-meteors
window_run boss-bombs Field1_22 "$(here_script boss_kinghermitcrab)" 180
expect_drawn boss-kinghermitcrab-bombs
# The KingMushroom raid entered with a ticket from World_1 at level 80 with two befriended simulated
# players: the boss dies and its drops fly to the warrior, the party around it.
window_run raid-drops World_1 "$(here_script raid_drops)" 240 --seed 5 --level 80
expect_drawn raid-drops
# The headless raid scripts in a window: the KingSlime's Heal greys it while the archer asks for a
# stun and a hit takes 1; the KingMushroom's wave of monsters coming in.
sed "s%^# the grey boss shows here\$%screenshot $out/raid-heal-grey.png%" "$here/../app/raid_heal.script" > "$out/raid_heal.script"
window_run raid-heal Field1_1 "$out/raid_heal.script" 180
expect_drawn raid-heal-grey
sed "s%^# the wave shows here\$%screenshot $out/raid-spawn-monster.png%" "$here/../app/raid_spawn.script" > "$out/raid_spawn.script"
window_run raid-spawn Field1_1 "$out/raid_spawn.script" 180
expect_drawn raid-spawn-monster
# The challenge tower's hall on floor 1 (seeded): the first wave comes in from both spawners towards the warrior.
window_run tower-wave World_1 "$(here_script tower_wave)" 180 --seed 3 --level 30
expect_drawn tower-wave
fi
if runs play; then
# The buff bar on World_1: two timed buffs, one with 4 s left, and the LegendSlayer title last.
window_run buff-bar World_1 "$(here_script buff_bar)"
expect_drawn buff-bar-world1
# The potion buttons on World_1: the HP button's cool-down overlay a quarter full beside the mana button.
window_run potion-buttons World_1 "$(here_script potion_buttons)"
expect_drawn potion-buttons-world1
# The warrior walks by itself on World_1: mid-jump onto a roof on its way to the Tower, then at the out-portal.
window_run path-find World_1 "$(here_script path_find)" 180
expect_drawn path-find-jump path-find-portal
# The warrior's Earthquake and LightFalls on Field1_1 with their effects, numbers and stun icons.
window_run skill-warrior Field1_1 "$(here_script skill_warrior)"
expect_drawn skill-warrior-earthquake skill-warrior-lightfalls
# A skill cast from its key: key 1 casts Earthquake on Field1_1, the warrior's mana paying for it.
window_run skill-from-key Field1_1 "$(here_script skill_from_key)"
grep -q '^velor: ok expect-mana 978$' "$log" || { cat "$log"; echo "smoke: key 1 cast no skill"; exit 1; }
expect_drawn skill-from-key
# The wizard's Meteor falling on the monster its EnergyBolt marked, then ElectricField, on Field1_1.
window_run skill-wizard Field1_1 "$(here_script skill_wizard)"
expect_drawn skill-wizard-meteor skill-wizard-electricfield
# Skins on Field1_1: the snow knight's snow with a slowed Mushroom, then Zeus's lightning on a basic hit.
window_run skins Field1_1 "$(here_script skins)"
expect_drawn skin-snowknight-field1_1 skin-zeus-hit
# The archer's BowTurret shooting on Field1_1 with its slot in the buff bar, then ArrowRain falling around it.
window_run skill-archer Field1_1 "$(here_script skill_archer)"
expect_drawn skill-archer-bowturret skill-archer-arrowrain
# Pets on Field1_1 (seeded, so that the tries catch): the caught Mushroom behind the warrior with its
# label, and a wild pet ahead.
window_run pets Field1_1 "$(here_script pets)" 120 --seed 4
expect_drawn pet-follow-field1_1
# The warrior on World_1 with the Premium medal's label and tier icon over its name, and an
# achievement banner showing.
window_run medal-banner World_1 "$(here_script medal_banner)"
expect_drawn medal-and-banner-world1
fi
if runs fields; then
# The warrior at auto level 10 hunts Field1_1 by itself: a picture just after its first automatic
# skill, the auto level in the log.
window_run auto-hunt Field1_1 "$(here_script auto_hunt)" 180
grep -q "^velor: auto level 10, " "$log" || { cat "$log"; echo "smoke: the auto hunt printed no auto level"; exit 1; }
expect_drawn auto-hunt-field1_1
# A new account's archer started at level 30 on Field2_3 (--level, --job) hunts by itself with its skills.
window_run level-start Field2_3 "$(here_script level_start)" 180 --auto --level 30 --job Archer --seed 5
expect_drawn level-start-field2_3
# The vault's question for a deposit of 3 Jewelry by a level-150 warrior on World_1: the gold icon and 900,000.
window_run vault-fee World_1 "$(here_script vault_fee)" 120 --level 150
expect_drawn vault-deposit-fee
# The boss stage of Rirozu 1 reached by a level-30 warrior with a ticket: the boss and the dungeon's banner.
window_run dungeon-boss-stage World_1 "$(here_script dungeon_boss_stage)" 120 --level 30 --job Warrior --seed 3
expect_drawn dungeon-boss-stage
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
  window_run "$field" "$field" "$out/$field.script"
  grep -q "^velor: window,.*field $field" "$log" || { cat "$log"; echo "smoke: $field opened no window"; exit 1; }
  expect_drawn "$shot"
done
fi
if runs fever; then
# The Fatman fever on Field1_1 (seeded): the grown warrior with the fever's background and gauge.
window_run fever Field1_1 "$(here_script fever)" 120 --seed 11
expect_drawn fever-fatman
fi
echo "smoke ($part): every window opened, drew its pictures and played its script"
