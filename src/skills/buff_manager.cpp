#include "skills/buff_manager.h"

#include <algorithm>

#include "core/stand_in_call_log.h"
#include "engine/core/static_reset.h"
#include "units/character_object.h"

std::map<std::shared_ptr<DataManager::CharacterData>, std::vector<std::shared_ptr<BuffManager::BuffData>>>
    BuffManager::m_totalBuffDataList;

namespace {

const bool buffReset = engine::StaticReset::add([] { BuffManager::m_totalBuffDataList.clear(); });

}  // namespace

std::shared_ptr<BuffManager::BuffData> BuffManager::getBuffData(const CharacterObject* targetCharacter, BuffType buffType) {
    (void)buffReset;
    if (targetCharacter == nullptr) return nullptr;
    const auto it = m_totalBuffDataList.find(targetCharacter->currentCharacterData);
    if (it == m_totalBuffDataList.end()) return nullptr;
    for (const auto& buff : it->second)
        if (buff != nullptr && buff->buffType == buffType) return buff;
    return nullptr;
}

bool BuffManager::isSpecialBuffOn(BuffType buffType) {
    StandInCallLog::record("BuffManager::isSpecialBuffOn", buffType);
    return false;
}

UnitStatData BuffManager::getSpecialBuffStat(BuffType buffType) {
    StandInCallLog::record("BuffManager::getSpecialBuffStat", buffType);
    return {};
}

void BuffManager::clearBuff(const CharacterObject* targetCharacter, BuffType buffType) {
    if (targetCharacter == nullptr) return;
    const auto it = m_totalBuffDataList.find(targetCharacter->currentCharacterData);
    if (it == m_totalBuffDataList.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& buff) { return buff == nullptr || buff->buffType == buffType; }),
               list.end());
    if (list.empty()) m_totalBuffDataList.erase(it);
}

// Stand-in: the buff bar fills it.
void BuffManager::refreshBuffSlot() {}
