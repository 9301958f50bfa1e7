/*
 * Estimates how a character fights on auto: play steps through a simulated fight and returns
 * attack and cast rates with buff uptimes, and damage turns those rates into damage per second
 * against a target. withBuffs spreads each buff over the fight by its uptime, and playWithBuffs
 * uses it to play again with the raised stats. secondsToKill calls damage repeatedly, since the
 * length of the fight affects how much of a lasting skill lands. The stats given to damage should
 * be the ones its schedule was played with.
 */
#include "tools/balance/auto_cast_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "skills/skill_manager.h"
#include "tools/balance/skill_cast_table.h"
#include "units/unit_manager.h"
#include "units/unit_object.h"

namespace {

using Stat = StatManager::StatType;
using SkillType = SkillManager::SkillType;

// Any stat other than MagicalDamage goes through the physical formula. Callers multiply the
// average critical factor in beforehand.
double armoured(const UnitStatData& attacker, const UnitStatData& target, Stat damageStat, double damage, bool isBoss) {
    return damageStat == Stat::MagicalDamage ? UnitManager::calculateMagicalDamage(nullptr, target, attacker, false, isBoss, damage, 0.0)
                                             : UnitManager::calculatePhysicalDamage(nullptr, target, attacker, false, isBoss, damage, 0.0);
}

// The skills on the buttons as the auto timer picks them, in deck order (Heal stays for the player).
std::vector<SkillType> autoSkills(const DataManager::CharacterData& record) {
    // INT_MIN is the deck index of a skill that is on no button.
    std::vector<SkillType> skills;
    for (const SkillType type : SkillManager::getCanUseSkillList(record, false))
        if (type != SkillType::Heal && SkillManager::getSkillDeckIndex(record, type) != INT_MIN) skills.push_back(type);
    std::stable_sort(skills.begin(), skills.end(), [&record](SkillType a, SkillType b) {
        return SkillManager::getSkillDeckIndex(record, a) < SkillManager::getSkillDeckIndex(record, b);
    });
    return skills;
}

}  // namespace

// Counts skill casts only, not basic attacks: rates of 0.1 and 0.05 a second give 9.
double AutoCastModel::Schedule::castsPerMinute() const {
    double sum = 0;
    for (const auto& [type, rate] : castsPerSecond) sum += rate;
    return sum * 60.0;
}

// The average multiplier over many hits. CriticalDamage is a percentage of a normal hit, so a 25%
// chance at 200 gives 1 + 0.25 * (2 - 1) = 1.25. A chance above 100 adds nothing more.
double AutoCastModel::criticalFactor(const UnitStatData& stat) {
    const double chance = std::clamp(stat.getValue(Stat::CriticalChance), 0.0, 100.0) / 100.0;
    return 1.0 + chance * (stat.getValue(Stat::CriticalDamage) / 100.0 - 1.0);
}

AutoCastModel::Schedule AutoCastModel::play(const DataManager::CharacterData& record, const UnitStatData& stat) {
    struct Castable {
        SkillType type;
        double cooltime;
        double mana;
        double busy;
        double buffSeconds;
    };
    // CurrentAttackSpeed is used as seconds between attacks; the floor of one step keeps it above
    // zero, as the loop acts at most once a step.
    const double interval = std::max(stat.getValue(Stat::CurrentAttackSpeed), kStep);
    std::vector<Castable> skills;
    for (const SkillType type : autoSkills(record))
        skills.push_back({type, SkillManager::getSkillCooltime(record, type), SkillManager::getRequireMana(record, stat, type, false),
                          SkillCastTable::cast(type, record, stat).busySeconds, SkillManager::getSkillBuffDuration(type)});

    Schedule out;
    const double maxMana = stat.getValue(Stat::Mana);
    double mana = maxMana;
    // Starts full, like the mana and the cooldowns, so a skill can go off on the first step.
    double timer = CharacterManager::autoSkillInterval;
    double regen = 0.0;
    double nextAction = 0.0;
    std::size_t turn = 0;
    std::vector<double> ready(skills.size(), 0.0);
    std::map<SkillType, double> buffEnds;
    int basics = 0;
    std::map<SkillType, int> casts;
    std::vector<std::size_t> candidates;
    for (double t = 0.0; t < kSeconds; t += kStep) {
        timer += kStep;
        regen += kStep;
        if (regen >= UnitObject::autoHealInterval) {
            // Subtracting instead of resetting keeps the remainder, so heals do not drift later.
            regen -= UnitObject::autoHealInterval;
            mana = std::min(maxMana, mana + stat.getValue(Stat::ManaHeal));
        }
        // Stands before the busy check so that steps spent in an attack count towards uptime. The
        // sum is a share of the fight, from 0 to about 1.
        for (const auto& [type, end] : buffEnds)
            if (t < end) out.buffUptime[type] += kStep / kSeconds;
        if (t < nextAction) continue;
        // The attack step: a skill when the timer allows, else a basic attack.
        candidates.clear();
        if (timer >= CharacterManager::autoSkillInterval)
            for (std::size_t i = 0; i < skills.size(); ++i)
                if (ready[i] <= t && mana >= skills[i].mana) candidates.push_back(i);
        if (candidates.empty()) {
            ++basics;
            nextAction = t + interval;
            continue;
        }
        // turn is a place in the current candidates, not a skill. After the third of three is cast
        // it is 3, and if two are ready next time it wraps to the first.
        if (turn >= candidates.size()) turn = 0;
        const std::size_t index = candidates[turn++];
        const Castable& s = skills[index];
        mana -= s.mana;
        // The cooldown runs from the start of the cast, not its end.
        ready[index] = t + s.cooltime;
        timer = 0.0;
        ++casts[s.type];
        if (s.buffSeconds > 0) buffEnds[s.type] = t + s.buffSeconds;
        nextAction = t + std::max(s.busy, interval);
    }
    out.basicPerSecond = basics / kSeconds;
    for (const auto& [type, n] : casts) out.castsPerSecond[type] = n / kSeconds;
    return out;
}

// Pass the unbuffed stats: stat is overwritten with the buffed ones when any buff ran, and a
// second call would add the buffs again. The uptimes of the second play are returned but not fed
// back.
AutoCastModel::Schedule AutoCastModel::playWithBuffs(const DataManager::CharacterData& record, UnitStatData& stat) {
    const Schedule first = play(record, stat);
    if (first.buffUptime.empty()) return first;
    stat = withBuffs(record, stat, first);
    return play(record, stat);
}

double AutoCastModel::secondsToKill(const DataManager::CharacterData& record, const UnitStatData& stat, const Schedule& schedule,
                                    const UnitStatData& target, int targets, bool isBoss, double attackers) {
    const double hp = target.getValue(Stat::BaseHp) * targets;
    double seconds = std::numeric_limits<double>::infinity();
    // The first pass takes an endless fight, where every lasting skill lands in full; each later
    // pass uses the time found before it.
    for (int pass = 0; pass < 4; ++pass) {
        const Damage d = damage(record, stat, schedule, target, targets, isBoss, seconds);
        const double perSecond = (d.total() + d.extraPerSecond * (targets - 1)) * attackers;
        // Written as a negation so that a NaN rate is caught as well as zero.
        if (!(perSecond > 0)) return std::numeric_limits<double>::quiet_NaN();
        seconds = hp / perSecond;
    }
    return seconds;
}

AutoCastModel::Damage AutoCastModel::damage(const DataManager::CharacterData& record, const UnitStatData& stat, const Schedule& schedule,
                                            const UnitStatData& target, int targets, bool isBoss, double fightSeconds) {
    Damage out;
    const double critical = criticalFactor(stat);
    const int others = std::max(0, targets - 1);
    const double basic = armoured(stat, target, Stat::PhysicalDamage, CharacterManager::getBasicAttackDamage(stat) * critical, isBoss);
    out.basicPerSecond = schedule.basicPerSecond * basic;
    // The warrior's cleave strikes the others in front of it too.
    if (others > 0 && record.characterType == CharacterManager::CharacterType::Warrior)
        out.extraPerSecond += out.basicPerSecond * SkillManager::getSkillValue(&record, SkillType::SwordMastery1, 1, true) / 100.0;
    const double extraSkill = 1.0 + std::max(0.0, stat.getValue(Stat::ExtraSkillDamage)) / 100.0;
    for (const auto& [type, rate] : schedule.castsPerSecond) {
        const SkillCastTable::SkillCast cast = SkillCastTable::cast(type, record, stat);
        if (cast.damageStat == Stat::None || cast.hitsPerTarget <= 0) continue;
        // The share of a lasting skill that fits into the fight: 10 seconds of life in a 4 second
        // fight lands 0.4.
        const double landed = cast.lifeSeconds > fightSeconds ? fightSeconds / cast.lifeSeconds : 1.0;
        const double raw = SkillManager::getSkillValue(&record, type, 1, true) / 100.0 * stat.getValue(cast.damageStat) * extraSkill *
                           cast.hitsPerTarget * landed * critical;
        // All hits of a cast go through the armour formula as one sum, not hit by hit.
        const double onOne = rate * armoured(stat, target, cast.damageStat, raw, isBoss);
        out.skillPerSecond += onOne;
        // Averages over the other targets: with 4 others and maxTargets 3, two of them are hit, so
        // each counts half. secondsToKill multiplies by the others again.
        if (others > 0) out.extraPerSecond += onOne * std::min(others, std::max(0, cast.maxTargets - 1)) / others;
    }
    return out;
}

UnitStatData AutoCastModel::withBuffs(const DataManager::CharacterData& record, const UnitStatData& stat, const Schedule& schedule) {
    UnitStatData out = stat;
    const auto uptime = [&schedule](SkillType type) {
        const auto it = schedule.buffUptime.find(type);
        return it != schedule.buffUptime.end() ? it->second : 0.0;
    };
    // A buff worth 50 with uptime 0.4 adds 20, and a base interval of 1.2 seconds becomes 1.2 /
    // 1.2 = 1.0. It is worked out from the base because the extra already includes earlier
    // bonuses.
    if (const double u = uptime(SkillType::SpeedyAttack); u > 0) {
        const double extra = out.getValue(Stat::ExtraAttackSpeed) + u * SkillManager::getSkillValue(&record, SkillType::SpeedyAttack, 1, true);
        out.setValue(Stat::ExtraAttackSpeed, extra);
        out.setValue(Stat::CurrentAttackSpeed, out.getValue(Stat::BaseAttackSpeed) / (1.0 + extra / 100.0));
    }
    // Uptime 0.5 of a 30% buff gives a factor of 1.15 on both damage stats.
    if (const double u = uptime(SkillType::BlassOfOrd); u > 0) {
        const double factor = 1.0 + u * SkillManager::getSkillValue(&record, SkillType::BlassOfOrd, 1, true) / 100.0;
        for (const Stat type : {Stat::PhysicalDamage, Stat::MagicalDamage}) out.setValue(type, out.getValue(type) * factor);
    }
    return out;
}
