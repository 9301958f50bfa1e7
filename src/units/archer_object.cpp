#include "units/archer_object.h"

void ArcherObject::attackEvent() {
    CharacterObject::attackEvent();
    // The archer's arrow at attackTargetMonster goes here.
}
