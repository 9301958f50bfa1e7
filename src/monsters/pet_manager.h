#pragma once

#include <algorithm>
#include <vector>

#include "core/manager_singleton.h"
#include "core/object_pool.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "monsters/monster_manager_types.h"
#include "monsters/pet_object.h"
#include "units/unit_stat_data.h"

class MonsterObject;

// The pets that follow characters and the wild pets of the fields.
class PetManager : public ManagerSingleton<PetManager> {
    VELOR_CLASS(PetManager)
public:
    // The highest pet level.
    static inline int petMaxLevel = 200;
    // The percent chance that the player's kill of a normal monster brings a wild pet.
    static inline double fieldPetAppearChange = 0.5;

    // Stand-ins until the pets come (issue 69): each records its call; the record's equipped pet
    // is its pet list's entry of equippedPetType, a kill gives no pet experience and no wild pet
    // springs out.
    // A wild pet of the kind at the monster, when its own conditions allow one.
    static void spawnFieldPet(MonsterManagerTypes::MonsterType monsterType, MonsterObject* monster);
    // The record's equipped pet, or null.
    static std::shared_ptr<DataManager::PetData> getCurrentEquippedPetData(const DataManager::CharacterData& targetCharacterData);
    // The experience a kill of the monster gives the pet.
    static double getPetExp(const DataManager::PetData& petData, const MonsterObject& monster);
    static void increasePetExp(DataManager::PetData& petData, double value);

    // The pets following the playing characters.
    std::vector<engine::Ref<PetObject>> totalPetObjectList;

    // The stats the record's equipped pet gives its character. Stand-in: empty yet (comes with the
    // pet stats, issue 69).
    static UnitStatData getApplicableStat(const DataManager::CharacterData& targetCharacterData);

    // De-initialises the pet, gives it back to its pool and, unless ignoreRemove, drops it from the
    // playing pets. Stand-in: its path finding is not stopped first yet (comes with path finding).
    virtual void clearPet(PetObject* petObject, bool ignoreRemove) {
        if (petObject == nullptr) return;
        petObject->deInit();
        ObjectPool::Recycle(petObject);
        if (!ignoreRemove) {
            auto& list = totalPetObjectList;
            list.erase(std::remove_if(list.begin(), list.end(), [petObject](const auto& pet) { return pet.get() == petObject; }),
                       list.end());
        }
    }

    // The field pets' tap test of this frame: isTouched is set when a pet took the tap. Stand-in: no
    // pet takes a tap yet (comes with the pets on the field), so isTouched is cleared.
    virtual void fieldPetTouchUpdate(bool& isTouched) { isTouched = false; }

    // Called by name from the game life cycle, never through the chains.
    void addManagerAction() override {}
    // Removes the pets and wild pets, then spawns every playing character's pet.
    // Stand-in: does nothing yet (comes with the pets).
    void startGame() override {}
    // Removes the pets and wild pets. Stand-in: does nothing yet (comes with the pets).
    void endGame() override {}
};
