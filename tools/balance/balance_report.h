#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "items/inventory_manager_types.h"
#include "modes/fever_manager_types.h"
#include "monsters/monster_manager_types.h"
#include "skills/skill_manager_types.h"
#include "tools/balance/auto_cast_model.h"
#include "units/unit_manager.h"
#include "world/field_manager_types.h"
#include "world/world_manager.h"

// What the loaded balance tables mean for a character growing from level 1 to 200: its fighting
// power, how long the fights of each mode take, the pace of levelling and the income against the
// next costs. Everything is read through the game's own lookups and formulas, the skills on the auto
// timer through AutoCastModel, the character as LevelStart dresses it (its equipment through the
// game's stat aggregation), potions on the auto rules, drops as the drop tables pay them, the
// day's rewards and the forge's prices; what is left out is listed in docs/balance.md.
// Needs the balance tables loaded (BalanceManager) and a CharacterManager for the stat aggregation.
class BalanceReport {
public:
    // The party of the raid: the character and four friends of its level.
    static constexpr int kPartySize = 5;
    // Seconds of auto-hunt between two kills spent finding and reaching the next monster, as the
    // seeded hours without a death measured them on the first world (docs/balance.md): longer for the
    // melee warrior. The figure for a field without a measured pace.
    static double walkSecondsPerKill(CharacterManager::CharacterType characterType);
    // How the seconds of a kill on auto follow from the fighting the report counts for it on a
    // field: fightShare x fight + walkSeconds, the line through the two measured hours of the
    // class there (FieldPace); a field without them takes the fight in full and the class's walk.
    // Above the higher measured level a kill takes at least as long as it took there (the field's
    // spawns and paths bound the pace then, not the fight).
    struct PaceFit {
        double fightShare = 1.0;
        double walkSeconds = 0.0;
    };
    PaceFit fieldPaceFit(CharacterManager::CharacterType characterType, FieldManagerTypes::FieldType field) const;
    // Random draws averaged wherever the game rolls a spread (basic attack, gold).
    static constexpr int kDraws = 256;

    // Monsters standing within one cast's reach on a field, on the average of a hunt.
    static constexpr int kFieldTargets = 2;
    // The share of a kill's fight (its time less the walk to the next monster) in which a field
    // monster is in touch with the character, as hours of auto-hunt measure it (docs/balance.md).
    static double touchShare(CharacterManager::CharacterType characterType);
    // A day's play: hours of hunting the field of the level, besides the day's rewards.
    static constexpr double kDayHours = 2.0;
    // The HP share at or below which the auto rules drink (autoUseHPPotionAmount of a new record).
    static constexpr double kPotionThreshold = 0.7;

    // What brings a character's HP back while a monster is in touch: its regeneration, the HP
    // potion on its button and, for a wizard, Heal, both at their cool-downs once HP is at or below
    // the threshold. Shares are of the maximum HP.
    struct Healing {
        double maxHp = 0;
        double regenPerSecond = 0;
        double potionShare = 0;
        double potionCooltime = 0;
        double healShare = 0;
        double healCooltime = 0;
        double threshold = kPotionThreshold;
        // HP per second at or below the threshold, the regeneration included.
        double perSecond() const;
        // HP one potion gives back on average while the HP hovers at the threshold (what is
        // above the maximum is lost).
        double perPotion() const;
    };
    // Seconds from full HP to none in touch all the time (drain HP per second); NaN: never.
    static double secondsToFall(const Healing& healing, double drainPerSecond);
    // Deaths per kill when each kill holds touchSeconds in touch and restSeconds without (the
    // walk to the next monster); 0 when the healing keeps up.
    static double deathsPerKill(const Healing& healing, double drainPerSecond, double touchSeconds, double restSeconds);
    // Potions drunk per kill of that kind: the HP the regeneration and Heal leave to them, at most
    // one per cool-down.
    static double potionsPerKill(const Healing& healing, double drainPerSecond, double touchSeconds, double restSeconds);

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
        // Seconds of touch in one kill, HP back per second at the threshold with the potions (and
        // Heal), the seconds to fall with them, and the deaths they predict in an hour.
        double touchSecondsPerKill = 0;
        double potionHealPerSecond = 0;
        double secondsToFallWithPotions = 0;
        double deathsPerHour = 0;
        // The potions on the buttons (LevelStart) and the stack of the HP one.
        InventoryManagerTypes::InventoryConsumableItemType hpPotion = InventoryManagerTypes::InventoryConsumableItemType::None;
        InventoryManagerTypes::InventoryConsumableItemType mpPotion = InventoryManagerTypes::InventoryConsumableItemType::None;
        double hpPotionStack = 0;
        double mpPotionStack = 0;
        double hpPotionsDrunkPerHour = 0;
        double mpPotionsDrunkPerHour = 0;
        // Of the kinds on the buttons: dropped in an hour, bought with the hour's gold as far as
        // needed, and what is still missing after the stack, the drops and the purchases (0: it lasts).
        double hpPotionsDroppedPerHour = 0;
        double mpPotionsDroppedPerHour = 0;
        double potionsBoughtPerHour = 0;
        double potionShortfallPerHour = 0;
        // Drops of an hour: equipment pieces, the gold of those the auto-sell sells at once, booty,
        // soul stones, reinforcement scrolls and promotion stones of one slot kind (the weapon's),
        // dungeon and tower tickets; income is the gold plus the sold pieces.
        double piecesPerHour = 0;
        double soldGoldPerHour = 0;
        double bootyPerHour = 0;
        double soulStonesPerHour = 0;
        double scrollsPerHour = 0;
        double promotionStonesPerHour = 0;
        double incomePerHour = 0;
        // A day's rewards in gold: the four daily quests, the dungeon runs and tower floors the
        // day's tickets pay for, and their share of the day's income (kDayHours of hunting).
        double dailyQuestGold = 0;
        double dungeonRunsPerDay = 0;
        double dungeonGoldPerDay = 0;
        double towerFloorsPerDay = 0;
        double towerGoldPerDay = 0;
        double rewardsShareOfDay = 0;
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
        // Reinforcement level worn at this character level, the gold and scrolls of one try of the
        // next step, and the hours of income and scroll drops its expected tries take.
        int forgeLevel = 0;
        double nextForgeGold = 0;
        double nextForgeScrolls = 0;
        double hoursToNextForge = 0;
        // The reinforcement step the scrolls and gold of every level hunted before this one pay
        // for, at the expected tries of each step: the weapon's, and an armour's and an accessory's
        // when their family's scrolls are shared by the pieces worn (what LevelStart's tables follow).
        int earnedForgeLevel = 0;
        int earnedArmorForgeLevel = 0;
        int earnedAccessoryForgeLevel = 0;
        // The next grade of the weapon by promotion: the gold of levelling it to the top and of the
        // promotion, and the hours of income, stone drops and material pieces it takes.
        double nextGradeGold = 0;
        double hoursToNextGrade = 0;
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

    // An hour of auto-hunt on one field from a level: kills, the levels gained, deaths and potions drunk.
    struct HourPrediction {
        double killsPerHour = 0;
        double levelsGained = 0;
        double deaths = 0;
        double potionsDrunk = 0;
    };

    explicit BalanceReport(const CharacterManager& characters) : characters_(characters) {}

    // The character of a level as LevelStart makes it (equipment and potions included).
    static std::shared_ptr<DataManager::CharacterData> characterRecord(CharacterManager::CharacterType characterType, int level);
    // Its stats on the field on auto: the game's aggregation and the auto level's perks.
    UnitManager::StatData characterStat(const DataManager::CharacterData& record) const;
    UnitManager::StatData characterStat(CharacterManager::CharacterType characterType, int level) const;
    LevelRow levelRow(CharacterManager::CharacterType characterType, int level) const;
    // What the pace of auto-hunt counts: the field's strongest kind (the one its recommended fighting
    // power rates), or every kind it spawns, alike (what a run on the field meets).
    enum class Pace { StrongestKind, SpawnedKinds };
    // The row of a level on a given field.
    LevelRow levelRow(CharacterManager::CharacterType characterType, int level, FieldManagerTypes::FieldType field, Pace pace) const;
    // An hour from level on the field (experience from 0), each level played at its own row's pace.
    HourPrediction hour(CharacterManager::CharacterType characterType, int level, FieldManagerTypes::FieldType field) const;
    std::vector<LevelRow> levelRows() const;
    static std::vector<SkillRow> skillRows();
    static std::vector<FeverRow> feverRows();

    // The job index a character has at a level (job changes as soon as they open).
    static int jobIndexAt(int level);
    // The field a character of that level hunts on: the field of its level (for a town's level the
    // first field of its world), the last one above it.
    static FieldManagerTypes::FieldType fieldAt(int level);
    // The grade of the pieces LevelStart dresses a level in.
    static InventoryManagerTypes::Grade gearGradeAt(int level);
    // The reinforcement level LevelStart dresses a character level in.
    static int forgeLevelAt(int level);
    // Fills earnedForgeLevel of rows ordered by class and level: the step the income and scroll
    // drops of the levels below pay for, each level at its rows' hours (minutes per level).
    static void addEarnedForgeLevels(std::vector<LevelRow>& rows);
    // The highest step that scrolls and gold pay for from step 0, step after step.
    static int earnedForgeLevel(double scrolls, double gold);
    // The pieces worn of a family: four armours, five accessories.
    static constexpr double kArmorPieces = 4.0;
    static constexpr double kAccessoryPieces = 5.0;

    // The tables as tab-separated text with a header line; NaN cells are empty.
    static std::string levelTable(const std::vector<LevelRow>& rows);
    static std::string skillTable(const std::vector<SkillRow>& rows);
    static std::string feverTable(const std::vector<FeverRow>& rows);
    // Per world and mode: the range of the fight lengths and of the pace over the levels played there.
    static std::string worldTable(const std::vector<LevelRow>& rows);

private:
    // The seconds of fighting one kill takes on auto on the field, over the kinds it spawns alike.
    double fightSecondsPerKill(CharacterManager::CharacterType characterType, int level, FieldManagerTypes::FieldType field) const;
    // The rest of a level row, from the fight's figures already in it (balance_report_survival.cpp,
    // balance_report_income.cpp): survival and potions, then drops, the day's rewards and prices.
    static void addSurvival(LevelRow& row, const DataManager::CharacterData& record, const UnitManager::StatData& stat,
                            double drainPerSecond, double restSecondsPerKill);
    static void addIncome(LevelRow& row, const DataManager::CharacterData& record, const UnitManager::StatData& stat,
                          const std::vector<MonsterManagerTypes::MonsterType>& kinds, std::int64_t monsterLevel);
    // The mean gold of a kill of that level, its spread drawn from a fixed seed.
    static double meanGold(std::int64_t monsterLevel);

    const CharacterManager& characters_;
    // The pace of a row: the field's own fit for an hour on it, for a level row the mean of the field
    // and its neighbours in the world.
    PaceFit paceFit(CharacterManager::CharacterType characterType, FieldManagerTypes::FieldType field, Pace pace) const;
    mutable std::map<std::pair<int, int>, PaceFit> paceFits_;
};
