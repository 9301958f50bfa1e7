#pragma once

#include "ui/hud/stand_in_window.h"

// The settings window.
class UIWindowSetting : public StandInWindow<UIWindowSetting> {
    VELOR_CLASS(UIWindowSetting)
public:
    // Starts the cloud save.
    virtual void OnClickCloudSave() {}
};
