#pragma once

#include "core/manager_singleton.h"

// The pets that follow characters and the wild pets of the fields.
class PetManager : public ManagerSingleton<PetManager> {
    VELOR_CLASS(PetManager)
public:
    // The highest pet level.
    static inline int petMaxLevel = 200;

    // Called by name from the game life cycle, never through the chains.
    void addManagerAction() override {}
    // Removes the pets and wild pets, then spawns every playing character's pet.
    void startGame() override {}
    // Removes the pets and wild pets.
    void endGame() override {}
};
