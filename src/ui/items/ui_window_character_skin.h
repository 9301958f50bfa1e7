#pragma once

#include <memory>
#include <vector>

#include "data/data_manager.h"
#include "ui/hud/stand_in_window.h"

// The skin window: wearing, sending and mixing skins.
class UIWindowCharacterSkin : public StandInWindow<UIWindowCharacterSkin> {
    VELOR_CLASS(UIWindowCharacterSkin)
public:
    // The skins picked for mixing; emptied after a mix.
    std::vector<std::shared_ptr<DataManager::CharacterSkinData>> mixTargetSkinDataList;
};
