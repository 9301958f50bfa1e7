#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager_types.h"
#include "data/data_manager.h"
#include "items/drop_item_manager.h"
#include "ui/hud/stand_in_window.h"

// The result of a dungeon run, a tower floor or a boss raid; its close button ends the mode.
class UIWindowResult : public StandInWindow<UIWindowResult> {
    VELOR_CLASS(UIWindowResult)
public:
    // The mode whose end the close button runs; None before the first opening.
    GameManagerTypes::GameModeType m_targetGameMode = GameManagerTypes::GameModeType::None;
    // Set once the close button was pressed: a second press does nothing until the next opening.
    bool m_isPressedClose = false;
    bool m_isClear = false;
    bool m_isFirstReward = false;
    // The run's records; the other mode's are null.
    std::shared_ptr<DataManager::DungeonData> m_currentDungeonData;
    std::shared_ptr<DataManager::ChalangeTopData> m_currentChalangeTopData;
    // The boss raid's drops and clear text.
    std::vector<std::shared_ptr<DropItemManager::DropItemData>> itemList;
    std::string m_clearDescription;

    // The dungeon result. Stand-in: keeps the arguments, records the call and opens without the
    // clear view or the rewards (comes with the result window).
    virtual void openResultUI(const std::shared_ptr<DataManager::DungeonData>& dungeonData, bool isClear, bool isFirstReward);
    // The tower result. Stand-in: keeps the arguments, records the call and opens without the
    // clear view or the rewards (comes with the result window).
    virtual void openResultUI(const std::shared_ptr<DataManager::ChalangeTopData>& chalangeTopData, bool isClear);
    // The boss raid result (drops, clear text, isClear); its close leaves the raid. Stand-in: keeps
    // the drops as given and shows no pages, so the first press of the close button ends the raid
    // (the merged pages come with the result window).
    virtual void openResultUI(const std::vector<std::shared_ptr<DropItemManager::DropItemData>>& totalDropedList,
                              const std::string& clearDescription, bool isClear);
    // The close button: the opened mode's end step, once per opening; nothing when nothing was
    // opened or the window is closed. Stand-in: the window closes at once (comes with the modes'
    // leave routines, which close it after their fade).
    virtual void OnClickClose();
    // The back key is the close button, so that leaving the window always ends the mode.
    void onBackKey() override { OnClickClose(); }

private:
    void openFor(GameManagerTypes::GameModeType mode, bool isClear, bool isFirstReward);
};
