#pragma once

#include "monsters/pet_manager.h"

namespace test {

// A pet manager whose field-pet tap test takes no tap and counts the taps that reach it.
class CountingPetManager : public PetManager {
    VELOR_CLASS(CountingPetManager)
public:
    void fieldPetTouchUpdate(bool& isTouched) override {
        ++calls;
        isTouched = false;
    }
    int calls = 0;
};

}  // namespace test
