#pragma once

#include "core/pooled_ref.h"
#include "monsters/monster_manager_types.h"
#include "ui/hud/stand_in_window.h"

class FieldPetObject;

// The pet-catch window: it shows one wild pet, whose life stands still while it shows, and its try
// button makes one catch try. Stand-in: no contents yet (they come with the window).
class UIWindowPetCatch : public StandInWindow<UIWindowPetCatch> {
    VELOR_CLASS(UIWindowPetCatch)
public:
    // The wild pet shown; reads null once it went back to its pool.
    PooledRef<FieldPetObject> currentFieldPetObject;
    MonsterManagerTypes::MonsterType currentPetType = MonsterManagerTypes::MonsterType::None;

    UIWindowPetCatch() { isPopupUI = false; }

    // Opens the window for the wild pet and gives it its whole life time again.
    virtual void openPetCatchUI(MonsterManagerTypes::MonsterType petType, FieldPetObject* fieldPetObject);
    // The try button: one catch try for the current character; nothing once the wild pet is gone.
    // The window closes when the wild pet leaves the field.
    virtual void OnClickTryCatch();
};
