#include "modes/quest_manager.h"

std::shared_ptr<DataManager::QuestData> QuestManager::getCurrentQuestData(const DataManager::CharacterData& record) {
    return record.questData;
}

std::shared_ptr<const BalanceManager::QuestData> QuestManager::getCurrentQuestBalanceData(
    const DataManager::CharacterData& /*record*/) {
    return nullptr;
}
