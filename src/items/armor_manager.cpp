/*
 * Finds, adds, equips and names the armour of a character record. A record holds its pieces in one
 * list and keeps, for each of the four slots, the item index of the worn piece; slotOf maps a slot
 * type to that field, so reading and equipping share one mapping. List handling and text numbering
 * go through the equipment_lists helpers. The changes are made to the record in memory, and
 * equipping also refreshes the stats of the live character, if there is one.
 */
#include "items/armor_manager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "items/equipment_lists.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

// The record's worn slot of an armour slot type, or null for None and Length.
template <class Record>
auto slotOf(Record& record, ArmorManager::ArmorSlotType slotType) -> decltype(&record.equippedHelmetDataIndex) {
    // The return type follows the constness of the record: a const record gives a pointer for
    // reading, a mutable one a pointer that equipArmor can write through. A new slot type needs a
    // case here, or it is treated as no slot.
    switch (slotType) {
        case ArmorManager::ArmorSlotType::Helmet: return &record.equippedHelmetDataIndex;
        case ArmorManager::ArmorSlotType::Armor: return &record.equippedArmorDataIndex;
        case ArmorManager::ArmorSlotType::Cape: return &record.equippedCapeDataIndex;
        case ArmorManager::ArmorSlotType::Boots: return &record.equippedBootsDataIndex;
        default: return nullptr;
    }
}

template <class Enum>
std::string upperName(Enum value) {
    std::string name(record::enumName(value));
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void ArmorManager::setDefaultSprites() {
    // The assignment replaces the whole list, so entries added before this call are gone, while
    // entries appended after it take precedence in getArmorIcon.
    armorIconList = equipment_lists::atlasIcons<ArmorIconData, ArmorTypeData, ArmorSlotType, ArmorTypeData::ArmorType, ArmorAttributeType>(
        "ArmorIcon_");
}

ArmorManager::Armor ArmorManager::getArmorData(const DataManager::CharacterData& record, std::int64_t itemIndex) {
    return equipment_lists::findPiece(record.armorInventoryData, itemIndex);
}

ArmorManager::Armor ArmorManager::getEquippedArmorData(const DataManager::CharacterData& record, ArmorSlotType slotType) {
    const std::int64_t* slot = slotOf(record, slotType);
    // The field holds an item index and not a position in the list, so the piece is searched for
    // in the inventory.
    return slot != nullptr ? getArmorData(record, *slot) : nullptr;
}

bool ArmorManager::obtainArmor(DataManager::CharacterData& record, const Armor& armor, bool ignoreInventoryCount) {
    return equipment_lists::appendPiece(record, record.armorInventoryData, armor, ignoreInventoryCount);
}

// All checks come before the first write, so a refused call leaves both the record and the live
// character as they were.
void ArmorManager::equipArmor(DataManager::CharacterData& record, ArmorSlotType slotType, const Armor& armor) {
    std::int64_t* slot = slotOf(record, slotType);
    if (slot == nullptr) return;
    // A null piece passes this check and the next one, because it is the request to empty the
    // slot. A piece without a kind is refused, since its slot cannot be known.
    if (armor != nullptr && (armor->currentArmorType == nullptr || armor->currentArmorType->currentSlotType != slotType)) return;
    if (armor != nullptr && !equipment_lists::holds(record.armorInventoryData, armor)) return;
    equipment_lists::wear(record.armorInventoryData, *slot, armor);
    // The record may have no object in the scene; then the change stays in the record and there
    // are no live stats to refresh.
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(record)) character->refreshCharacterStat();
}

ArmorManager::ArmorAttributeType ArmorManager::getRandomAttribute(const RandomRange& random) {
    // The upper bound is exclusive. Length is 4, so the draw gives 0 to 3, which is Evade to
    // Counter.
    return static_cast<ArmorAttributeType>(random(0, static_cast<int>(ArmorAttributeType::Length)));
}

ArmorManager::ArmorAttributeType ArmorManager::getRandomAttribute(DataManager::ConsumableInventoryData& chestData) {
    // The draw advances the stream stored in the chest stack, which is why chestData is not const.
    // The cast cuts any fraction, so a value of 2.7 would give 2, Spell.
    return static_cast<ArmorAttributeType>(static_cast<int>(chestData.lotteryRandomForAttribute.getRandomValue(0, 4)));
}

std::vector<std::shared_ptr<DataManager::InventoryData>> ArmorManager::getTotalArmorDataListForUse(const DataManager::CharacterData& record,
                                                                                                   InventoryManagerTypes::Grade grade,
                                                                                                   const std::vector<Armor>& exceptData,
                                                                                                   bool withLegend) {
    return equipment_lists::materialPieces(
        record.armorInventoryData, grade, withLegend,
        [&](const Armor& piece) { return std::find(exceptData.begin(), exceptData.end(), piece) != exceptData.end(); },
        [](const DataManager::ArmorInventoryData& piece) {
            // A piece without a kind is not treated as Legend, so withLegend does not affect it.
            return piece.currentArmorType != nullptr && piece.currentArmorType->currentArmorType == ArmorTypeData::ArmorType::Legend;
        });
}

std::string ArmorManager::getArmorAttributeName(ArmorAttributeType attribute) {
    // The text number is one above the enum value: Evade is 0 and reads "ARMOR_ATTRIBUTE_1".
    return equipment_lists::numberedText("ARMOR_ATTRIBUTE_", static_cast<int>(attribute));
}

std::string ArmorManager::getArmorTypeNameText(ArmorSlotType slotType) {
    return equipment_lists::numberedText("ARMOR_CLASS_", static_cast<int>(slotType));
}

std::string ArmorManager::getArmorName(const ArmorTypeData& typeData) {
    // The key puts the type before the slot: a Demon Helmet gives "ARMOR_NAME_DEMON_HELMET".
    // Renaming an enum value therefore also changes the text key that is looked up.
    const std::string key = "ARMOR_NAME_" + upperName(typeData.currentArmorType) + "_" + upperName(typeData.currentSlotType);
    return I18NManager::Get(key) + " : " + getArmorAttributeName(typeData.currentArmorAttributeType);
}

std::shared_ptr<const engine::Sprite> ArmorManager::getArmorIcon(const ArmorTypeData& typeData) {
    const ArmorManager* manager = instance();
    // Without a manager in the scene there is no icon list, and the result is null.
    return manager != nullptr ? equipment_lists::lastIcon(manager->armorIconList, &ArmorIconData::armorData, typeData) : nullptr;
}
