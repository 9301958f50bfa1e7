#pragma once

#include "ui/hud/stand_in_window.h"

// The settings window.
class UIWindowSetting : public StandInWindow<UIWindowSetting> {
    VELOR_CLASS(UIWindowSetting)
public:
    // Starts the cloud save. Stand-in: does nothing yet (comes with the window).
    virtual void OnClickCloudSave() {}
    // Opens the text entry "DIALOG_ENTER_COUPON"; the typed code is redeemed, and a refusal shows
    // "NOT_NOT_USE_COUPON".
    virtual void OnClickCoupon();
};
