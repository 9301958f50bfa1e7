#pragma once

#include "core/manager_singleton.h"

// Fever time: the gauge and the fever kinds.
class FeverManager : public ManagerSingleton<FeverManager> {
    VELOR_CLASS(FeverManager)
public:
    // The gauge value.
    int currentFeverValue = 0;

    // Shows the fever gauge.
    void startGame() override {}
    // Ends a running fever.
    virtual void feverEndEvent() {}
};
