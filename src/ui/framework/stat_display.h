#pragma once

#include <memory>
#include <string>

#include "data/stat_manager.h"
#include "engine/render/sprite.h"

// How a stat is shown: icon, title and value tail, as the stat manager gives them. Each look-up
// answers empty while the stat manager does not provide it yet.
namespace StatDisplay {

template <class S = StatManager>
std::shared_ptr<const engine::Sprite> iconSprite(StatManager::StatType statType) {
    if constexpr (requires { S::getStatIconSprite(statType); })
        return S::getStatIconSprite(statType);
    else
        return nullptr;
}

template <class S = StatManager>
std::string titleName(StatManager::StatType statType) {
    if constexpr (requires { S::getStatTitleName(statType); })
        return std::string(S::getStatTitleName(statType));
    else
        return {};
}

// "%" for percentage stats, "" otherwise.
template <class S = StatManager>
std::string descriptionTail(StatManager::StatType statType) {
    if constexpr (requires { S::getStatDescriptionTailString(statType); })
        return std::string(S::getStatDescriptionTailString(statType));
    else
        return {};
}

}  // namespace StatDisplay
