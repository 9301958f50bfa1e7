#pragma once

#include "characters/character_manager.h"
#include "modes/event_manager.h"
#include "ui/hud/stand_in_window.h"

// The lunar event window: the ingredients held and needed, and the soup crafting. While open it
// resets the daily craft count every frame; its craft button crafts for the current character.
// Stand-in: it shows no contents and has no button of its own yet (comes with the lunar event
// window).
class UIWindowLunarEvent : public StandInWindow<UIWindowLunarEvent> {
    VELOR_CLASS(UIWindowLunarEvent)
public:
    void onFrame() override {
        StandInWindow<UIWindowLunarEvent>::onFrame();
        if (isOpen == true) EventManager::refreshLunarEventState();
    }
    // The craft button: one soup for the current character; true when crafted.
    bool onClickCreateButton() {
        const auto record = CharacterManager::currentCharacterRecord();
        return record != nullptr && EventManager::createLunarItem(*record);
    }
};
