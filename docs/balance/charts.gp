set terminal pngcairo size 960,540 font "DejaVu Sans,11"
set datafile separator "\t"
set datafile missing ""
set key top left
set grid
set xlabel "character level"
set xrange [1:200]
classes = "Warrior Archer Wizard"
rowsOf(c) = sprintf("< awk -F'\\t' 'NR==1 || $1==\"%s\"' levels.tsv", c)

set output "fighting_power.png"
set title "Fighting power with the level's gear"
set logscale y
plot for [c in classes] rowsOf(c) using "level":"fightingPower" with lines lw 2 title c
unset logscale y

set output "field_hits.png"
set title "Hits to kill a field monster of the level"
set yrange [0:*]
plot for [c in classes] rowsOf(c) using "level":"fieldMonsterHits" with steps lw 2 title c

set output "boss_fights.png"
set title "Seconds to kill a boss alone (warrior)"
set logscale y
set yrange [*:*]
plot rowsOf("Warrior") using "level":"fieldBossSeconds" with lines lw 2 title "field boss", \
     rowsOf("Warrior") using "level":"dungeonBossSeconds" with lines lw 2 title "dungeon boss", \
     rowsOf("Warrior") using "level":"towerBossSeconds" with lines lw 2 title "tower boss", \
     rowsOf("Warrior") using "level":(column("raidPartyMinutes")*60) with lines lw 2 title "raid boss, party of five"
unset logscale y

set output "minutes_per_level.png"
set title "Minutes of auto-hunt per level"
set logscale y
plot for [c in classes] rowsOf(c) using "level":"minutesPerLevel" with lines lw 2 title c
unset logscale y

set output "income.png"
set title "Gold per hour of auto-hunt against the next forge step (warrior)"
set logscale y
plot rowsOf("Warrior") using "level":"goldPerHour" with lines lw 2 title "gold per hour", \
     rowsOf("Warrior") using "level":"nextForgeGold" with steps lw 2 title "next reinforcement", \
     rowsOf("Warrior") using "level":"nextSkillGold" with steps lw 2 title "next skill unlock"
