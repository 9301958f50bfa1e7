// Where a simulated player wants to be.
#include "characters/ai_manager.h"

#include "core/game_manager.h"
#include "data/save_records.h"
#include "world/field_manager.h"

bool AIManager::isSameField(const DataManager::CharacterData& record) {
    return GameManager::currentGameMode == GameManager::GameModeType::Field && record.currentFieldType == FieldManager::currentFieldType();
}

FieldManagerTypes::FieldType AIManager::getCalculatedTargetAIFeild(const CharacterDataRef& /*record*/, bool& isForceMove) {
    // Stand-in: always stays (the rules come next).
    isForceMove = false;
    return FieldManagerTypes::FieldType::None;
}
