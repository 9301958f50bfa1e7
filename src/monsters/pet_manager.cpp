#include "monsters/pet_manager.h"

#include "core/stand_in_call_log.h"
#include "data/save_records.h"

UnitStatData PetManager::getApplicableStat(const DataManager::CharacterData& targetCharacterData) {
    StandInCallLog::record("PetManager::getApplicableStat", targetCharacterData.characterName);
    return {};
}
