#pragma once

#include <algorithm>
#include <vector>

#include "core/manager_singleton.h"
#include "core/object_pool.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "monsters/pet_object.h"
#include "units/unit_stat_data.h"

// The pets that follow characters and the wild pets of the fields.
class PetManager : public ManagerSingleton<PetManager> {
    VELOR_CLASS(PetManager)
public:
    // The highest pet level.
    static inline int petMaxLevel = 200;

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
