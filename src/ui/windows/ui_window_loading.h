#pragma once

#include "ui/hud/stand_in_window.h"

// The busy overlay shown while a server call runs. Stand-in: it only opens and closes (its dots, its
// tap-to-close after a while and its expiry come with the start-up windows).
class UIWindowLoading : public StandInWindow<UIWindowLoading> {
    VELOR_CLASS(UIWindowLoading)
public:
    UIWindowLoading() {
        isCanCloseESC = false;
        isPopupUI = false;
    }
    // Shows the overlay.
    virtual void openLoadingUI() { open(); }
};
