#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "data/data_manager.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "modes/medal_manager_types.h"

// Medals: owning, equipping and their looks.
class MedalManager : public Singleton<MedalManager> {
    VELOR_CLASS(MedalManager)
public:
    using MedalType = MedalManagerTypes::MedalType;

    // Adds the medal to the account and equips it. Stand-in: records the call and grants nothing yet
    // (comes with the medals).
    static void obtainMedal(MedalType medalType);

    // The account's first equipped medal, or null.
    static std::shared_ptr<DataManager::MedalData> getEquippedMedalData();
    // The medal's tier on the achievement scale (0 bronze to 4 diamond), -1 for an unknown kind.
    static int getMedalTier(MedalType medalType);
    // The text of "MEDAL_NAME_" and the medal's value + 1.
    static std::string getMedalNameString(MedalType medalType);
    // The name colour of the medal's tier.
    static engine::Color getMedalNameTextColor(MedalType medalType);
    // The tier icon of the medal; none until the achievement icons exist.
    static std::shared_ptr<const engine::Sprite> getMedalSprite(MedalType medalType);
};
