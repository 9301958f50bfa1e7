/*
 * Opens the dungeon window after refreshing its reward data, and checks a chosen dungeon against
 * the current character before handing it to DungeonManager.
 */
#include "ui/windows/ui_window_dungeon_entry.h"

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "modes/dungeon_manager.h"
#include "modes/tutorial_manager.h"

void UIWindowDungeonEntry::openDungeonEntry() {
    TutorialManager::startFeatureTutorial(TutorialManager::TutorialType::Dungeon);
    DungeonManager::refreshDungeonReward();
    open();
}

bool UIWindowDungeonEntry::startDungeon(WorldManagerTypes::WorldType worldType, int dungeonIndex) {
    const auto record = CharacterManager::currentCharacterGameData();
    if (record == nullptr) return false;
    const auto dungeon = DungeonManager::getDungeonData(*record, worldType, dungeonIndex);
    // The null test must come first, as isLockedDungeon takes the dungeon by reference.
    if (dungeon == nullptr || DungeonManager::isLockedDungeon(*record, *dungeon)) return false;
    DungeonManager::dungeonStart(worldType, dungeonIndex);
    // True means the checks passed and dungeonStart was called; that call's own outcome is not
    // reported.
    return true;
}
