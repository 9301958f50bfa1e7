#include "units/wizard_object.h"

void WizardObject::attackEvent() {
    CharacterObject::attackEvent();
    // The wizard's explosion goes here.
}
