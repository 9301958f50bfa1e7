#pragma once

#include <map>

#include "data/data_manager.h"
#include "skills/skill_manager_types.h"
#include "units/unit_stat_data.h"

// What a character does on auto-hunt, its basic attacks and the skills the auto timer casts, played
// out over ten minutes of game time: every 2 s of the timer one ready skill with the mana for it is
// cast, in turn, in place of a basic attack; mana comes back every 5 s. Then the damage of that
// schedule on a target: criticals at their mean, the target's armour, damage over time at the cast.
class AutoCastModel {
public:
    static constexpr double kSeconds = 600.0;
    static constexpr double kStep = 1.0 / 20.0;

    // How often each action comes.
    struct Schedule {
        double basicPerSecond = 0;
        std::map<SkillManagerTypes::SkillType, double> castsPerSecond;
        // Share of the time each timed buff runs.
        std::map<SkillManagerTypes::SkillType, double> buffUptime;
        double castsPerMinute() const;
    };
    // Damage per second of a schedule on the struck monster, and on each further one within reach.
    struct Damage {
        double basicPerSecond = 0;
        double skillPerSecond = 0;
        double extraPerSecond = 0;
        double total() const { return basicPerSecond + skillPerSecond; }
    };

    // The schedule of the stats, and again with the timed buffs at the uptime the first one gives
    // them (stat is then the buffed one).
    static Schedule play(const DataManager::CharacterData& record, const UnitStatData& stat);
    static Schedule playWithBuffs(const DataManager::CharacterData& record, UnitStatData& stat);
    // targets: the monsters standing together (1 for a boss fight); a cast whose damage comes over
    // a longer time than the fight (fightSeconds) lands only that share of its hits.
    static Damage damage(const DataManager::CharacterData& record, const UnitStatData& stat, const Schedule& schedule,
                         const UnitStatData& target, int targets, bool isBoss, double fightSeconds);
    // The seconds targets standing together need to fall to the schedule, the fight's length and
    // the damage over time agreeing; NaN without damage.
    static double secondsToKill(const DataManager::CharacterData& record, const UnitStatData& stat, const Schedule& schedule,
                                const UnitStatData& target, int targets, bool isBoss, double attackers);
    // The stats with the timed buffs at their uptime: SpeedyAttack's attack speed, BlassOfOrd's damage.
    static UnitStatData withBuffs(const DataManager::CharacterData& record, const UnitStatData& stat, const Schedule& schedule);
    // The mean factor criticals put on a hit.
    static double criticalFactor(const UnitStatData& stat);
};
