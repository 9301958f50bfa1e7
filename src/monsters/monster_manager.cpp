#include "monsters/monster_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "units/unit_manager.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

constexpr int kFieldsPerWorld = 23;
constexpr int kKindsPerWorld = 11;
constexpr int kNormalKindsPerWorld = 10;

}  // namespace

UnitStatData MonsterManager::getMonsterStat(MonsterType monsterType, std::int64_t level) {
    return getMonsterStat(monsterType, level, GameManager::GameModeType::Field, WorldManager::WorldType::None, -1, -1, -1,
                          MonsterType::None, -1);
}

UnitStatData MonsterManager::getMonsterStat(MonsterType monsterType, std::int64_t level, GameManager::GameModeType gameMode,
                                            WorldManager::WorldType dungeonWorldType, int dungeonIndex, int chalangeTopFloor,
                                            int wave, MonsterType bossType, int clearCount) {
    using Stat = StatManager::StatType;
    const auto row = BalanceManager::getMonsterBaseData(monsterType, gameMode, dungeonWorldType, dungeonIndex, chalangeTopFloor,
                                                        wave, bossType, clearCount);
    if (row == nullptr || row->statData == nullptr) return {};
    UnitManager::StatData stat(*row->statData);
    const double baseArmor = stat.getValue(Stat::PhysicalArmor);
    const double l = static_cast<double>(level);
    const auto scale = [&stat](Stat type, double factor) { stat.setValue(type, stat.getValue(type) * factor); };
    const double damage = 1.0 + (l - 1.0) * (l / 310.0 + 0.07);
    scale(Stat::PhysicalDamage, damage);
    scale(Stat::MagicalDamage, damage);
    scale(Stat::BaseHp, (l / 0.48 * std::pow(l - 1.0, 1.42) / 100.0 + 1.0) * ((l / 0.7 + 1.0) * baseArmor * 0.1 + 100.0) / 100.0);
    for (const Stat type : {Stat::Mana, Stat::HpHeal, Stat::ManaHeal}) scale(type, l / 0.2 + 1.0);
    const double armor = static_cast<double>(level / 33 + 1);
    scale(Stat::PhysicalArmor, armor);
    scale(Stat::MagicalArmor, armor);
    stat.setValue(Stat::ArmorPenetration, 100.0 - 100.0 * 100.0 / (5.2 * l + 100.0));
    return stat;
}

namespace {

void scaleStats(UnitStatData& stat, std::initializer_list<std::pair<StatManager::StatType, double>> factors) {
    for (const auto& [type, factor] : factors) stat.setValue(type, stat.getValue(type) * factor);
}

}  // namespace

UnitStatData MonsterManager::getMiniBossStat(MonsterType monsterType, std::int64_t level) {
    using Stat = StatManager::StatType;
    UnitStatData stat = getMonsterStat(monsterType, level);
    scaleStats(stat, {{Stat::BaseHp, 30.0}, {Stat::PhysicalDamage, 1.15}, {Stat::MagicalDamage, 1.15}, {Stat::PhysicalArmor, 2.3},
                      {Stat::MagicalArmor, 2.3}, {Stat::HpHeal, 7.0}, {Stat::ManaHeal, 7.0}});
    return stat;
}

UnitStatData MonsterManager::getBossStat(MonsterType monsterType, std::int64_t level) {
    return getBossStat(monsterType, level, GameManager::GameModeType::Field, WorldManager::WorldType::None, -1, -1, -1,
                       MonsterType::None, -1);
}

UnitStatData MonsterManager::getBossStat(MonsterType monsterType, std::int64_t level, GameManager::GameModeType gameMode,
                                         WorldManager::WorldType dungeonWorldType, int dungeonIndex, int chalangeTopFloor, int wave,
                                         MonsterType bossType, int clearCount) {
    using Stat = StatManager::StatType;
    UnitStatData stat =
        getMonsterStat(monsterType, level, gameMode, dungeonWorldType, dungeonIndex, chalangeTopFloor, wave, bossType, clearCount);
    const bool lighter = gameMode != GameManager::GameModeType::BossRaid &&
                         (monsterType == MonsterType::SteelMammoth || monsterType == MonsterType::KingScorpion ||
                          monsterType == MonsterType::KingHermitCrab);
    scaleStats(stat, {{Stat::BaseHp, 70.0}, {Stat::PhysicalDamage, lighter ? 2.3 : 4.7}, {Stat::MagicalDamage, 4.3},
                      {Stat::PhysicalArmor, 4.0}, {Stat::MagicalArmor, 4.0}, {Stat::HpHeal, 15.0}, {Stat::ManaHeal, 15.0}});
    return stat;
}

double MonsterManager::getMonsterExpMultiplyValue(std::int64_t level) {
    const double l = static_cast<double>(level);
    return l / 0.24 * std::pow(l - 1.0, 1.293) / 100.0 + 1.0;
}

double MonsterManager::getMonsterExp(MonsterType monsterType, std::int64_t level, double extraExp, bool isMiniBoss, bool isBoss) {
    const auto row = BalanceManager::getMonsterBaseData(monsterType);
    if (row == nullptr) return 0.0;
    double exp = row->baseExp * getMonsterExpMultiplyValue(level);
    if (isMiniBoss)
        exp *= 25.0;
    else if (isBoss)
        exp *= 105.0;
    return exp + exp * extraExp / 100.0;
}

double MonsterManager::getCalculatedExpForLevelPanalty(std::int64_t monsterLevel, std::int64_t characterLevel, double baseExp) {
    if (characterLevel <= monsterLevel) return baseExp;
    const float difference = std::clamp(static_cast<float>(characterLevel - monsterLevel), 1.0f, 20.0f);
    return baseExp / (static_cast<int>(difference) * 0.1 + 1.0);
}

double MonsterManager::getMonsterDropGold(std::int64_t level, bool withRandom) {
    const double base = static_cast<double>((level - 1) / 50 + 1) * 3.0;
    if (!withRandom) return std::max(base, 3.0);
    return std::max(base * static_cast<double>(engine::Random::range(0.9f, 1.1f)), 3.0) * 2.1;
}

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

std::int64_t MonsterManager::getMonsterLevel(FieldManager::FieldType fieldType, bool isBoss) {
    const std::int64_t d = isBoss ? 1 : engine::Random::range(-1, 2);
    return std::max<std::int64_t>(static_cast<std::int64_t>(fieldType) + d, 1);
}

MonsterManager::MonsterType MonsterManager::getBossType(FieldManager::FieldType fieldType) {
    const int value = static_cast<int>(fieldType);
    if (value < 0 || value >= static_cast<int>(FieldManager::FieldType::Length)) return MonsterType::None;
    return static_cast<MonsterType>(value / kFieldsPerWorld * kKindsPerWorld + kNormalKindsPerWorld);
}

std::vector<MonsterManager::MonsterType> MonsterManager::getMonsterTypeListByField(FieldManager::FieldType fieldType) {
    const int value = static_cast<int>(fieldType);
    if (value < 0 || value >= static_cast<int>(FieldManager::FieldType::Length)) return {};
    const int world = value / kFieldsPerWorld;
    const int k = value % kFieldsPerWorld;
    std::vector<MonsterType> kinds;
    for (int n = 0; n < kNormalKindsPerWorld; ++n) kinds.push_back(static_cast<MonsterType>(world * kKindsPerWorld + n));
    if (k == 22) return kinds;
    const int count = static_cast<int>(kinds.size());
    const int i = std::clamp((k - 2) / 2, 0, count - 1);
    std::vector<MonsterType> list{kinds[i]};
    const MonsterType next = kinds[std::min(i + 1, count - 1)];
    if (next != kinds[i]) list.push_back(next);
    return list;
}

bool MonsterManager::isCastingBossRaidSkill(const MonsterObject* /*caster*/, BossRaidSkillType /*skillType*/) {
    return false;
}
