#pragma once

#include "core/stand_in_call_log.h"
#include "monsters/monster_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The pet window: the owned pets, feeding pet stones, re-rolling stats, renaming and equipping.
class UIWindowPet : public StandInWindow<UIWindowPet> {
    VELOR_CLASS(UIWindowPet)
public:
    // The pet the window opened on, None for the participating pet.
    MonsterManagerTypes::MonsterType m_initialPetType = MonsterManagerTypes::MonsterType::None;

    // Opens the window on a pet (None: the participating pet). Stand-in: keeps the pet, records the
    // call and opens without the pets (comes with the pet window).
    virtual void openPetUI(MonsterManagerTypes::MonsterType initialPetType) {
        StandInCallLog::record("UIWindowPet::openPetUI", initialPetType);
        m_initialPetType = initialPetType;
        open();
    }
    // Redraws the pets. Stand-in: does nothing yet (comes with the window).
    virtual void refreshUI() {}
};
