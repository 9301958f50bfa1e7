#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/game_resources_manager_types.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "items/inventory_manager_types.h"
#include "ui/hud/gain_text_object.h"
#include "ui/hud/monster_information_object.h"
#include "ui/hud/skill_button_object.h"
#include "ui/hud/stand_in_window.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/text.h"
#include "world/world_manager.h"

// The in-game HUD. It is neither a pop-up nor full-screen.
class UIWindowIngame : public StandInWindow<UIWindowIngame> {
    VELOR_CLASS(UIWindowIngame)
public:
    // One floating gain line: its text, and for an item gain its kind (the other kind None) and
    // count.
    struct GainLine {
        std::string text;
        InventoryManagerTypes::InventoryConsumableItemType consumableType = InventoryManagerTypes::InventoryConsumableItemType::None;
        InventoryManagerTypes::InventoryEtcItemType etcType = InventoryManagerTypes::InventoryEtcItemType::None;
        double value = 0.0;
    };
    // The lines shown at once; a new line past them reuses the oldest.
    static constexpr std::size_t kGainLineCount = 20;

    UIWindowIngame() { isPopupUI = false; }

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
    // The new-field banner, hidden when a full-screen window opens, and its text.
    engine::Ref<engine::GameObject> newFieldEntryEffectObject;
    engine::Ref<engine::ui::Text> newFieldText;
    // Seconds of the unscaled clock the new-field banner shows.
    static constexpr float kNewFieldBannerSeconds = 6.0f;
    // The auto-level information panel.
    engine::Ref<engine::GameObject> autoLevelInformationObject;

    // Gauge animations the player's character restarts (stop, then play) when its HP or mana moves.
    engine::Ref<engine::ui::ClipPlayer> hpGaugeIncreaseAnimation;
    engine::Ref<engine::ui::ClipPlayer> hpGaugeDecreaseAnimation;
    engine::Ref<engine::ui::ClipPlayer> manaGaugeIncreaseAnimation;
    engine::Ref<engine::ui::ClipPlayer> manaGaugeDecreaseAnimation;

    // Writes the current character's fighting power into the HUD. Stand-in: does nothing yet (comes
    // with the HUD's character panel).
    virtual void refreshFightingPowerText() {}
    // Restarts the new-field banner with the world's thumbnail and the field's text. Stand-in:
    // records the call and shows the text without the thumbnail or the animation (comes with the
    // HUD's banner).
    virtual void openNewFieldEntry(WorldManager::WorldType worldType, const std::string& fieldString);
    // Shows a floating gain of a currency or of experience (own records only). Stand-in: does
    // nothing yet (comes with the HUD's gain lines).
    virtual void setGainText(GameResourcesManagerTypes::GameResourceType /*gainType*/, double /*value*/) {}
    virtual void setGainText(GameResourcesManagerTypes::GameResourceType /*gainType*/, double /*value*/, bool /*isPartyExp*/) {}

    // Redraws the whole HUD and opens it when closed.
    virtual void refreshUI() {
        if (!isOpen.value_or(false)) open(true);
    }
    // Refreshes the HUD's mini tab. Stand-in: does nothing yet (comes with the HUD's mini tab).
    virtual void refreshMiniTab() {}
    // Shows the skill buttons of deck 1 (buttons 1 to 4) or, for any other index, deck 2 (5 to 8),
    // and stores the deck as the current character's deck on show; a change of deck ends the deck
    // tutorial's waiting step. Stand-in: only stores the deck yet (comes with the HUD's skill
    // buttons and their deck-change animation).
    virtual void refreshSkillButton(int deckIndex, int slideDirection, bool isFirstInit);
    // A floating gain line of a text, with " (+value)" when value is above 0, kept while the HUD is
    // open. Stand-in: the line is kept, newest first, but not drawn and it does not fade (comes with
    // the HUD's gain lines).
    virtual void setGainText(const std::string& text, double value);
    virtual void setGainText(const std::string& text) { setGainText(text, 0.0); }
    // A gain line of an item kind and its count ("GAIN_DESCRIPTION_2" with the item's name, then
    // " (+count)"), kept while the HUD is open.
    virtual void setGainText(InventoryManagerTypes::InventoryConsumableItemType gainType, double value);
    virtual void setGainText(InventoryManagerTypes::InventoryEtcItemType gainType, double value);
    // The gain lines kept, newest first; at most kGainLineCount, none while the HUD is closed.
    const std::vector<GainLine>& gainLines() const { return m_gainLines; }
    // Forgets the gain lines, then closes.
    void close(bool force) override;

    // Restarts the new-field banner with a thumbnail and the field's text. Stand-in: records the
    // call (comes with the HUD's banner).
    virtual void openNewFieldEntry(const std::shared_ptr<const engine::Sprite>& bannerSprite, const std::string& fieldString);
    // Shows the obtained piece in the HUD's thumbnail and replays its animation. Stand-in: records
    // the call (comes with the HUD's obtained-equipment panel).
    virtual void playObtainEquipmentEffect(const std::shared_ptr<DataManager::InventoryData>& equipmentData);
    // The mode panels: the boss raid's remaining deaths, the tower's waves and floor, the dungeon's
    // stage (fromMonsterDead after a kill) and its free-hunt time. Stand-in: each records its call
    // (comes with the HUD's mode panels).
    virtual void refreshBossRaidObject();
    // The boss raid panel's text: "BOSS_RAID_INGAME_DESCRIPTION" with the deaths left.
    std::string bossRaidDescriptionText;
    virtual void refreshChalangeTopObject();
    // What the tower panel shows: the waves ("{0}  /  {1}   <size=17>Waves</size>"), the floor's
    // title and the monsters left of the floor.
    struct ChalangeTopPanelTexts {
        std::string waveText;
        std::string titleText;
        std::string descriptionText;
    };
    static ChalangeTopPanelTexts chalangeTopPanelTexts();
    // The menu's gate of the tower entry window: true when it may open; otherwise refusal holds the
    // dialog's text ("CHALANGE_TOP_CLOSED", "CHALANGE_TOP_REQUIRED_LEVEL" with the level), or
    // nothing outside the field mode.
    static bool isCanOpenChalangeTopEntry(std::string& refusal);
    virtual void refreshDungeonObject(bool fromMonsterDead);
    virtual void refreshDungeonHuntDescription();
    // The daily quest entry and the play-time reward mark. Stand-in: each records its call (comes
    // with the HUD's mini tab).
    virtual void refreshDailyQuest();
    virtual void refreshDailyReward();
    // The marks of the experience, gold and drop events. Stand-in: records its call (comes with the
    // HUD's event banners).
    virtual void refreshEventState();
    // The fever icon (unless onlyCount) and its charge count. Stand-in: records its call (comes
    // with the HUD's fever button).
    virtual void refreshFever(bool onlyCount);
    // The auto-hunt button: switches the character's own auto-play. The next and previous field
    // buttons: auto-play walks to that field. Each refuses while quest auto-play is on.
    void onClickAutoHunt();
    void onClickNextField();
    void onClickPrevField();
    // True, with the dialog "NO_EXECUTE_AUTO_WHILE_QUEST_AUTO_ON", while quest auto-play drives the
    // character: the buttons that play by themselves then do nothing.
    static bool isRefusedByQuestAutoPlay();
    // Redraws the auto button and the next-map, previous-map and returning markers. Stand-in: does
    // nothing yet (comes with the HUD's auto-play panel).
    virtual void refreshAutoButtonState() {}
    // Redraws the auto-level gauge. Stand-in: does nothing yet (comes with the HUD's auto-level panel).
    virtual void refreshAutoLevelObject() {}
    // Redraws the HUD portrait of the current character. Stand-in: does nothing yet (comes with the
    // HUD's character gauges).
    virtual void refreshCharacterInformation() {}
    // Recomputes the HUD's red dots (only the inventory's with isRefreshOnlyInventory); the mail
    // dot rebuilds the mailbox's merged list. Stand-in: only the mail dot is kept, in
    // isPostBoxIndicatorOn, and none is drawn (comes with the HUD menu).
    virtual void refreshIndicatorObjects(bool isRefreshOnlyInventory);
    // The mail dot as last recomputed.
    bool isPostBoxIndicatorOn = false;
    // Closes the menu tab (at once with force); nothing when it is closed and force is not set.
    virtual void closeMenu(bool /*force*/) { isOpenedMenuTab = false; }
    // Outside the login screen the back key closes the menu tab, or else asks to leave the mode.
    void onBackKey() override;
    // Asks whether to leave the current mode (the field: back to the character select).
    static void exitEvent();

private:
    // Counts the new-field banners shown, so that an earlier one's timer leaves a newer one alone.
    int m_newFieldBannerSerial = 0;
    // A line of the text, with " (+value)" when value is above 0.
    static GainLine gainLine(const std::string& text, double value);
    // The line of an item gain: the item's name in "GAIN_DESCRIPTION_2", then " (+value)".
    static GainLine itemGainLine(const std::string& itemName, double value);
    // Keeps a line while the HUD is open, in place of the oldest once all are in use.
    void keepGainLine(GainLine line);

    std::vector<GainLine> m_gainLines;
};
