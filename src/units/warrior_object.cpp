#include "units/warrior_object.h"

void WarriorObject::attackEvent() {
    CharacterObject::attackEvent();
    // The warrior's hit on attackTargetMonster goes here.
}
