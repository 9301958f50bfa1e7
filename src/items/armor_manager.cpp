#include "items/armor_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "items/equipment_lists.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

// The record's worn slot of an armour slot type, or null for None and Length.
std::int64_t* slotOf(DataManager::CharacterData& record, ArmorManager::ArmorSlotType slotType) {
    switch (slotType) {
        case ArmorManager::ArmorSlotType::Helmet: return &record.equippedHelmetDataIndex;
        case ArmorManager::ArmorSlotType::Armor: return &record.equippedArmorDataIndex;
        case ArmorManager::ArmorSlotType::Cape: return &record.equippedCapeDataIndex;
        case ArmorManager::ArmorSlotType::Boots: return &record.equippedBootsDataIndex;
        default: return nullptr;
    }
}

}  // namespace

ArmorManager::Armor ArmorManager::getArmorData(const DataManager::CharacterData& record, std::int64_t itemIndex) {
    return equipment_lists::findPiece(record.armorInventoryData, itemIndex);
}

bool ArmorManager::obtainArmor(DataManager::CharacterData& record, const Armor& armor, bool ignoreInventoryCount) {
    return equipment_lists::appendPiece(record, record.armorInventoryData, armor, ignoreInventoryCount);
}

void ArmorManager::equipArmor(DataManager::CharacterData& record, ArmorSlotType slotType, const Armor& armor) {
    std::int64_t* slot = slotOf(record, slotType);
    if (slot == nullptr) return;
    if (armor != nullptr && (armor->currentArmorType == nullptr || armor->currentArmorType->currentSlotType != slotType)) return;
    equipment_lists::wear(record.armorInventoryData, *slot, armor);
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(record)) character->refreshCharacterStat();
}

ArmorManager::ArmorAttributeType ArmorManager::getRandomAttribute(const RandomRange& random) {
    return static_cast<ArmorAttributeType>(random(0, static_cast<int>(ArmorAttributeType::Length)));
}

std::vector<std::shared_ptr<DataManager::InventoryData>> ArmorManager::getTotalArmorDataListForUse(const DataManager::CharacterData& record,
                                                                                                   InventoryManagerTypes::Grade grade,
                                                                                                   const std::vector<Armor>& exceptData,
                                                                                                   bool withLegend) {
    return equipment_lists::materialPieces(
        record.armorInventoryData, grade, withLegend,
        [&](const Armor& piece) { return std::find(exceptData.begin(), exceptData.end(), piece) != exceptData.end(); },
        [](const DataManager::ArmorInventoryData& piece) {
            return piece.currentArmorType != nullptr && piece.currentArmorType->currentArmorType == ArmorTypeData::ArmorType::Legend;
        });
}

UnitStatData ArmorManager::getArmorCalculatedStat(const DataManager::ArmorInventoryData& armor, bool calculateWithAmplification) {
    StandInCallLog::record("ArmorManager::getArmorCalculatedStat", armor.itemIndex, calculateWithAmplification);
    return {};
}

UnitStatData ArmorManager::getAvailableSetEffectStat(const DataManager::CharacterData& record, ArmorSlotType exceptType,
                                                     const Armor& additionalData) {
    StandInCallLog::record("ArmorManager::getAvailableSetEffectStat", record.characterName, exceptType,
                           additionalData ? additionalData->itemIndex : -1);
    return {};
}

double ArmorManager::getRealFightingPower(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor) {
    StandInCallLog::record("ArmorManager::getRealFightingPower", record.characterName, armor.itemIndex);
    return 0.0;
}

std::string ArmorManager::getArmorName(const ArmorTypeData& typeData) {
    StandInCallLog::record("ArmorManager::getArmorName", typeData.currentSlotType, typeData.currentArmorType, typeData.currentArmorAttributeType);
    return {};
}

std::shared_ptr<const engine::Sprite> ArmorManager::getArmorIcon(const ArmorTypeData& typeData) {
    StandInCallLog::record("ArmorManager::getArmorIcon", typeData.currentSlotType, typeData.currentArmorType, typeData.currentArmorAttributeType);
    return nullptr;
}
