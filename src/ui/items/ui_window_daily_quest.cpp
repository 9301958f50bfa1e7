/*
 * Updates the current character's daily quest record before the redraw; with no current character
 * it only redraws.
 */
#include "ui/items/ui_window_daily_quest.h"

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "modes/daily_quest_manager.h"

void UIWindowDailyQuest::OnBeforeOpen() {
    if (const auto record = CharacterManager::currentCharacterRecord()) DailyQuestManager::refreshDailyQuest(*record);
    refreshUI();
}
