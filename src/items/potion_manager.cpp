#include "items/potion_manager.h"

bool PotionManager::isCanUsePotion(const DataManager::CharacterData& /*record*/, ConsumableType /*potionType*/, bool /*isHPPotion*/) {
    return false;
}

void PotionManager::usePotion(DataManager::CharacterData& /*record*/, ConsumableType /*potionType*/, bool /*isHPPotion*/) {}
