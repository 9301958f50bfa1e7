#include "modes/quest_manager.h"

#include <algorithm>
#include <limits>

std::shared_ptr<DataManager::QuestData> QuestManager::getCurrentQuestData(const DataManager::CharacterData& record) {
    return record.questData;
}

std::shared_ptr<const BalanceManager::QuestData> QuestManager::getCurrentQuestBalanceData(
    const DataManager::CharacterData& /*record*/) {
    return nullptr;
}

int QuestManager::getMaxQuestIndex() {
    int best = std::numeric_limits<int>::min();
    if (const auto& data = DataManager::currentGameData; data && data->characterDataList)
        for (const auto& [key, character] : *data->characterDataList)
            if (character != nullptr && character->questData != nullptr) best = std::max(best, character->questData->currentQuestIndex);
    return best;
}
