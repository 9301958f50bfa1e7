#pragma once

#include "core/manager_singleton.h"
#include "modes/fever_manager_types.h"

// Fever time: the gauge and the fever kinds. Stand-in: the gauge display and the Fatman stomp do
// nothing yet, the gauge only counts, and a fever's end only forgets its kind (comes with fever time).
class FeverManager : public ManagerSingleton<FeverManager> {
    VELOR_CLASS(FeverManager)
public:
    using FeverType = FeverManagerTypes::FeverType;

    // The gauge value.
    int currentFeverValue = 0;

    // The fever running now, None when none runs.
    static inline FeverType currentPlayingFeverType = FeverType::None;

    // The kind is the fever running now.
    static bool isPlayingFever(FeverType feverType);
    // The kind's strength from the balance tables (mostly a percentage), 0 without a row.
    static double getFeverValue(FeverType feverType);

    // A kill of the player's own: adds to the gauge (at most the int maximum), nothing while a fever
    // runs. Stand-in: neither redraws the gauge nor starts a fever yet (comes with fever time).
    virtual void increaseFever(int value);

    // Shows the fever gauge.
    void startGame() override { displayFeverGauge(); }
    // Shows the gauge with the current value. Stand-in: does nothing yet (comes with fever time).
    virtual void displayFeverGauge() {}
    // Ends a running fever: hides its background, stops its routine and refreshes the gauge, the
    // current character's stats and the HUD. Stand-in: only forgets the fever kind yet (comes with
    // fever time).
    virtual void feverEndEvent() { currentPlayingFeverType = FeverType::None; }
    // The landing of the player's character: the Fatman fever's stomp; nothing otherwise.
    // Stand-in: does nothing yet (comes with fever time).
    virtual void fatManEvent() {}
};
