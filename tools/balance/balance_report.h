#pragma once

#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "items/inventory_manager_types.h"
#include "modes/fever_manager_types.h"
#include "monsters/monster_manager_types.h"
#include "skills/skill_manager_types.h"
#include "units/unit_manager.h"
#include "world/field_manager_types.h"
#include "world/world_manager.h"

// What the loaded balance tables mean for a character growing from level 1 to 200: its fighting
// power, how long the fights of each mode take, the pace of levelling and the income against the
// next costs. Everything is read through the game's own lookups and formulas, the skills on the auto
// timer through AutoCastModel; what the game does not compute yet (equipment stats, set bonuses,
// equipment levels and reinforcement, fever) is left out or assumed, as docs/balance.md says.
// Needs the balance tables loaded (BalanceManager) and a CharacterManager for the stat aggregation.
class BalanceReport {
public:
    // The party of the raid: the character and four friends of its level.
    static constexpr int kPartySize = 5;
    // Seconds of auto-hunt between two kills spent finding and reaching the next monster, as the
    // seeded hours without a death measure them (docs/balance.md): longer for the melee warrior.
    static double walkSecondsPerKill(CharacterManager::CharacterType characterType);
    // Random draws averaged wherever the game rolls a spread (basic attack, gold).
    static constexpr int kDraws = 256;

    // Monsters standing within one cast's reach on a field, on the average of a hunt.
    static constexpr int kFieldTargets = 2;

    // What the character has beyond its level (LevelStart::applyProgress): Assumed adds the gear of
    // the level, the pet of the field's monster and a C-grade skin; AsPlayed is the record alone,
    // without the pieces and potions `velor --level` now wears (LevelStart::apply).
    enum class Outfit { Assumed, AsPlayed };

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
        // Single-target damage per second on auto (basic attacks and skills) and the skills' share of it.
        double damagePerSecond = 0;
        double skillShare = 0;
        double castsPerMinute = 0;
        // One field monster's touch on the character after its armour, and the seconds a monster in
        // touch all the time needs to bring it down against its HP regeneration (NaN: never).
        double monsterHitOnCharacter = 0;
        double secondsToFall = 0;
        double killsPerHour = 0;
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

    // One fever kind: its row, and for the kinds that cut times the share they leave.
    struct FeverRow {
        FeverManagerTypes::FeverType feverType = FeverManagerTypes::FeverType::None;
        double value = 0;
        double duration = 0;
        int requireFeverValue = 0;
        // 1 - value / 100 held within [0, 1] (Sweep and FireBlindly; NaN for the others).
        double reduceFactor = 0;
        // A free hunt's respawn delay while Sweep runs; NaN for the other kinds.
        double freeHuntRespawnSeconds = 0;
        // The longest active skill's cool-down of an own character while FireBlindly runs; NaN for the others.
        double longestCoolDownSeconds = 0;
    };

    // An hour of auto-hunt on one field from a level: kills and the levels gained.
    struct HourPrediction {
        double killsPerHour = 0;
        double levelsGained = 0;
    };

    explicit BalanceReport(const CharacterManager& characters) : characters_(characters) {}

    // The character of a level as LevelStart makes it, with the outfit (the pet is of the field's monster).
    static std::shared_ptr<DataManager::CharacterData> characterRecord(CharacterManager::CharacterType characterType, int level,
                                                                       Outfit outfit, FieldManagerTypes::FieldType field);
    // Its stats on the field on auto: with the gear of the outfit and the auto level's damage.
    UnitManager::StatData characterStat(const DataManager::CharacterData& record, Outfit outfit) const;
    UnitManager::StatData characterStat(CharacterManager::CharacterType characterType, int level) const;
    LevelRow levelRow(CharacterManager::CharacterType characterType, int level) const;
    // What the pace of auto-hunt counts: the field's strongest kind (the one its recommended fighting
    // power rates), or every kind it spawns, alike (what a run on the field meets).
    enum class Pace { StrongestKind, SpawnedKinds };
    // The row of a level on a given field with an outfit.
    LevelRow levelRow(CharacterManager::CharacterType characterType, int level, FieldManagerTypes::FieldType field, Outfit outfit,
                      Pace pace) const;
    // An hour from level on the field (experience from 0), each level played at its own row's pace.
    HourPrediction hour(CharacterManager::CharacterType characterType, int level, FieldManagerTypes::FieldType field, Outfit outfit) const;
    std::vector<LevelRow> levelRows() const;
    static std::vector<SkillRow> skillRows();
    static std::vector<FeverRow> feverRows();

    // The job index a character has at a level (job changes as soon as they open).
    static int jobIndexAt(int level);
    // The field a character of that level hunts on: the field of its level (for a town's level the
    // first field of its world), the last one above it.
    static FieldManagerTypes::FieldType fieldAt(int level);
    // The grade of the gear the Assumed outfit wears at a level.
    static InventoryManagerTypes::Grade gearGradeAt(int level);
    // The reinforcement level expected at a character level: the table spread evenly over 200 levels.
    static int forgeLevelAt(int level);

    // The tables as tab-separated text with a header line; NaN cells are empty.
    static std::string levelTable(const std::vector<LevelRow>& rows);
    static std::string skillTable(const std::vector<SkillRow>& rows);
    static std::string feverTable(const std::vector<FeverRow>& rows);
    // Per world and mode: the range of the fight lengths and of the pace over the levels played there.
    static std::string worldTable(const std::vector<LevelRow>& rows);

private:
    const CharacterManager& characters_;
};
