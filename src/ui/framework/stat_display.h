#pragma once

#include <memory>
#include <string>

#include "data/stat_manager.h"
#include "engine/render/sprite.h"

// How a stat is shown: icon, title and value tail, as the stat manager gives them.
namespace StatDisplay {

inline std::shared_ptr<const engine::Sprite> iconSprite(StatManager::StatType statType) {
    return StatManager::getStatIconSprite(statType);
}

inline std::string titleName(StatManager::StatType statType) { return StatManager::getStatTitleName(statType); }

// "%" for percentage stats, "" otherwise.
inline std::string descriptionTail(StatManager::StatType statType) {
    return StatManager::getStatDescriptionTailString(statType);
}

}  // namespace StatDisplay
