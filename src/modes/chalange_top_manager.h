#pragma once

#include "core/singleton.h"

// The challenge tower. Stand-in: the tower itself comes with the game modes.
class ChalangeTopManager : public Singleton<ChalangeTopManager> {
    VELOR_CLASS(ChalangeTopManager)
public:
    // A tower floor is being played.
    static inline bool isPlayingChalangeTop = false;

    // Ends the running floor once: the playing flag drops at once, the end steps follow 1 second
    // later; isClear false leaves without clearing. Nothing when no floor runs.
    static void chalangeTopClear(bool isClear);

    // The end steps and the result window, 1 second after chalangeTopClear. Stand-in: does nothing yet.
    virtual void chalangeTopEnd(bool /*isClear*/) {}
};
