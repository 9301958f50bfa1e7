/*
 * Works out monsters' stats, rewards, levels and spawn chances, and which kinds live on which
 * field. Stats start from a BalanceManager row that the long getMonsterStat scales by level; the
 * mini-boss and boss forms multiply that result, and the short overloads fill in the arguments of
 * one game mode through inMode. The lookups between kinds and fields are arithmetic on enum
 * numbers, with 23 fields and 11 kinds to a world, so the order of those enums is part of the
 * logic.
 */
#include "monsters/monster_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/stat_manager.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "modes/event_manager.h"
#include "modes/quest_manager.h"
#include "units/character_object.h"
#include "units/unit_manager.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

// Keyed by the pointer, so two data objects with equal contents count apart, and an entry keeps
// its character data alive until it is erased or the map is cleared.
std::unordered_map<std::shared_ptr<DataManager::CharacterData>, int> MonsterManager::monsterMultipleKillData;

namespace {

// Each world takes a block of 23 field numbers starting with its town, and a block of 11 kind
// numbers: ten normal ones, then the boss at offset 10.
constexpr int kFieldsPerWorld = 23;
constexpr int kKindsPerWorld = 11;
constexpr int kNormalKindsPerWorld = 10;

const bool classStateReset = engine::StaticReset::add([] {
    MonsterManager::monsterMultipleKillData.clear();
});

}  // namespace

// The level must be at least 1: below that, pow gets a negative base with a fractional exponent
// and the HP becomes NaN. A missing row gives an empty stat.
UnitStatData MonsterManager::getMonsterStat(MonsterType monsterType, std::int64_t level, GameManager::GameModeType gameMode,
                                            WorldManager::WorldType dungeonWorldType, int dungeonIndex, int chalangeTopFloor,
                                            int wave, MonsterType bossType, int clearCount) {
    using Stat = StatManager::StatType;
    const auto row = BalanceManager::getMonsterBaseData(monsterType, gameMode, dungeonWorldType, dungeonIndex, chalangeTopFloor,
                                                        wave, bossType, clearCount);
    if (row == nullptr || row->statData == nullptr) return {};
    UnitManager::StatData stat(*row->statData);
    // Read before the armour is scaled, because the HP formula below uses the unscaled value.
    const double baseArmor = stat.getValue(Stat::PhysicalArmor);
    const double l = static_cast<double>(level);
    const auto scale = [&stat](Stat type, double factor) { stat.setValue(type, stat.getValue(type) * factor); };
    // Level 1 gives 1, so the row's damage is the level-1 damage; level 31 gives 1 + 30 * (0.1 +
    // 0.07) = 6.1.
    const double damage = 1.0 + (l - 1.0) * (l / 310.0 + 0.07);
    scale(Stat::PhysicalDamage, damage);
    scale(Stat::MagicalDamage, damage);
    // The product of a level curve and an armour bonus. At level 1 the curve is 1, but the bonus
    // already counts: base armour 10 gives about 1.024 times the row's HP.
    scale(Stat::BaseHp, (l / 0.48 * std::pow(l - 1.0, 1.42) / 100.0 + 1.0) * ((l / 0.7 + 1.0) * baseArmor * 0.1 + 100.0) / 100.0);
    // Unlike damage, these are raised from the first level on: the factor is 6 at level 1 and 51
    // at level 10.
    for (const Stat type : {Stat::Mana, Stat::HpHeal, Stat::ManaHeal}) scale(type, l / 0.2 + 1.0);
    // Integer division makes armour rise in steps: x 1 up to level 32, x 2 from 33 to 65, x 3 from
    // 66.
    const double armor = static_cast<double>(level / 33 + 1);
    scale(Stat::PhysicalArmor, armor);
    scale(Stat::MagicalArmor, armor);
    // Set outright, so the row's own value is replaced. It climbs toward 100 without reaching it:
    // about 4.9 at level 1 and 83.9 at level 100.
    stat.setValue(Stat::ArmorPenetration, 100.0 - 100.0 * 100.0 / (5.2 * l + 100.0));
    return stat;
}

namespace {

// The general stat form's mode and arguments, -1 where they do not apply.
struct ModeArguments {
    GameManager::GameModeType gameMode;
    WorldManager::WorldType dungeonWorldType = WorldManager::WorldType::None;
    int dungeonIndex = -1;
    int chalangeTopFloor = -1;
    int wave = -1;
    MonsterManager::MonsterType bossType = MonsterManager::MonsterType::None;
    int clearCount = -1;
};

using GeneralStatForm = UnitStatData (*)(MonsterManager::MonsterType, std::int64_t, GameManager::GameModeType, WorldManager::WorldType,
                                         int, int, int, MonsterManager::MonsterType, int);

// The type of the form parameter picks the nine-argument overload out of several with the same
// name, so a short form can pass its own name without calling itself. The arguments go by position
// and have to follow the long forms' order.
UnitStatData inMode(GeneralStatForm form, MonsterManager::MonsterType monsterType, std::int64_t level, const ModeArguments& a) {
    return form(monsterType, level, a.gameMode, a.dungeonWorldType, a.dungeonIndex, a.chalangeTopFloor, a.wave, a.bossType, a.clearCount);
}

// Each factor applies to the current value, so a type listed twice would be multiplied twice.
void scaleStats(UnitStatData& stat, std::initializer_list<std::pair<StatManager::StatType, double>> factors) {
    for (const auto& [type, factor] : factors) stat.setValue(type, stat.getValue(type) * factor);
}

}  // namespace

// The factors come on top of the level scaling: row armour 10 at level 33 is 20 for a normal
// monster and 46 here. Mana and ArmorPenetration stay those of a normal monster.
UnitStatData MonsterManager::getMiniBossStat(MonsterType monsterType, std::int64_t level, GameModeType gameMode, WorldType dungeonWorldType,
                                             int dungeonIndex, int chalangeTopFloor, int wave, MonsterType bossType, int clearCount) {
    using Stat = StatManager::StatType;
    UnitStatData stat =
        getMonsterStat(monsterType, level, gameMode, dungeonWorldType, dungeonIndex, chalangeTopFloor, wave, bossType, clearCount);
    scaleStats(stat, {{Stat::BaseHp, 30.0}, {Stat::PhysicalDamage, 1.15}, {Stat::MagicalDamage, 1.15}, {Stat::PhysicalArmor, 2.3},
                      {Stat::MagicalArmor, 2.3}, {Stat::HpHeal, 7.0}, {Stat::ManaHeal, 7.0}});
    return stat;
}

UnitStatData MonsterManager::getBossStat(MonsterType monsterType, std::int64_t level, GameManager::GameModeType gameMode,
                                         WorldManager::WorldType dungeonWorldType, int dungeonIndex, int chalangeTopFloor, int wave,
                                         MonsterType bossType, int clearCount) {
    using Stat = StatManager::StatType;
    UnitStatData stat =
        getMonsterStat(monsterType, level, gameMode, dungeonWorldType, dungeonIndex, chalangeTopFloor, wave, bossType, clearCount);
    // Outside the raid these three bosses get 2.3 times the physical damage instead of 4.7; their
    // magical factor is the same 4.3 as for the others.
    const bool lighter = gameMode != GameManager::GameModeType::BossRaid &&
                         (monsterType == MonsterType::SteelMammoth || monsterType == MonsterType::KingScorpion ||
                          monsterType == MonsterType::KingHermitCrab);
    scaleStats(stat, {{Stat::BaseHp, 70.0}, {Stat::PhysicalDamage, lighter ? 2.3 : 4.7}, {Stat::MagicalDamage, 4.3},
                      {Stat::PhysicalArmor, 4.0}, {Stat::MagicalArmor, 4.0}, {Stat::HpHeal, 15.0}, {Stat::ManaHeal, 15.0}});
    return stat;
}

// 1 at level 1 and about 10 at level 11. Like the HP curve it needs a level of at least 1.
double MonsterManager::getMonsterExpMultiplyValue(std::int64_t level) {
    const double l = static_cast<double>(level);
    return l / 0.24 * std::pow(l - 1.0, 1.293) / 100.0 + 1.0;
}

// The field, dungeon, tower and raid forms.
UnitStatData MonsterManager::getMonsterStat(MonsterType monsterType, std::int64_t level) {
    // No further arguments here, so the row is looked up with None and -1 for the dungeon, tower
    // and raid values.
    return inMode(getMonsterStat, monsterType, level, {.gameMode = GameModeType::Field});
}

UnitStatData MonsterManager::getMiniBossStat(MonsterType monsterType, std::int64_t level) {
    return inMode(getMiniBossStat, monsterType, level, {.gameMode = GameModeType::Field});
}

UnitStatData MonsterManager::getBossStat(MonsterType monsterType, std::int64_t level) {
    return inMode(getBossStat, monsterType, level, {.gameMode = GameModeType::Field});
}

// The type of the third argument chooses the mode in the overloads from here on: a WorldType means
// a dungeon, an int a tower floor and a MonsterType a raid.
UnitStatData MonsterManager::getMonsterStat(MonsterType monsterType, std::int64_t level, WorldType dungeonWorldType, int dungeonIndex) {
    return inMode(getMonsterStat, monsterType, level,
                  {.gameMode = GameModeType::Dungeon, .dungeonWorldType = dungeonWorldType, .dungeonIndex = dungeonIndex});
}

UnitStatData MonsterManager::getMonsterStat(MonsterType monsterType, std::int64_t level, int chalangeTopFloor, int wave) {
    return inMode(getMonsterStat, monsterType, level, {.gameMode = GameModeType::ChalangeTop, .chalangeTopFloor = chalangeTopFloor, .wave = wave});
}

UnitStatData MonsterManager::getMonsterStat(MonsterType monsterType, std::int64_t level, MonsterType bossType, int clearCount) {
    return inMode(getMonsterStat, monsterType, level, {.gameMode = GameModeType::BossRaid, .bossType = bossType, .clearCount = clearCount});
}

UnitStatData MonsterManager::getMiniBossStat(MonsterType monsterType, std::int64_t level, WorldType dungeonWorldType, int dungeonIndex) {
    return inMode(getMiniBossStat, monsterType, level,
                  {.gameMode = GameModeType::Dungeon, .dungeonWorldType = dungeonWorldType, .dungeonIndex = dungeonIndex});
}

UnitStatData MonsterManager::getMiniBossStat(MonsterType monsterType, std::int64_t level, int chalangeTopFloor, int wave) {
    return inMode(getMiniBossStat, monsterType, level, {.gameMode = GameModeType::ChalangeTop, .chalangeTopFloor = chalangeTopFloor, .wave = wave});
}

UnitStatData MonsterManager::getMiniBossStat(MonsterType monsterType, std::int64_t level, MonsterType bossType, int clearCount) {
    return inMode(getMiniBossStat, monsterType, level, {.gameMode = GameModeType::BossRaid, .bossType = bossType, .clearCount = clearCount});
}

UnitStatData MonsterManager::getBossStat(MonsterType monsterType, std::int64_t level, WorldType dungeonWorldType, int dungeonIndex) {
    return inMode(getBossStat, monsterType, level,
                  {.gameMode = GameModeType::Dungeon, .dungeonWorldType = dungeonWorldType, .dungeonIndex = dungeonIndex});
}

UnitStatData MonsterManager::getBossStat(MonsterType monsterType, std::int64_t level, int chalangeTopFloor, int wave) {
    return inMode(getBossStat, monsterType, level, {.gameMode = GameModeType::ChalangeTop, .chalangeTopFloor = chalangeTopFloor, .wave = wave});
}

UnitStatData MonsterManager::getBossStat(MonsterType monsterType, std::int64_t level, MonsterType bossType, int clearCount) {
    return inMode(getBossStat, monsterType, level, {.gameMode = GameModeType::BossRaid, .bossType = bossType, .clearCount = clearCount});
}

namespace {

// The experience of a kind's base experience at a level: x 25 for a mini-boss, else x 105 for a boss.
double killExp(double baseExp, std::int64_t level, bool isMiniBoss, bool isBoss) {
    const double exp = baseExp * MonsterManager::getMonsterExpMultiplyValue(level);
    if (isMiniBoss) return exp * 25.0;
    return isBoss ? exp * 105.0 : exp;
}

}  // namespace

// extraExp is a percentage on top: 200 experience with 50 extra makes 300. An unknown kind gives
// 0.
double MonsterManager::getMonsterExp(MonsterType monsterType, std::int64_t level, double extraExp, bool isMiniBoss, bool isBoss) {
    const auto row = BalanceManager::getMonsterBaseData(monsterType);
    if (row == nullptr) return 0.0;
    const double exp = killExp(row->baseExp, level, isMiniBoss, isBoss);
    return exp + exp * extraExp / 100.0;
}

double MonsterManager::getMonsterExp(MonsterType monsterType, std::int64_t level, bool isMiniBoss, bool isBoss) {
    return getMonsterExp(monsterType, level, 0.0, isMiniBoss, isBoss);
}

// The row is chosen by the clear count as well, and no extra percentage is added.
double MonsterManager::getMonsterExpForBossRaid(MonsterType monsterType, std::int64_t level, int clearCount, bool isMiniBoss, bool isBoss) {
    const auto row = BalanceManager::getMonsterBaseData(monsterType, clearCount);
    return row == nullptr ? 0.0 : killExp(row->baseExp, level, isMiniBoss, isBoss);
}

// A character above the monster's level has the experience divided by 1 + 0.1 per level of
// difference, up to 20 levels. For 100 base experience, 5 levels above leaves about 66.7, and 20
// or more leaves 33.3.
double MonsterManager::getCalculatedExpForLevelPanalty(std::int64_t monsterLevel, std::int64_t characterLevel, double baseExp) {
    if (characterLevel <= monsterLevel) return baseExp;
    const float difference = std::clamp(static_cast<float>(characterLevel - monsterLevel), 1.0f, 20.0f);
    return baseExp / (static_cast<int>(difference) * 0.1 + 1.0);
}

// The base rises by 3 every 50 levels: 3 up to level 50, 6 from 51. Only the random form has the
// factor 2.1 and the gold event, so the plain form is not its average.
double MonsterManager::getMonsterDropGold(std::int64_t level, bool withRandom) {
    const double base = static_cast<double>((level - 1) / 50 + 1) * 3.0;
    if (!withRandom) return std::max(base, 3.0);
    // The floor of 3 applies before the factor 2.1: level 1 gives 6.3 to about 6.9, level 51 about
    // 11.3 to 13.9.
    double gold = std::max(base * static_cast<double>(engine::Random::range(0.9f, 1.1f)), 3.0) * 2.1;
    if (EventManager::isEventOn(EventManager::EventType::GoldEvent)) gold *= EventManager::getEventMultiply(EventManager::EventType::GoldEvent);
    return gold;
}

// The item type plays no part in the three extra chances, just the level: level 40 gives 20 here,
// 40 for a mini-boss and 60 for a boss.
double MonsterManager::getNormalMonsterItemDropExtraChance(const DropItemManagerTypes::DropItemDataType& /*dropItemType*/,
                                                           std::int64_t level) {
    return static_cast<double>(level) * 0.5;
}

double MonsterManager::getMiniBossItemDropExtraChance(const DropItemManagerTypes::DropItemDataType& /*dropItemType*/, std::int64_t level) {
    return static_cast<double>(level);
}

double MonsterManager::getBossItemDropExtraChance(const DropItemManagerTypes::DropItemDataType& /*dropItemType*/, std::int64_t level) {
    return static_cast<double>(level) * 1.5;
}

// A fixed list, apart from the arithmetic of getBossType: a new boss has to be added here too, or
// it gets grade C and getFieldTypeByMonsterSpawned searches for it among the normal kinds.
bool MonsterManager::isBossMonster(MonsterType monsterType) {
    switch (monsterType) {
        case MonsterType::KingMushroom:
        case MonsterType::SteelMammoth:
        case MonsterType::KingScorpion:
        case MonsterType::KingHermitCrab:
        case MonsterType::KingSlime: return true;
        default: return false;
    }
}

InventoryManagerTypes::Grade MonsterManager::getMonsterGrade(MonsterType monsterType) {
    return isBossMonster(monsterType) ? InventoryManagerTypes::Grade::A : InventoryManagerTypes::Grade::C;
}

// The field's number serves as the level. The upper end of the draw is excluded, so field 30 gives
// 29 to 31, and a boss there is always 31. The floor of 1 covers the lowest fields.
std::int64_t MonsterManager::getMonsterLevel(FieldManager::FieldType fieldType, bool isBoss) {
    const std::int64_t d = isBoss ? 1 : engine::Random::range(-1, 2);
    return std::max<std::int64_t>(static_cast<std::int64_t>(fieldType) + d, 1);
}

// Bosses start at quest index 75, mini-bosses at 51.
bool MonsterManager::isCanSpawnBoss() { return QuestManager::getMaxQuestIndex() > 74; }

bool MonsterManager::isCanSpawnMiniBoss() { return QuestManager::getMaxQuestIndex() > 50; }

// With no current character or no stats the extra chance counts as 0, which leaves the base chance
// of 0.2.
double MonsterManager::getMiniBossSpawnChance() {
    const CharacterManager* characters = CharacterManager::instance();
    const CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    const double chance = character != nullptr && character->currentStat != nullptr
                              ? character->currentStat->getValue(StatManager::StatType::MiniBossAppearChance)
                              : 0.0;
    return getMiniBossSpawnChance(chance);
}

// The extra chance is a percentage of the base and is not added to it: 50 gives 1.5 * 0.2 = 0.3.
double MonsterManager::getMiniBossSpawnChance(double extraAppearChance) { return (extraAppearChance / 100.0 + 1.0) * 0.2; }

MonsterManager::MonsterType MonsterManager::getBossType(FieldManager::FieldType fieldType) {
    const FieldType town = FieldManager::getClosestTown(fieldType);
    if (town == FieldType::None) return MonsterType::None;
    // Town 46 is the third world's: 46 / 23 * 11 + 10 = 32.
    return static_cast<MonsterType>(static_cast<int>(town) / kFieldsPerWorld * kKindsPerWorld + kNormalKindsPerWorld);
}

std::vector<MonsterManager::MonsterType> MonsterManager::getTotalMonsterList(FieldType fieldType, bool withBoss) {
    const FieldType town = FieldManager::getClosestTown(fieldType);
    if (town == FieldType::None) return {};
    // Town 23 starts at kind 11, so its list is 11 to 20, and 21 as well with the boss.
    const int first = static_cast<int>(town) / kFieldsPerWorld * kKindsPerWorld;
    std::vector<MonsterType> kinds;
    for (int n = 0; n < (withBoss ? kKindsPerWorld : kNormalKindsPerWorld); ++n) kinds.push_back(static_cast<MonsterType>(first + n));
    return kinds;
}

std::vector<MonsterManager::MonsterType> MonsterManager::getTotalMonsterList(WorldType worldType) {
    return getTotalMonsterList(FieldManager::calculateWorldTypeToFieldTown(worldType), true);
}

// Offsets from the town pair up along the ten normal kinds, and each field gets its own kind and
// the next one. A town is not refused: its offset 0 yields the first two kinds, so callers that
// want a hunting field have to check isTown themselves.
std::vector<MonsterManager::MonsterType> MonsterManager::getMonsterTypeListByField(FieldManager::FieldType fieldType) {
    const std::vector<MonsterType> kinds = getTotalMonsterList(fieldType, false);
    if (kinds.empty()) return {};
    const int k = static_cast<int>(fieldType) - static_cast<int>(FieldManager::getClosestTown(fieldType));
    // The last field of a world, at offset 22, holds all ten kinds.
    if (k > 21) return kinds;
    const int count = static_cast<int>(kinds.size());
    // Offsets 0 to 3 give 0, 4 and 5 give 1, and 20 and 21 give 9. For 9 there is no next kind, so
    // the list has one entry.
    const int i = std::clamp((k - 2) / 2, 0, count - 1);
    std::vector<MonsterType> list{kinds[i]};
    const MonsterType next = kinds[std::min(i + 1, count - 1)];
    if (next != kinds[i]) list.push_back(next);
    return list;
}

MonsterManager::MonsterType MonsterManager::getRandomMonsterType(FieldType fieldType) {
    const std::vector<MonsterType> kinds = getMonsterTypeListByField(fieldType);
    if (kinds.empty()) {
        // Only a number inside the enum is looked up by name; others are logged as plain numbers.
        const bool inTable = static_cast<int>(fieldType) >= 0 && fieldType < FieldType::Length;
        DebugManager::LogError("No monster kind lives on the field " + (inTable ? std::string(record::enumName(fieldType))
                                                                                 : std::to_string(static_cast<int>(fieldType)) + " (no field of the table)"));
        return MonsterType::None;
    }
    return kinds[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(kinds.size())))];
}

namespace {

int fieldDistance(FieldManagerTypes::FieldType a, int b) { return std::abs(static_cast<int>(a) - b); }

}  // namespace

// Of the target world's fields that are no town and have monsters, takes the one nearest by
// number. Coming from below gives the world's first such field, from above its last. If there is
// none, the current field is returned.
MonsterManager::FieldType MonsterManager::getBestClosestHuntField(WorldType targetWorld, FieldType currentField) {
    const FieldType town = FieldManager::calculateWorldTypeToFieldTown(targetWorld);
    if (town == FieldType::None) return currentField;
    FieldType best = currentField;
    int bestDistance = std::numeric_limits<int>::max();
    for (int f = static_cast<int>(town); f < static_cast<int>(FieldType::Length); ++f) {
        const auto field = static_cast<FieldType>(f);
        if (FieldManager::isTown(field) || FieldManager::getClosestTown(field) != town || getMonsterTypeListByField(field).empty()) continue;
        // The strict comparison keeps the lower field on a tie.
        if (fieldDistance(currentField, f) < bestDistance) {
            best = field;
            bestDistance = fieldDistance(currentField, f);
        }
    }
    return best;
}

MonsterManager::FieldType MonsterManager::getFieldTypeByMonsterSpawned(FieldType currentField, MonsterType monsterType) {
    // Bosses are missing from the field lists searched below, so they go by world: kind 21 / 11 =
    // world 1.
    if (isBossMonster(monsterType))
        return getBestClosestHuntField(static_cast<WorldType>(static_cast<int>(monsterType) / kKindsPerWorld), currentField);
    // Collects the kind's first unbroken run of fields and stops there. Kind 3 of a world has
    // offsets 6 to 9; the field at offset 22, which holds every normal kind, is then not
    // considered.
    std::vector<int> fields;
    for (int f = 0; f < static_cast<int>(FieldType::Length); ++f) {
        const auto kinds = getMonsterTypeListByField(static_cast<FieldType>(f));
        if (std::find(kinds.begin(), kinds.end(), monsterType) != kinds.end())
            fields.push_back(f);
        else if (!fields.empty())
            break;
    }
    if (fields.empty()) {
        DebugManager::LogError("Error");
        return FieldType::None;
    }
    int best = fields.front();
    for (const int f : fields)
        if (fieldDistance(currentField, f) < fieldDistance(currentField, best)) best = f;
    const auto field = static_cast<FieldType>(best);
    // A town can win because its list has the first two kinds; the field after it has the same
    // two, so the step keeps the kind.
    return FieldManager::isTown(field) ? static_cast<FieldType>(best + 1) : field;
}

std::string MonsterManager::getMonsterName(MonsterType monsterType) {
    // The text keys count from 1: kind 0 is "MONSTER_NAME_1".
    return I18NManager::Get("MONSTER_NAME_" + std::to_string(static_cast<int>(monsterType) + 1));
}

engine::Vector2 MonsterManager::getMonsterThumbnailUIPosition(MonsterType /*monsterType*/) { return {0.0f, -1.2f}; }

engine::Vector3 MonsterManager::getMonsterThumbnailUIScale(MonsterType monsterType) {
    return monsterType == MonsterType::KingMushroom ? engine::Vector3{1.0f, 1.0f, 1.0f} : engine::Vector3{1.1f, 1.1f, 1.1f};
}
