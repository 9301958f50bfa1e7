#include "modes/soul_stone_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/stand_in_call_log.h"
#include "data/balance_manager.h"
#include "data/save_records.h"

SoulStoneManager::SoulStoneType SoulStoneManager::getMonsterSoulStoneType(MonsterManagerTypes::MonsterType monsterType) {
    const std::string_view monsterName = record::enumName(monsterType);
    if (monsterName.empty()) return SoulStoneType::None;
    return record::enumFromName<SoulStoneType>("SoulStone_" + std::string(monsterName)).value_or(SoulStoneType::None);
}

std::int64_t SoulStoneManager::getSoulStoneLevel(SoulStoneType soulStoneType,
                                                 const DataManager::CharacterData& targetCharacterData) {
    const auto& levels = targetCharacterData.soulStoneData;
    if (levels == nullptr) return 0;
    const auto it = levels->find(soulStoneType);
    return it == levels->end() ? 0 : it->second;
}

std::int64_t SoulStoneManager::getSoulStoneMaxLevel(SoulStoneType soulStoneType) {
    if (!BalanceManager::isLoaded) return 0;
    const auto row = BalanceManager::getSoulStoneStatData(soulStoneType);
    return row != nullptr ? std::max<std::int64_t>(row->maxLevel, 0) : 0;
}

void SoulStoneManager::increaseSoulStoneLevel(DataManager::CharacterData& targetCharacterData, SoulStoneType soulStoneType,
                                              std::int64_t amount) {
    if (soulStoneType == SoulStoneType::None || amount < 1) return;
    const std::int64_t maxLevel = getSoulStoneMaxLevel(soulStoneType);
    if (maxLevel < 1) return;
    auto& levels = targetCharacterData.soulStoneData;
    if (levels == nullptr) levels = std::make_shared<record::OrderedMap<SoulStoneType, std::int64_t>>();
    std::int64_t& level = (*levels)[soulStoneType];
    // The amount is at least 1, so level + amount only overflows past the cap.
    level = level >= maxLevel || amount >= maxLevel - level ? std::max(level, maxLevel) : level + amount;
}

double SoulStoneManager::getSoulStoneStatValue(SoulStoneType soulStoneType, std::int64_t level) {
    StandInCallLog::record("SoulStoneManager::getSoulStoneStatValue", soulStoneType, level);
    return 0.0;
}

void SoulStoneManager::tryReinforcement(DataManager::CharacterData& targetCharacterData, SoulStoneType soulStoneType, bool isProtect,
                                        bool& isSoulStoneSuccess, const std::function<void(bool)>& endAction) {
    StandInCallLog::record("SoulStoneManager::tryReinforcement", targetCharacterData.characterName, soulStoneType, isProtect);
    isSoulStoneSuccess = false;
    if (endAction) endAction(false);
}
