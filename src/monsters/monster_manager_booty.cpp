/*
 * Links monster kinds and their booty items purely through enum names, so no table needs upkeep;
 * the reverse lookups rerun the forward one on successive kinds until it matches.
 */
#include "monsters/monster_manager.h"

#include <string>

#include "core/record/enum_names.h"
#include "core/util/util_serialize.h"

namespace {

// The last value getMonsterTypeByBooty asks, well past the kinds.
constexpr int kBootyScanLast = 130;

}  // namespace

bool MonsterManager::isMonsterBooty(EtcItemType etcItemType) {
    // The text may stand anywhere in the name, not just at its start.
    return record::enumName(etcItemType).find("Booty_") != std::string_view::npos;
}

MonsterManager::EtcItemType MonsterManager::getMonsterBooty(MonsterType monsterType) {
    const std::string_view name = record::enumName(monsterType);
    if (name.empty()) return EtcItemType::None;
    // A kind named KingSlime looks up "Booty_KingSlime"; renaming either enumerator alone breaks
    // the pair, and the lookup then falls back to None.
    return Util::ToEnum("Booty_" + std::string(name), EtcItemType::None);
}

MonsterManager::MonsterType MonsterManager::getMonsterTypeFromBooty(EtcItemType booty) {
    // Ascending order makes the lowest matching kind win.
    for (int kind = 0; kind < static_cast<int>(MonsterType::Length); ++kind)
        if (getMonsterBooty(static_cast<MonsterType>(kind)) == booty) return static_cast<MonsterType>(kind);
    return MonsterType::None;
}

MonsterManager::MonsterType MonsterManager::getMonsterTypeByBooty(EtcItemType booty) {
    // Values past the kinds have no booty (None), which must not match None itself.
    if (booty == EtcItemType::None) return MonsterType::None;
    for (int value = 0; value <= kBootyScanLast; ++value)
        if (getMonsterBooty(static_cast<MonsterType>(value)) == booty) return static_cast<MonsterType>(value);
    return MonsterType::None;
}
