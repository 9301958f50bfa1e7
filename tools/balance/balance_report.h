#pragma once

#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "monsters/monster_manager_types.h"
#include "skills/skill_manager_types.h"
#include "units/unit_manager.h"
#include "world/field_manager_types.h"
#include "world/world_manager.h"

// What the loaded balance tables mean for a character growing from level 1 to 200: its fighting
// power, how long the fights of each mode take, the pace of levelling and the income against the
// next costs. Everything is read through the game's own lookups and formulas; the sources the game
// does not compute yet (skill damage, passives, buffs, set bonuses, equipment levels and
// reinforcement, pets, fever, skins, criticals) are left out, as docs/balance.md says.
// Needs the balance tables loaded (BalanceManager) and a CharacterManager for the stat aggregation.
class BalanceReport {
public:
    // The party of the raid: the character and four friends of its level.
    static constexpr int kPartySize = 5;
    // Seconds of auto-hunt between two kills spent walking to the next monster.
    static constexpr double kWalkSecondsPerKill = 2.0;
    // Random draws averaged wherever the game rolls a spread (basic attack, gold).
    static constexpr int kDraws = 256;

    // One level of one class. A fight a level does not reach yet (or a mode not open) is NaN.
    struct LevelRow {
        CharacterManager::CharacterType characterType = CharacterManager::CharacterType::None;
        int level = 0;
        int jobIndex = 1;
        WorldManager::WorldType world = WorldManager::WorldType::None;
        FieldManagerTypes::FieldType field = FieldManagerTypes::FieldType::None;
        double fightingPower = 0;
        // Raw damage of one basic attack after the field monster's armour, and seconds between attacks.
        double damagePerHit = 0;
        double attackInterval = 0;
        double fieldMonsterHp = 0;
        double fieldMonsterHits = 0;
        double fieldBossSeconds = 0;
        double dungeonBossSeconds = 0;
        int dungeonIndex = 0;
        WorldManager::WorldType dungeonWorld = WorldManager::WorldType::None;
        double towerBossSeconds = 0;
        int towerFloor = 0;
        MonsterManagerTypes::MonsterType raidBoss = MonsterManagerTypes::MonsterType::None;
        int raidDifficulty = 0;
        double raidSoloMinutes = 0;
        double raidPartyMinutes = 0;
        double killsPerLevel = 0;
        double minutesPerLevel = 0;
        double goldPerHour = 0;
        double itemsPerHour = 0;
        // Reinforcement level expected at this character level and the gold of the next step.
        int forgeLevel = 0;
        double nextForgeGold = 0;
        // Gold to unlock the cheapest skill the job reaches and that is still locked at this level.
        double nextSkillGold = 0;
        double skillPointsEarned = 0;
        double skillPointsToMaxAll = 0;
    };

    // One skill: where it opens and what its timing means.
    struct SkillRow {
        SkillManagerTypes::SkillType skillType = SkillManagerTypes::SkillType::None;
        CharacterManager::CharacterType characterType = CharacterManager::CharacterType::None;
        int jobIndex = 0;
        // The character level at which its job tier opens (500 for a tier no job has).
        int openLevel = 0;
        bool isActive = false;
        double cooltime = 0;
        double buffDuration = 0;
        // Buff seconds over cool-down seconds at the skill's highest level; 0 without a buff.
        double uptime = 0;
        double valueAtMaxLevel = 0;
        double unlockPrice = 0;
        double pointsToMaxLevel = 0;
    };

    explicit BalanceReport(const CharacterManager& characters) : characters_(characters) {}

    // The character's stats at a level with the level's expected job, gear grade and skills.
    UnitManager::StatData characterStat(CharacterManager::CharacterType characterType, int level) const;
    LevelRow levelRow(CharacterManager::CharacterType characterType, int level) const;
    std::vector<LevelRow> levelRows() const;
    static std::vector<SkillRow> skillRows();

    // The job index a character has at a level (job changes as soon as they open).
    static int jobIndexAt(int level);
    // The field a character of that level hunts on: the field of its level, the last one above it.
    static FieldManagerTypes::FieldType fieldAt(int level);
    // The reinforcement level expected at a character level: the table spread evenly over 200 levels.
    static int forgeLevelAt(int level);

    // The tables as tab-separated text with a header line; NaN cells are empty.
    static std::string levelTable(const std::vector<LevelRow>& rows);
    static std::string skillTable(const std::vector<SkillRow>& rows);
    // Per world and mode: the range of the fight lengths and of the pace over the levels played there.
    static std::string worldTable(const std::vector<LevelRow>& rows);

private:
    const CharacterManager& characters_;
};
