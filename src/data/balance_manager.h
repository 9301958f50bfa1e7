#pragma once

#include <cstdint>

#include "core/singleton.h"
#include "world/field_manager.h"

// The balance tables. Only the quest row the game life cycle reads is declared so far.
class BalanceManager : public Singleton<BalanceManager> {
    VELOR_CLASS(BalanceManager)
public:
    // One main-quest row.
    struct QuestData {
        // A QuestManager::QuestType value.
        std::int32_t questType = -1;
        std::int64_t questRequireLevel = 0;
        FieldManager::FieldType targetFieldType = FieldManager::FieldType::None;
    };
};
