#include "modes/soul_stone_manager.h"

#include <string>
#include <string_view>

#include "core/stand_in_call_log.h"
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
