/*
 * Turns a skill and the situation of its caster and target into one row of hit count, target cap,
 * durations, buff and note. lookUp is the table itself: its switch builds each row through
 * physical, magical or noDamage and works out the figures that depend on the context. The public
 * cast calls it and then adds the time the caster is held; the overload for a character first
 * builds the context with contextOf. Nothing is stored between calls, and activeSkills runs the
 * same switch, so a skill is listed exactly when it has a case there.
 */
#include "tools/balance/skill_cast_table.h"

#include <algorithm>
#include <cmath>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "skills/skill_manager.h"

namespace {

using SkillType = SkillCastTable::SkillType;
using StatType = SkillCastTable::StatType;
using BuffType = SkillCastTable::BuffType;
using Cast = SkillCastTable::SkillCast;
constexpr int kEvery = SkillCastTable::kEveryMonsterInArea;
// Doubles as the marker of a skill without a row: cast and activeSkills compare a row's note with
// this text, so no real row may carry the same words.
constexpr const char* kNotActive = "not an active skill";

// ChainExplosion: nine explosions on each side, 1.3 apart from 1.3 on, each hitting within 5.1.
constexpr double kChainStep = 1.3;
// The last pair goes off at 9 x 1.3 = 11.7, so a monster 17 ahead is beyond 11.7 + 5.1 and takes
// no hit at all.
constexpr int kChainPairs = 9;
constexpr double kChainReach = 5.1;

// The random landings (ArrowRain, unmarked Meteor) spread evenly over a width around the caster; on
// flat ground they snap onto it, so a monster in the middle is hit by the share 2 x reach / width.
double middleShare(double reach, double width) { return std::min(1.0, 2.0 * reach / width); }

// The braces fill SkillCast by position, so the order must match its fields. The 0.0 before life
// is busySeconds, which cast sets afterwards; swapping the two would still compile.
Cast physical(SkillType type, double hits, int targets, double life, std::string note) {
    return {type, StatType::PhysicalDamage, hits, targets, 0.0, life, BuffType::None, std::move(note)};
}

Cast magical(SkillType type, double hits, int targets, double life, std::string note) {
    return {type, StatType::MagicalDamage, hits, targets, 0.0, life, BuffType::None, std::move(note)};
}

// Zero hits and zero targets go with StatType::None, so a buff or heal adds nothing when hits are
// multiplied by a stat.
Cast noDamage(SkillType type, BuffType buff, std::string note) {
    return {type, StatType::None, 0.0, 0, 0.0, 0.0, buff, std::move(note)};
}

// The seconds from the cast to the last explosion of ChainExplosion that reaches the monster.
double chainExplosionLastHit(double distance) {
    // Uses the same reach tests as chainExplosionHits, and the two must stay in step. At distance
    // 1 the fourth pair (5.2) is the last within reach, giving 0.4 s; a monster out of reach of
    // all pairs gives 0.
    const double d = std::fabs(distance);
    double last = 0.0;
    for (int k = 1; k <= kChainPairs; ++k)
        if (std::fabs(k * kChainStep - d) < kChainReach || k * kChainStep + d < kChainReach) last = 0.1 * k;
    return last;
}

// ChargingFireBolt's bolts on one monster by the energies held when cast: 14 rounds 2 s apart,
// the last 7 after one energy went (an energy goes every 15 s without a new one).
double chargingFireBoltHits(int ordEnergies) {
    // With 3 energies the first 7 rounds give 21 bolts and the last 7 give 14, 35 in all; 1 energy
    // gives 7, and none gives 0.
    const int held = std::max(0, ordEnergies);
    return 7.0 * held + 7.0 * std::max(0, held - 1);
}

// Which case is taken depends on the type alone, never on the context; activeSkills relies on this
// when it passes an empty one. Distances and times that the row has no field for stand only in the
// note.
Cast lookUp(SkillType type, const SkillCastTable::CastContext& c) {
    switch (type) {
        // The warrior.
        case SkillType::PrudentCounterattack:
            // Counts the counter as landing, which needs the warrior to be hit; the 4 s is the
            // whole guard, the latest it can come.
            return physical(type, 1.0, kEvery, 4.0,
                            "a 4 s guard (invincible); the first hit taken counters once on every monster within 6.5 of "
                            "the warrior (slow 50 % 3 s); no damage when nothing hits it");
        case SkillType::Earthquake:
            return physical(type, 1.0, kEvery, 0.0,
                            "one blow on every monster within 5.85 x scale of the ground under the warrior, stun 3 s");
        case SkillType::Slice:
            return physical(type, 8.0, kEvery, 0.8,
                            "8 cuts 0.1 s apart on every monster in front within 5.85 when cast (fear 5 s)");
        case SkillType::ChainExplosion:
            // Both figures come from the same distance: 1 ahead gives 7 hits, the last after 0.4
            // s.
            return physical(type, SkillCastTable::chainExplosionHits(c.targetDistance), kEvery, chainExplosionLastHit(c.targetDistance),
                            "9 pairs of explosions running outward 1.3 apart, 0.1 s apart, each hitting within 5.1: "
                            "6 to 8 hits by where the monster stands");
        case SkillType::MercyStroke:
            // The row holds the struck monster's factor, although maxTargets is the whole area;
            // the 0.8 for those around it is not in hitsPerTarget.
            return physical(type, SkillCastTable::mercyStrokeFactor(c.targetLostHp), kEvery, 0.45,
                            "0.45 s later one blow on the front monster (within 8) with the most max HP, x (1 + 2 x the "
                            "share of HP it lost); 0.8 of that on every monster within 3 of it; refused without one");
        case SkillType::RoarOfAnger:
            // value2 only feeds the text here; std::to_string writes a double with six decimals,
            // so 3 shows as 3.000000.
            return physical(type, 1.0, kEvery, 0.0,
                            "one hit on every monster within 100 (the whole field) with a stun of value 2 (" +
                                std::to_string(c.value2) + ") s; the hit deals value 1 as physical damage");
        case SkillType::LightFalls:
            // 120 ticks of 0.5 make 60 whole hits. The first tick falls at once, so 119 gaps of
            // 0.5 s give 59.5 s.
            return physical(type, 60.0, kEvery, 59.5,
                            "120 ticks 0.5 s apart (the first at once) of 0.5 on every monster within 3.3 of where "
                            "the warrior stood (slow 90 % 1 s)");
        case SkillType::Hack:
            return physical(type, 12.0, kEvery, 0.48, "12 cuts 0.04 s apart on every monster in front within 7 when cast");
        case SkillType::ChargedSmash:
            return noDamage(type, BuffType::ChargedSmash,
                            "no damage; the ChargedSmash buff: while it lasts every skill hit of the warrior is a "
                            "critical (x CriticalDamage, + value 1 / 100 + 1); no cast animation");

        // The archer.
        case SkillType::WeakPoint:
            return noDamage(type, BuffType::WeakPoint,
                            "no damage; the WeakPoint buff (value 1); it is the same buff type as ChargedSmash, so "
                            "skill hits read it as ChargedSmash's");
        case SkillType::SpeedyAttack:
            return noDamage(type, BuffType::SpeedyAttack, "no damage; the SpeedyAttack buff: value 1 % attack speed");
        case SkillType::AdditionalBlow:
            return noDamage(type, BuffType::AdditionalBlow, "no damage; the AdditionalBlow buff: extra arrows after basic hits");
        case SkillType::Piercing:
            return physical(type, 1.0, kEvery, 0.0,
                            "one arrow straight ahead at 12/s hitting each monster within 0.9 of it once; it fades "
                            "after 10 and flies 0.7 s more (about 18 in all)");
        case SkillType::ArrowRain:
            // An expected count, not a whole number: 60 x 5/13 is about 23.1. Reach and width both
            // grow with the scale, so it cancels out of the share.
            return physical(type, 60.0 * middleShare(2.5, 13.0), kEvery, 1.2,
                            "60 arrows 0.015 s apart landing at random 13 x scale wide around where the archer stood, "
                            "each hitting within 2.5 x scale: a monster in the middle on flat ground takes 60 x 5/13");
        case SkillType::CarpetBombing:
            // The flight time is sqrt(2 x distance / acceleration): at distance 1 about 0.23 s on
            // top of 1.26 s of shooting. fabs keeps the root defined for a target behind.
            return physical(type, 18.0, 1, 18 * 0.07 + std::sqrt(2.0 * std::fabs(c.targetDistance) / 39.0),
                            "18 arrows 0.07 s apart at the front monster (within AttackRange) with the most HP, the last "
                            "landing after its flight (from rest at 39/s2); refused without one");
        case SkillType::Fear:
            return noDamage(type, BuffType::None, "no damage; fear (strength value 1) on every monster of the field for 15 s");
        case SkillType::BowTurret:
            // 80 s at a shot every 0.5 s make the 160 hits; the set-up delay lengthens the life
            // but takes no shots away.
            return physical(type, 160.0, 1, 0.85 * c.attackInterval + 80.0,
                            "a tower after 0.85 x the attack interval, standing 80 s, shooting the nearest monster within "
                            "AttackRange x 1.4 every 0.5 s");
        case SkillType::ArrowImpact:
            return physical(type, 1.0, kEvery, 0.85,
                            "one arrow falling 1.5 ahead (17.8 at 21/s), hitting every monster within 8.5 x scale");

        // The wizard.
        case SkillType::EnergyBolt:
            return magical(type, 1.0, 1, 0.0,
                           "one bolt at the monster in front (AttackRange x 2.5) with the most HP, which takes the orb "
                           "mark; refused without one");
        case SkillType::ThunderBolt:
            return magical(type, 1.0, kEvery, 0.0, "one strike on every monster within 4.5 x scale; refused without one");
        case SkillType::ElectricField:
            return magical(type, 20.0, kEvery, 20.0, "20 strikes 1 s apart on every monster within 4.5 x scale of the wizard");
        case SkillType::Heal:
            return noDamage(type, BuffType::None, "no damage; the party healed by value 1 % of their max HP");
        case SkillType::BlassOfOrd:
            return noDamage(type, BuffType::BlassOfOrd, "no damage; the BlassOfOrd buff on the party: value 1 % damage for 60 s");
        case SkillType::Meteor:
            // The mark decides between all 16 hits and the expected 16 x 7/15, about 7.5. The note
            // switches on the same flag and has to agree with the count.
            return magical(type, c.isTargetMarked ? 16.0 : 16.0 * middleShare(3.5, 15.0), kEvery, 3.2,
                           c.isTargetMarked ? "16 meteors 0.15 s apart on the marked monster, each hitting within 3.5 x scale"
                                            : "16 meteors 0.15 s apart at random 15 x scale wide, each hitting within 3.5 x "
                                              "scale: a monster in the middle on flat ground takes 16 x 7/15; all 16 on a "
                                              "monster with the orb mark");
        case SkillType::ChargingFireBolt:
            return magical(type, chargingFireBoltHits(c.ordEnergies), kEvery, 29.0,
                           "30 s in which each ord energy shoots a bolt every 2 s (it leaves 0.5 s after its fade-in) at "
                           "the nearest monster within AttackRange x 1.3, each hitting within 2 x scale: 14 rounds (a 15th "
                           "would leave after the cast ended); with no other cast the last energy goes after 15 s, so the "
                           "second 7 rounds have one energy fewer; another cast meanwhile keeps them all (14 a energy)");
        case SkillType::Blizzard:
            return magical(type, 1.0, kEvery, 0.78, "one strike 0.78 s later on every monster within 9 x scale when cast; refused without one");
        case SkillType::EnergyBomber:
            // 3 energies give 15 bolts over 1.2 s, or 30 over 2.4 s on a marked monster. Without
            // energies both figures are 0, though the row still names MagicalDamage.
            return magical(type, 5.0 * c.ordEnergies * (c.isTargetMarked ? 2.0 : 1.0), kEvery,
                           0.08 * 5.0 * c.ordEnergies * (c.isTargetMarked ? 2.0 : 1.0),
                           "5 small bolts an ord energy (twice as many on the marked monster) 0.08 s apart at the front "
                           "monster with the most HP; each also hits every other monster within 2.5 x scale; spends the "
                           "energies");
        // Reached by passive skills, None and whatever else has no case; a new active skill stays
        // out of activeSkills until it gets one above.
        default: return noDamage(type, BuffType::None, kNotActive);
    }
}

}  // namespace

// Fills what can be read from the character and leaves the target at its defaults, so
// ChainExplosion counts 7 hits, MercyStroke a factor of 1 and Meteor its unmarked share.
// RoarOfAnger's value 2 is read whatever skill is asked for later, so one context serves them all.
SkillCastTable::CastContext SkillCastTable::contextOf(const DataManager::CharacterData& character, const UnitStatData& stat) {
    CastContext context;
    context.value2 = SkillManager::getSkillValue(&character, SkillType::RoarOfAnger, 2, true);
    // Other classes keep 0 energies.
    if (character.characterType == CharacterManagerTypes::CharacterType::Wizard)
        context.ordEnergies = std::max(0, CharacterManager::getOrdEnergyMaxCount(character));
    // This stat is seconds per attack, not attacks per second: a smaller value is faster. Zero or
    // less leaves the default of 1 s.
    const double interval = stat.getValue(StatType::CurrentAttackSpeed);
    if (interval > 0.0) context.attackInterval = interval;
    return context;
}

SkillCastTable::SkillCast SkillCastTable::cast(SkillType skillType, const CastContext& context) {
    SkillCast row = lookUp(skillType, context);
    // Every cast that goes ahead plays the cast animation at one attack interval a second, but ChargedSmash's.
    const bool isActive = row.note != kNotActive;
    // At an interval of 0.8 s the caster is held 0.7 x 0.8 = 0.56 s. Skills that skip the
    // animation, and those without a row, keep the 0 from lookUp.
    if (isActive && !SkillManager::isSkipSkillCastAnimation(skillType)) row.busySeconds = kCastAnimationSeconds * context.attackInterval;
    return row;
}

SkillCastTable::SkillCast SkillCastTable::cast(SkillType skillType, const DataManager::CharacterData& character, const UnitStatData& stat) {
    return cast(skillType, contextOf(character, stat));
}

std::vector<SkillCastTable::SkillType> SkillCastTable::activeSkills() {
    std::vector<SkillType> skills;
    // Walks the enum's values from 0 up to Length, which itself is not a skill; the result is
    // therefore in enum order.
    for (int t = 0; t < static_cast<int>(SkillType::Length); ++t) {
        const auto type = static_cast<SkillType>(t);
        if (lookUp(type, {}).note != kNotActive) skills.push_back(type);
    }
    return skills;
}

// Adds up both sides of each pair, with the monster at d ahead. At distance 0 the first three
// pairs hit twice, 6 in all; at 1 the fourth pair adds its front explosion, 7; at 5.85 the front
// explosions of pairs 1 to 8 hit and none behind, 8.
int SkillCastTable::chainExplosionHits(double distance) {
    const double d = std::fabs(distance);
    int hits = 0;
    for (int k = 1; k <= kChainPairs; ++k) {
        const double point = k * kChainStep;
        if (std::fabs(point - d) < kChainReach) ++hits;
        // The explosion behind the warrior is point + d away from the monster, so it drops out
        // first as the distance grows.
        if (point + d < kChainReach) ++hits;
    }
    return hits;
}

// The clamp keeps the factor between 1 and 3 even for a share outside 0 to 1; a monster that lost
// a quarter of its HP gives 1.5.
double SkillCastTable::mercyStrokeFactor(double targetLostHp) { return 1.0 + 2.0 * std::clamp(targetLostHp, 0.0, 1.0); }
