#pragma once

#include <string>
#include <vector>

#include "data/game_resources_manager_types.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "ui/hud/gain_text_object.h"
#include "ui/hud/monster_information_object.h"
#include "ui/hud/skill_button_object.h"
#include "ui/hud/stand_in_window.h"
#include "engine/ui/clip_player.h"
#include "world/world_manager.h"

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
    // A pet was obtained since the pet menu entry was last pressed (the pet menu's red dot).
    bool isNewPetExist = false;
    // The new-field banner, hidden when a full-screen window opens.
    engine::Ref<engine::GameObject> newFieldEntryEffectObject;

    // Gauge animations the player's character restarts (stop, then play) when its HP or mana moves.
    engine::Ref<engine::ui::ClipPlayer> hpGaugeIncreaseAnimation;
    engine::Ref<engine::ui::ClipPlayer> hpGaugeDecreaseAnimation;
    engine::Ref<engine::ui::ClipPlayer> manaGaugeIncreaseAnimation;
    engine::Ref<engine::ui::ClipPlayer> manaGaugeDecreaseAnimation;

    // Stand-in: the calls below with empty bodies do nothing yet (they come with the HUD).
    // Writes the current character's fighting power into the HUD.
    virtual void refreshFightingPowerText() {}
    // Restarts the new-field banner with the world's thumbnail and the field's text.
    virtual void openNewFieldEntry(WorldManager::WorldType /*worldType*/, const std::string& /*fieldString*/) {}
    // Shows a floating gain of a currency or of experience (own records only).
    virtual void setGainText(GameResourcesManagerTypes::GameResourceType /*gainType*/, double /*value*/) {}
    virtual void setGainText(GameResourcesManagerTypes::GameResourceType /*gainType*/, double /*value*/, bool /*isPartyExp*/) {}

    // Redraws the whole HUD and opens it when closed.
    virtual void refreshUI() {
        if (!isOpen.value_or(false)) open(true);
    }
    // Refreshes the HUD's mini tab. Stand-in: does nothing yet (comes with the HUD's mini tab).
    virtual void refreshMiniTab() {}
    // Shows the skill buttons of deck 1 (buttons 1 to 4) or, for any other index, deck 2 (5 to 8),
    // and stores the deck as the current character's deck on show. Stand-in: only stores the deck
    // yet (the buttons and the deck-change animation come with the HUD).
    virtual void refreshSkillButton(int deckIndex, int slideDirection, bool isFirstInit);
    // A floating gain line of a text, with " (+value)" when value is above 0. Stand-in: does
    // nothing yet (comes with the HUD's gain lines).
    virtual void setGainText(const std::string& /*text*/, double /*value*/) {}
    // Redraws the auto button and the next-map, previous-map and returning markers. Stand-in: does
    // nothing yet (comes with the HUD's auto-play panel).
    virtual void refreshAutoButtonState() {}
    // Redraws the auto-level gauge. Stand-in: does nothing yet (comes with the HUD's auto-level panel).
    virtual void refreshAutoLevelObject() {}
    // Redraws the HUD portrait of the current character. Stand-in: does nothing yet (comes with the
    // HUD's character gauges).
    virtual void refreshCharacterInformation() {}
    // Recomputes the HUD's red dots (only the inventory's with isRefreshOnlyInventory). Stand-in:
    // does nothing yet (comes with the HUD menu).
    virtual void refreshIndicatorObjects(bool /*isRefreshOnlyInventory*/) {}
    // Closes the menu tab (at once with force); nothing when it is closed and force is not set.
    virtual void closeMenu(bool /*force*/) { isOpenedMenuTab = false; }
    // Outside the login screen the back key closes the menu tab, or else asks to leave the mode.
    void onBackKey() override;
    // Asks whether to leave the current mode (the field: back to the character select).
    static void exitEvent();
};
