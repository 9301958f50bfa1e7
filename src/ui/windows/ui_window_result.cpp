/*
 * Shows the outcome of a dungeon, tower or boss raid run and ends that run when the player closes
 * it. Each openResultUI overload resets the shared state through openFor, stores its own mode's
 * data and opens. OnClickClose then uses the stored mode to choose which manager ends the run.
 */
#include "ui/windows/ui_window_result.h"

#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"

// Clears the data of all three modes, so nothing from an earlier result remains. It has to run
// before an overload stores its own data, which it would otherwise wipe.
void UIWindowResult::openFor(GameManagerTypes::GameModeType mode, bool isClear, bool isFirstReward) {
    m_targetGameMode = mode;
    m_isClear = isClear;
    m_isFirstReward = isFirstReward;
    m_isPressedClose = false;
    m_currentDungeonData.reset();
    m_currentChalangeTopData.reset();
    itemList.clear();
    m_clearDescription.clear();
}

void UIWindowResult::openResultUI(const std::shared_ptr<DataManager::DungeonData>& dungeonData, bool isClear, bool isFirstReward) {
    // Null dungeon data is recorded as world None and index -1, and the window still opens.
    StandInCallLog::record("UIWindowResult::openResultUI", dungeonData != nullptr ? dungeonData->worldType : WorldManagerTypes::WorldType::None,
                           dungeonData != nullptr ? dungeonData->dungeonIndex : -1, isClear, isFirstReward);
    openFor(GameManagerTypes::GameModeType::Dungeon, isClear, isFirstReward);
    m_currentDungeonData = dungeonData;
    open();
}

void UIWindowResult::openResultUI(const std::shared_ptr<DataManager::ChalangeTopData>& chalangeTopData, bool isClear) {
    StandInCallLog::record("UIWindowResult::openResultUI", chalangeTopData != nullptr ? chalangeTopData->floor : -1, isClear);
    // A tower result takes no first-reward argument and always passes true, as the boss raid one
    // does.
    openFor(GameManagerTypes::GameModeType::ChalangeTop, isClear, true);
    m_currentChalangeTopData = chalangeTopData;
    open();
}

void UIWindowResult::openResultUI(const std::vector<std::shared_ptr<DropItemManager::DropItemData>>& totalDropedList,
                                  const std::string& clearDescription, bool isClear) {
    StandInCallLog::record("UIWindowResult::openResultUI", totalDropedList.size(), clearDescription, isClear);
    openFor(GameManagerTypes::GameModeType::BossRaid, isClear, true);
    itemList = totalDropedList;
    m_clearDescription = clearDescription;
    open();
}

void UIWindowResult::OnClickClose() {
    // A run is ended once per opening: after the first accepted click the flag blocks further ones
    // until openFor clears it, and a window that is not open ignores the click.
    if (m_isPressedClose || !isOpen.value_or(false)) return;
    switch (m_targetGameMode) {
        case GameManagerTypes::GameModeType::Dungeon:
            // Without a manager instance there is no run to end here, but the window still closes.
            if (DungeonManager* dungeons = DungeonManager::instance()) dungeons->dungeonEnd();
            break;
        case GameManagerTypes::GameModeType::ChalangeTop:
            if (ChalangeTopManager* tower = ChalangeTopManager::instance()) tower->chalangeTopEnd();
            break;
        case GameManagerTypes::GameModeType::BossRaid:
            if (BossRaidManager* raid = BossRaidManager::instance()) raid->bossRaidEnd();
            break;
        // Another mode returns before the flag is set, so the window stays open and the click has
        // no effect.
        default: return;
    }
    m_isPressedClose = true;
    close(false);
}
