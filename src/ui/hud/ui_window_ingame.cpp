/*
 * Runs the in-game HUD: gain lines, the new-field banner, the back key with its leave dialogs, and
 * the auto-play buttons. The gain overloads defined here each build a GainLine and hand it to
 * keepGainLine, which drops it unless the HUD is open. A hook set up at start-up closes the HUD
 * when a full-screen window opens and refreshes it afterwards. Several of the refresh methods only
 * record their call in StandInCallLog.
 */
#include "ui/hud/ui_window_ingame.h"

#include <algorithm>
#include <utility>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "core/i18n_manager.h"
#include "core/stand_in_call_log.h"
#include "core/util/util_format.h"
#include "core/util/util_scene.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/quest_manager.h"
#include "world/field_manager.h"
#include "online/post_box_manager.h"
#include "modes/tutorial_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

// The HUD and its new-field banner hide while a full-screen window is open.
const bool fullScreenHook = [] {
    // The listener is added during static initialisation, before any HUD need exist, so it looks
    // the instance up at each event and does nothing when there is none.
    UIWindow::onFullScreenChanged().add([](bool opened) {
        UIWindowIngame* hud = UIWindowIngame::instance();
        if (hud == nullptr) return;
        if (opened) {
            Util::SetActiveSelf(hud->newFieldEntryEffectObject.get(), false);
            // This goes through the HUD's own close, so the gain lines are lost as well.
            hud->close(true);
        } else {
            // refreshUI opens a HUD that is closed, which undoes the close above.
            hud->refreshUI();
        }
    });
    return true;
}();

}  // namespace

void UIWindowIngame::setGainText(const std::string& text, double value) { keepGainLine(gainLine(text, value)); }

void UIWindowIngame::setGainText(InventoryManagerTypes::InventoryConsumableItemType gainType, double value) {
    GainLine line = itemGainLine(InventoryManager::getConsumableItemName(gainType), value);
    // Only this kind is set; etcType stays None, which tells a reader of the line which enum
    // applies.
    line.consumableType = gainType;
    keepGainLine(std::move(line));
}

void UIWindowIngame::setGainText(InventoryManagerTypes::InventoryEtcItemType gainType, double value) {
    GainLine line = itemGainLine(InventoryManager::getEtcItemName(gainType), value);
    line.etcType = gainType;
    keepGainLine(std::move(line));
}

UIWindowIngame::GainLine UIWindowIngame::gainLine(const std::string& text, double value) {
    GainLine line;
    // A value of 3 turns "Potion" into "Potion (+3)"; zero or a negative value leaves the text
    // bare, though the value is still stored in the line.
    line.text = value > 0.0 ? text + " (+" + Util::Format("{0:N0}", value) + ")" : text;
    line.value = value;
    return line;
}

UIWindowIngame::GainLine UIWindowIngame::itemGainLine(const std::string& itemName, double value) {
    // The name goes into the translated sentence first and gainLine appends the count after it, so
    // the translation needs no place for the count.
    return gainLine(Util::Format(I18NManager::Get("GAIN_DESCRIPTION_2"), itemName), value);
}

void UIWindowIngame::keepGainLine(GainLine line) {
    // isOpen is optional, and an unset state counts as closed.
    if (!isOpen.value_or(false)) return;
    if (m_gainLines.size() < kGainLineCount) {
        m_gainLines.insert(m_gainLines.begin(), std::move(line));
        return;
    }
    // The oldest line, last, moves to the front and takes the new one.
    std::rotate(m_gainLines.begin(), m_gainLines.end() - 1, m_gainLines.end());
    m_gainLines.front() = std::move(line);
}

void UIWindowIngame::refreshIndicatorObjects(bool isRefreshOnlyInventory) {
    // The mail dot keeps its last value in this case, and the mailbox is not rebuilt.
    if (isRefreshOnlyInventory) return;
    PostBoxManager::refreshPostBoxSlotData();
    isPostBoxIndicatorOn = PostBoxManager::isShowIndicator();
}

void UIWindowIngame::close(bool force) {
    // keepGainLine refuses lines while the HUD is closed, so one reopened after this starts with
    // an empty list.
    m_gainLines.clear();
    StandInWindow::close(force);
}

void UIWindowIngame::openNewFieldEntry(const std::shared_ptr<const engine::Sprite>& bannerSprite, const std::string& fieldString) {
    StandInCallLog::record("UIWindowIngame::openNewFieldEntry", bannerSprite != nullptr ? bannerSprite->name : std::string(), fieldString);
}

void UIWindowIngame::openNewFieldEntry(WorldManager::WorldType worldType, const std::string& fieldString) {
    // Recorded ahead of the banner check, so the call is logged even when no banner is bound.
    StandInCallLog::record("UIWindowIngame::openNewFieldEntry", worldType, fieldString);
    engine::GameObject* banner = newFieldEntryEffectObject.get();
    if (banner == nullptr) return;
    // Switching off and on again makes a banner that is already showing go through activation once
    // more, with the new text set in between.
    banner->setActive(false);
    if (engine::ui::Text* text = newFieldText.get()) text->setText(fieldString);
    banner->setActive(true);
    // It goes after a while, unless a newer banner took its place.
    const int shown = ++m_newFieldBannerSerial;
    // The timer can outlive the HUD, so it holds a Ref that is checked when it fires, not a bare
    // this.
    const engine::Ref<UIWindowIngame> self(this);
    // If a second banner comes 4 seconds after the first, the first timer fires at 6 seconds,
    // finds serial 2 instead of 1 and leaves it alone; the second timer hides it at 10 seconds.
    Util::waitForSeconds(kNewFieldBannerSeconds, [self, shown] {
        UIWindowIngame* hud = self.get();
        if (hud == nullptr || hud->m_newFieldBannerSerial != shown) return;
        Util::SetActiveSelf(hud->newFieldEntryEffectObject.get(), false);
    });
}

void UIWindowIngame::playObtainEquipmentEffect(const std::shared_ptr<DataManager::InventoryData>& equipmentData) {
    // An index of -1 in the log means that no record was passed.
    StandInCallLog::record("UIWindowIngame::playObtainEquipmentEffect", equipmentData != nullptr ? equipmentData->itemIndex : -1);
}

void UIWindowIngame::refreshBossRaidObject() {
    StandInCallLog::record("UIWindowIngame::refreshBossRaidObject");
    // The text is a snapshot of the count, so a later death shows only after another call.
    bossRaidDescriptionText = Util::Format(I18NManager::Get("BOSS_RAID_INGAME_DESCRIPTION"), BossRaidManager::remainDeathCount);
}
void UIWindowIngame::refreshChalangeTopObject() { StandInCallLog::record("UIWindowIngame::refreshChalangeTopObject"); }
void UIWindowIngame::refreshDungeonObject(bool fromMonsterDead) {
    StandInCallLog::record("UIWindowIngame::refreshDungeonObject", fromMonsterDead);
}
void UIWindowIngame::refreshDungeonHuntDescription() { StandInCallLog::record("UIWindowIngame::refreshDungeonHuntDescription"); }
void UIWindowIngame::refreshDailyQuest() { StandInCallLog::record("UIWindowIngame::refreshDailyQuest"); }
void UIWindowIngame::refreshDailyReward() { StandInCallLog::record("UIWindowIngame::refreshDailyReward"); }
void UIWindowIngame::refreshEventState() { StandInCallLog::record("UIWindowIngame::refreshEventState"); }
void UIWindowIngame::refreshFever(bool onlyCount) { StandInCallLog::record("UIWindowIngame::refreshFever", onlyCount); }

void UIWindowIngame::refreshSkillButton(int deckIndex, int /*slideDirection*/, bool /*isFirstInit*/) {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    // Compared before the store below, after which the two would always match. Asking for the deck
    // already on show therefore does not advance the tutorial.
    const bool changed = record->currentSelectedSkillDexIndex != deckIndex;
    record->currentSelectedSkillDexIndex = deckIndex;
    // The deck tutorial's last step waits for the other deck to show.
    if (changed && TutorialManager::isPlayingTutorial(TutorialManager::TutorialType::SkillDeckChange, 6))
        TutorialManager::doNextAction(true);
}

void UIWindowIngame::onBackKey() {
    (void)fullScreenHook;
    // Outside the login scene the key is used up here and never reaches the base window's
    // handling.
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Login) {
        if (isOpenedMenuTab)
            closeMenu(false);
        else
            exitEvent();
        return;
    }
    UIWindow::onBackKey();
}

// Each dialog receives its mode's way out as a callback, so opening the dialog does not leave the
// mode by itself.
void UIWindowIngame::exitEvent() {
    switch (GameManager::currentGameMode) {
        case GameManager::GameModeType::Field:
            UIWindowDialog::openDialog("DIALOG_RETURN_BACK_SELECT_CHARACTER", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       [] { GameManager::exitToSelectCharacter(); }, true);
            break;
        case GameManager::GameModeType::Dungeon:
            UIWindowDialog::openDialog("DIALOG_EXIT_DUNGEON", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       [] { DungeonManager::dungeonClear(false); }, true);
            break;
        case GameManager::GameModeType::ChalangeTop:
            UIWindowDialog::openDialog("DIALOG_EXIT_CHALANGE_TOP", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       [] { ChalangeTopManager::chalangeTopClear(false); }, true);
            break;
        case GameManager::GameModeType::BossRaid:
            UIWindowDialog::openDialog("DIALOG_EXIT_BOSS_RAID", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       [] { BossRaidManager::clearBossRaid(false); }, true);
            break;
        // In any other mode no dialog opens and the key has no effect.
        default: break;
    }
}

// Asking has a side effect: a true answer has already opened the dialog, so the caller only has to
// return.
bool UIWindowIngame::isRefusedByQuestAutoPlay() {
    if (!QuestManager::isQuestAutoPlay()) return false;
    UIWindowDialog::openSimpleDialog("NO_EXECUTE_AUTO_WHILE_QUEST_AUTO_ON", true);
    return true;
}

void UIWindowIngame::onClickAutoHunt() {
    if (isRefusedByQuestAutoPlay()) return;
    CharacterManager::setAutoPlay(!CharacterManager::isAutoPlayOn());
}

void UIWindowIngame::onClickNextField() {
    if (isRefusedByQuestAutoPlay()) return;
    bool isExist = false;
    // getNextField reports through isExist whether there is such a field; its return value is used
    // only when that is true, so without a next field the press does nothing.
    const FieldManager::FieldType next = FieldManager::getNextField(FieldManager::currentFieldType(), isExist);
    if (isExist) FieldManager::autoMove(next);
}

void UIWindowIngame::onClickPrevField() {
    if (isRefusedByQuestAutoPlay()) return;
    bool isExist = false;
    const FieldManager::FieldType prev = FieldManager::getPrevField(FieldManager::currentFieldType(), isExist);
    if (isExist) FieldManager::autoMove(prev);
}
