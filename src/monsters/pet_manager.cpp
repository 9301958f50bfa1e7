#include "monsters/pet_manager.h"

#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "monsters/monster_object.h"

UnitStatData PetManager::getApplicableStat(const DataManager::CharacterData& targetCharacterData) {
    StandInCallLog::record("PetManager::getApplicableStat", targetCharacterData.characterName);
    return {};
}

void PetManager::spawnFieldPet(MonsterManagerTypes::MonsterType monsterType, MonsterObject* /*monster*/) {
    StandInCallLog::record("PetManager::spawnFieldPet", monsterType);
}

std::shared_ptr<DataManager::PetData> PetManager::getCurrentEquippedPetData(const DataManager::CharacterData& targetCharacterData) {
    StandInCallLog::record("PetManager::getCurrentEquippedPetData", targetCharacterData.characterName);
    if (targetCharacterData.equippedPetType == MonsterManagerTypes::MonsterType::None || targetCharacterData.petDataList == nullptr) return nullptr;
    for (const auto& pet : *targetCharacterData.petDataList)
        if (pet != nullptr && pet->petType == targetCharacterData.equippedPetType) return pet;
    return nullptr;
}

double PetManager::getPetExp(const DataManager::PetData& petData, const MonsterObject& monster) {
    StandInCallLog::record("PetManager::getPetExp", petData.petType, monster.currentMonsterType);
    return 0.0;
}

void PetManager::increasePetExp(DataManager::PetData& petData, double value) {
    StandInCallLog::record("PetManager::increasePetExp", petData.petType, value);
}
