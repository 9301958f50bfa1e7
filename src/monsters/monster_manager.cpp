#include "monsters/monster_manager.h"

#include <algorithm>

#include "engine/util/random.h"

namespace {

constexpr int kFieldsPerWorld = 23;
constexpr int kKindsPerWorld = 11;
constexpr int kNormalKindsPerWorld = 10;

}  // namespace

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
