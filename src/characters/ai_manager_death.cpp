// A simulated player's death and the player's call.
#include "characters/ai_manager.h"

void AIManager::dieAction(const DataManager::CharacterData& /*characterData*/, GameManagerTypes::GameModeType /*gameMode*/) {
    // Stand-in: does nothing yet.
}

void AIManager::callAICharacter(const CharacterDataRef& /*targetCharacterData*/, const CharacterDataRef& /*targetlAIData*/,
                                bool /*isRefresh*/) {
    // Stand-in: does nothing yet.
}
