#pragma once

#include "monsters/monster_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The pop-up of a newly obtained pet.
class UIWindowObtainPet : public StandInWindow<UIWindowObtainPet> {
    VELOR_CLASS(UIWindowObtainPet)
public:
    MonsterManagerTypes::MonsterType currentPetType = MonsterManagerTypes::MonsterType::None;

    // Opens the pop-up for the kind. Stand-in: keeps the kind and opens (the contents come with the
    // window).
    virtual void openObtainPetUI(MonsterManagerTypes::MonsterType petType) {
        currentPetType = petType;
        open();
    }
};
