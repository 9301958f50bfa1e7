#pragma once

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/hud/stand_in_window.h"

// The death window.
class UIWindowDie : public StandInWindow<UIWindowDie> {
    VELOR_CLASS(UIWindowDie)
public:
    // The automatic-rebirth countdown: its holder (shown or hidden) and its animated text.
    engine::Ref<engine::GameObject> autoRebirthTimerObject;
    engine::Ref<engine::ui::Text> autoRebirthTimerText;

    // Opens the window.
    virtual void openDieUI() { open(); }
    // Revives the current character; with isRecoverExp false the lost experience stays lost.
    virtual void rebirthEvent(bool /*isRecoverExp*/) { close(false); }
};
