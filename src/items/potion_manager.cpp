#include "items/potion_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "engine/core/static_reset.h"
#include "units/unit_stat_data.h"

namespace {

using Consumable = PotionManager::ConsumableType;

std::vector<PotionManager::PotionData> gamePotionRows() {
    return {
        {Consumable::StarterHPPotion, 20.0, 15.0f}, {Consumable::StarterMPPotion, 20.0, 15.0f},
        {Consumable::JuniorHPPotion, 50.0, 10.0f},  {Consumable::JuniorMPPotion, 50.0, 10.0f},
        {Consumable::SeniorHPPotion, 100.0, 5.0f},  {Consumable::SeniorMPPotion, 100.0, 5.0f},
        {Consumable::Corn, 35.0, 10.0f},            {Consumable::WaterMelon, 35.0, 10.0f},
        {Consumable::FriedEgg, 30.0, 5.0f},         {Consumable::Coke, 30.0, 5.0f},
        {Consumable::Chicken, 10.0, 2.0f},          {Consumable::IceCream, 10.0, 2.0f},
        {Consumable::Pizza, 25.0, 1.0f},            {Consumable::Lemonade, 25.0, 1.0f},
    };
}

const PotionManager::PotionData* findPotion(Consumable type) {
    const auto& rows = PotionManager::potionDataList();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.potionType == type; });
    return it != rows.end() ? &*it : nullptr;
}

}  // namespace

std::vector<PotionManager::PotionData>& PotionManager::potionDataList() {
    static std::vector<PotionData> rows = gamePotionRows();
    static const bool reset = engine::StaticReset::add([] { rows = gamePotionRows(); });
    (void)reset;
    return rows;
}

float PotionManager::getPotionCooltime(ConsumableType potionType) {
    const PotionData* row = findPotion(potionType);
    return row != nullptr ? row->cooltime : 0.0f;
}

double PotionManager::getPotionPercent(ConsumableType potionType) {
    const PotionData* row = findPotion(potionType);
    return row != nullptr ? row->percent : 0.0;
}

double PotionManager::getPotionPercent(const DataManager::CharacterData& record, ConsumableType potionType) {
    const double bonus = CharacterManager::getCharacterStat(record).getValue(StatManagerTypes::StatType::PotionValueIncreases);
    return getPotionPercent(potionType) * (1.0 + bonus / 100.0);
}

bool PotionManager::isCanUsePotion(const DataManager::CharacterData& /*record*/, ConsumableType /*potionType*/, bool /*isHPPotion*/) {
    return false;
}

void PotionManager::usePotion(DataManager::CharacterData& /*record*/, ConsumableType /*potionType*/, bool /*isHPPotion*/) {}
