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
set title "Fighting power as LevelStart dresses the level"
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

set output "items.png"
set terminal pngcairo size 960,760 font "DejaVu Sans,11"
set multiplot layout 2,1 title "An hour on the field of the level (warrior)"
set title "Potions per hour, and the deaths predicted"
set yrange [0:*]
set ylabel "potions"
set y2label "deaths per hour"
set y2range [0:4]
set y2tics
set ytics nomirror
plot rowsOf("Warrior") using "level":"hpPotionsDrunkPerHour" with lines lw 2 title "HP drunk", \
     rowsOf("Warrior") using "level":(column("hpPotionStack")+column("hpPotionsDroppedPerHour")) with lines lw 2 title "HP held and dropped", \
     rowsOf("Warrior") using "level":"mpPotionsDrunkPerHour" with lines lw 2 title "mana drunk", \
     rowsOf("Warrior") using "level":(column("mpPotionStack")+column("mpPotionsDroppedPerHour")+column("potionsBoughtPerHour")) with lines lw 2 title "mana held, dropped and bought", \
     rowsOf("Warrior") using "level":"deathsPerHour" axes x1y2 with lines lw 2 dt 2 title "deaths (right)"
unset y2tics
unset y2label
set ytics mirror
set title "Hours of hunting that pay the forge's next steps"
set ylabel "hours"
set logscale y
set yrange [0.1:1000]
plot rowsOf("Warrior") using "level":"hoursToNextForge" with steps lw 2 title "next reinforcement step", \
     rowsOf("Warrior") using "level":"hoursToNextGrade" with steps lw 2 title "next grade's piece", \
     3 with lines dt 2 lc rgb "#888888" title "3 hours", \
     10 with lines dt 3 lc rgb "#888888" title "10 hours"
unset multiplot
unset logscale y
unset ylabel
set yrange [*:*]
set terminal pngcairo size 960,540 font "DejaVu Sans,11"

set output "income.png"
set title "Gold per hour of auto-hunt against the next forge step (warrior)"
set logscale y
plot rowsOf("Warrior") using "level":"goldPerHour" with lines lw 2 title "gold per hour", \
     rowsOf("Warrior") using "level":"incomePerHour" with lines lw 2 title "gold and sold pieces per hour", \
     rowsOf("Warrior") using "level":(column("dailyQuestGold")+column("dungeonGoldPerDay")) with lines lw 2 title "daily quests and dungeons per day", \
     rowsOf("Warrior") using "level":"nextForgeGold" with steps lw 2 title "next reinforcement", \
     rowsOf("Warrior") using "level":"nextSkillGold" with steps lw 2 title "next skill unlock"
