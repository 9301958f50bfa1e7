#pragma once

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/hud/stand_in_window.h"

// The death window. Stand-in: it opens, and its rebirth revives the current character in the town
// its death sent it to (the contents and the rebirth choices come with the window).
class UIWindowDie : public StandInWindow<UIWindowDie> {
    VELOR_CLASS(UIWindowDie)
public:
    // The automatic-rebirth countdown: its holder (shown or hidden) and its animated text.
    engine::Ref<engine::GameObject> autoRebirthTimerObject;
    engine::Ref<engine::ui::Text> autoRebirthTimerText;

    // Opens the window.
    virtual void openDieUI() { open(); }
    // Revives the current character in its world's town at full HP and mana and closes the window;
    // with isRecoverExp the experience its death took is given back. While the move is refused
    // (the game paused) the window stays open and nothing changes.
    virtual void rebirthEvent(bool isRecoverExp);
};
