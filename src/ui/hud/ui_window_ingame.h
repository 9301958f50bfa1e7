#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "ui/hud/gain_text_object.h"
#include "ui/hud/monster_information_object.h"
#include "ui/hud/skill_button_object.h"
#include "ui/hud/stand_in_window.h"

// The in-game HUD.
class UIWindowIngame : public StandInWindow<UIWindowIngame> {
    VELOR_CLASS(UIWindowIngame)
public:
    std::vector<engine::Ref<GainTextObject>> gainTexts;
    std::vector<engine::Ref<SkillButtonObject>> skillDeck1ButtonList;
    std::vector<engine::Ref<SkillButtonObject>> skillDeck2ButtonList;
    engine::Ref<MonsterInformationObject> monsterInformation;
    int lasIndicatedInventoryCount = -1;
    engine::Ref<engine::GameObject> inventoryIndicator;
    // The HUD's menu tab is open.
    bool isOpenedMenuTab = false;
    // The new-field banner, hidden when a full-screen window opens.
    engine::Ref<engine::GameObject> newFieldEntryEffectObject;

    // Redraws the whole HUD and opens it when closed.
    virtual void refreshUI() {
        if (!isOpen.value_or(false)) open(true);
    }
    // Refreshes the HUD's mini tab.
    virtual void refreshMiniTab() {}
    // Closes the menu tab (at once with force); nothing when it is closed and force is not set.
    virtual void closeMenu(bool /*force*/) { isOpenedMenuTab = false; }
};
