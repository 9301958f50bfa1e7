// The simulated players' places: re-placement on the fields and the walk between them.
#include "characters/ai_manager.h"

void AIManager::refreshAICharacter(const CharacterDataRef& /*record*/, bool /*isCalledFromFieldChanged*/) {
    // Stand-in: does nothing yet.
}

void AIManager::refreshAICharacter(bool /*isCalledFromFieldChanged*/) {
    // Stand-in: does nothing yet.
}

void AIManager::refreshAITimeData() {
    // Stand-in: does nothing yet.
}

void AIManager::updateTravel() {
    // Stand-in: does nothing yet.
}
