#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"

// Fever time: the gauge and the fever kinds.
class FeverManager : public ManagerSingleton<FeverManager> {
    VELOR_CLASS(FeverManager)
public:
    enum class FeverType : std::int32_t {
        None = -1, NormalFever, TreasureExploerer, Exploerer, Sweep, PersistentLife, Fatman, Taunt, SuperSonic,
        FireBlindly, Length,
    };

    // The gauge value.
    int currentFeverValue = 0;

    // Shows the fever gauge.
    void startGame() override {}
    // Ends a running fever.
    virtual void feverEndEvent() {}
};

VELOR_ENUM(FeverManager::FeverType, "FeverManager+FeverType",
           None, NormalFever, TreasureExploerer, Exploerer, Sweep, PersistentLife, Fatman, Taunt, SuperSonic,
           FireBlindly, Length);
