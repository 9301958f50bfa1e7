/*
 * Works out which armour set effects a character has, either as worn or with a candidate piece
 * tried on. getTotalEquippedArmorDataByList builds the list of pieces, the grouping methods sort
 * it by grade and by type or attribute, and the counts and the stat sum are read from those
 * groups. Because they all start from the same list, exceptType and additionalData mean the same
 * in each of them. Nothing here changes the record.
 */
#include <utility>

#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_lists.h"
#include "items/equipment_stats.h"

namespace {

using ArmorType = ArmorManager::ArmorType;
using ArmorAttributeType = ArmorManager::ArmorAttributeType;

// Gives None for a piece without a kind, so that the grouping and the counting can call it on any
// piece without a check of their own.
ArmorType typeOf(const DataManager::ArmorInventoryData& armor) {
    return armor.currentArmorType != nullptr ? armor.currentArmorType->currentArmorType : ArmorType::None;
}

ArmorAttributeType attributeOf(const DataManager::ArmorInventoryData& armor) {
    return armor.currentArmorType != nullptr ? armor.currentArmorType->currentArmorAttributeType : ArmorAttributeType::None;
}

}  // namespace

// To preview a swap, pass the candidate's slot as exceptType and the candidate as additionalData.
// With both None and null the result is the armour as worn.
std::vector<ArmorManager::Armor> ArmorManager::getTotalEquippedArmorDataByList(const DataManager::CharacterData& record,
                                                                               ArmorSlotType exceptType, const Armor& additionalData) {
    // This order is the order of the result, and it differs from the order of the slot enum.
    const std::pair<ArmorSlotType, std::int64_t> slots[] = {{ArmorSlotType::Armor, record.equippedArmorDataIndex},
                                                            {ArmorSlotType::Helmet, record.equippedHelmetDataIndex},
                                                            {ArmorSlotType::Cape, record.equippedCapeDataIndex},
                                                            {ArmorSlotType::Boots, record.equippedBootsDataIndex}};
    std::vector<Armor> worn;
    for (const auto& [slot, itemIndex] : slots) {
        // The excepted slot is treated as empty even when a piece is worn there, so the old piece
        // does not count beside its replacement.
        Armor piece = slot == exceptType ? nullptr : getArmorData(record, itemIndex);
        // The candidate fills every gap, not just the excepted slot. With Cape excepted and no
        // Boots worn, it is listed twice; the grouping then counts it once.
        if (piece == nullptr) piece = additionalData;
        if (piece != nullptr) worn.push_back(piece);
    }
    return worn;
}

ArmorManager::ArmorTypeSetEffectData ArmorManager::getTotalOnArmorTypeSetEffectData(const DataManager::CharacterData& record,
                                                                                     ArmorSlotType exceptType, const Armor& additionalData) {
    // The key is grade and type together: two Demon pieces of one grade and a third of another
    // grade form groups of two and one, not one of three.
    return equipment_stats::group<ArmorType>(getTotalEquippedArmorDataByList(record, exceptType, additionalData), typeOf);
}

ArmorManager::ArmorAttributeSetEffectData ArmorManager::getTotalOnArmorAttributeSetEffectData(const DataManager::CharacterData& record,
                                                                                               ArmorSlotType exceptType,
                                                                                               const Armor& additionalData) {
    return equipment_stats::group<ArmorAttributeType>(getTotalEquippedArmorDataByList(record, exceptType, additionalData), attributeOf);
}

UnitStatData ArmorManager::getAvailableSetEffectStat(const DataManager::CharacterData& record, ArmorSlotType exceptType,
                                                     const Armor& additionalData) {
    const auto balance = BalanceManager::currentBalanceData();
    // The list is built once and grouped twice, so one piece can count towards both a type set and
    // an attribute set.
    const std::vector<Armor> worn = getTotalEquippedArmorDataByList(record, exceptType, additionalData);
    UnitStatData stat;
    // Both calls add to the same record, so the effects of the two groupings are summed. A type
    // group of three takes the rows for 1, 2 and 3 pieces, not just the row for 3.
    equipment_stats::addSetEffects(equipment_stats::group<ArmorType>(worn, typeOf), balance->armorTypeSetEffectData, stat);
    equipment_stats::addSetEffects(equipment_stats::group<ArmorAttributeType>(worn, attributeOf), balance->armorAttributeTypeSetEffectData,
                                   stat);
    return stat;
}

int ArmorManager::getArmorTypeSetEffectCount(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor,
                                             ArmorSlotType exceptType, const Armor& additionalData) {
    // The piece only supplies the grade and type to look for; it is not added to the list. To
    // count a piece that is not worn, pass it as additionalData as well.
    return equipment_stats::setCount(getTotalOnArmorTypeSetEffectData(record, exceptType, additionalData), armor.currentGrade, typeOf(armor));
}

int ArmorManager::getArmorAttributeSetEffectCount(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor,
                                                  ArmorSlotType exceptType, const Armor& additionalData) {
    return equipment_stats::setCount(getTotalOnArmorAttributeSetEffectData(record, exceptType, additionalData), armor.currentGrade,
                                     attributeOf(armor));
}

std::string ArmorManager::getArmorTypeSetEffectName(ArmorType type) {
    // The text number is the enum value plus one, so Demon, 0, reads
    // "ARMOR_TYPE_SET_EFFECT_NAME_1".
    return equipment_lists::numberedText("ARMOR_TYPE_SET_EFFECT_NAME_", static_cast<int>(type));
}

std::string ArmorManager::getArmorAttributeSetEffectName(ArmorAttributeType attribute) {
    // Two texts are looked up: the sentence pattern and the attribute's own name, which is put
    // into it.
    return Util::Format(I18NManager::Get("ATTRIBUTE_SET_EFFECT_NAME"), getArmorAttributeName(attribute));
}
