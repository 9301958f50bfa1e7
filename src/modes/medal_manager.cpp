/*
 * Answers questions about medals through static functions. The equipped medal is read from the
 * current game data, while tier, name and name colour follow from the medal kind alone. The colour
 * is chosen through the tier, so moving a kind to another tier also changes the colour of its
 * name.
 */
#include "modes/medal_manager.h"

#include "core/i18n_manager.h"
#include "core/stand_in_call_log.h"
#include "data/save_records.h"

namespace {

// Takes channels of 0 to 255 and divides by a float to avoid integer division: 88 becomes about
// 0.345, with alpha fixed at 1.
engine::Color rgb(int r, int g, int b) { return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

}  // namespace

std::shared_ptr<DataManager::MedalData> MedalManager::getEquippedMedalData() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->totalMedalList == nullptr) return nullptr;
    // The first match in list order wins, and null entries are skipped.
    for (const auto& medal : *data->totalMedalList)
        if (medal != nullptr && medal->isEquipped) return medal;
    return nullptr;
}

int MedalManager::getMedalTier(MedalType medalType) {
    switch (medalType) {
        case MedalType::Supporters: return 0;
        case MedalType::Warrior: return 1;
        case MedalType::Premium:
        case MedalType::SuperStar: return 2;
        case MedalType::SpecialUser:
        case MedalType::CheatUser: return 3;
        case MedalType::Brannoc:
        case MedalType::Mastery:
        case MedalType::Legendary:
        case MedalType::BlackSmith: return 4;
        default: return -1;
    }
}

std::string MedalManager::getMedalNameString(MedalType medalType) {
    // Supporters has the value 0 and so reads "MEDAL_NAME_1".
    return I18NManager::Get("MEDAL_NAME_" + std::to_string(static_cast<int>(medalType) + 1));
}

engine::Color MedalManager::getMedalNameTextColor(MedalType medalType) {
    switch (getMedalTier(medalType)) {
        case 1: return rgb(253, 213, 255);
        case 2: return rgb(151, 255, 64);
        case 3: return rgb(255, 188, 119);
        case 4: return rgb(255, 88, 116);
        // Tier 0 and unknown kinds both end here.
        default: return engine::Color{};
    }
}

std::shared_ptr<const engine::Sprite> MedalManager::getMedalSprite(MedalType /*medalType*/) { return nullptr; }

void MedalManager::obtainMedal(MedalType medalType) { StandInCallLog::record("MedalManager::obtainMedal", medalType); }
