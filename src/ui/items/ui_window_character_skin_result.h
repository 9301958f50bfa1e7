#pragma once

#include <memory>
#include <vector>

#include "data/data_manager.h"
#include "ui/hud/stand_in_window.h"

// The reveal of drawn or mixed skins.
class UIWindowCharacterSkinResult : public StandInWindow<UIWindowCharacterSkinResult> {
    VELOR_CLASS(UIWindowCharacterSkinResult)
public:
    // The skins shown.
    std::vector<std::shared_ptr<DataManager::CharacterSkinData>> resultSkinDataList;

    // Opens the reveal of the skins. Stand-in: keeps them and opens (the reveal comes with the window).
    virtual void openCharacterSkinLottery(const std::vector<std::shared_ptr<DataManager::CharacterSkinData>>& skinDataList) {
        resultSkinDataList = skinDataList;
        open();
    }
};
