/*
 * Handles the accessories one character holds and wears: lookup, equipping, choice of slot, random
 * attributes, material lists, names and icons. A worn slot holds only an item index, with -1 for
 * empty, and the piece itself stays in the record's accessory list, so reading a slot means a
 * second lookup in that list. The slot functions share slotOf, which turns a slot type and index
 * into the record field to read or write. Work that does not depend on accessory slots goes to the
 * equipment_lists helpers, with small callbacks for what is particular to accessories.
 */
#include "items/accessory_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "items/equipment_lists.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

using Slot = AccessoryManager::AccessorySlotType;

// The record's worn slot of the slot type and index (the necklace has one, earrings and rings 1
// and 2), or null when there is no such slot.
template <class Record>
auto slotOf(Record& record, Slot slotType, int slotIndex) -> decltype(&record.equippedNecklaceDataIndex) {
    // The return type follows the record's constness: a const record yields a pointer to const for
    // the getters, a mutable one a pointer equipAccessory can write through. The necklace case
    // ignores slotIndex, while an earring or ring index other than 1 or 2 gives null.
    switch (slotType) {
        case Slot::Necklace: return &record.equippedNecklaceDataIndex;
        case Slot::Earring:
            if (slotIndex == 1) return &record.equippedEarringData1Index;
            return slotIndex == 2 ? &record.equippedEarringData2Index : nullptr;
        case Slot::Ring:
            if (slotIndex == 1) return &record.equippedRingData1Index;
            return slotIndex == 2 ? &record.equippedRingData2Index : nullptr;
        default: return nullptr;
    }
}

// A piece without a kind counts as None, which matches no real slot, so equipAccessory turns it
// away.
Slot slotTypeOf(const DataManager::AccessoryInventoryData& accessory) {
    return accessory.currentAccessoryType != nullptr ? accessory.currentAccessoryType->currentSlotType : Slot::None;
}

}  // namespace

// The assignment replaces the whole list, including entries set before the call.
void AccessoryManager::setDefaultSprites() {
    accessoryIconList = equipment_lists::atlasIcons<AccessoryIconData, AccessoryTypeData, AccessorySlotType,
                                                    AccessoryTypeData::AccessoryType, AccessoryAttributeType>("AccessoryIcon_");
}

AccessoryManager::Accessory AccessoryManager::getAccessoryData(const DataManager::CharacterData& record, std::int64_t itemIndex) {
    return equipment_lists::findPiece(record.accessoryInventoryData, itemIndex);
}

// Null comes from two places: slotOf knows no such slot, or the index stored in the slot matches
// no piece in the list, as with an empty slot.
AccessoryManager::Accessory AccessoryManager::getEquippedAccessoryData(const DataManager::CharacterData& record, AccessorySlotType slotType,
                                                                      int slotIndex) {
    const std::int64_t* slot = slotOf(record, slotType, slotIndex);
    return slot != nullptr ? getAccessoryData(record, *slot) : nullptr;
}

bool AccessoryManager::obtainAccessory(DataManager::CharacterData& record, const Accessory& accessory, bool ignoreInventoryCount) {
    return equipment_lists::appendPiece(record, record.accessoryInventoryData, accessory, ignoreInventoryCount);
}

// All checks come before the first write, so a refused call leaves the record and the stats as
// they were. A null accessory skips the piece checks and goes on to empty the slot.
void AccessoryManager::equipAccessory(DataManager::CharacterData& record, AccessorySlotType slotType, const Accessory& accessory,
                                      int targetSlotIndex) {
    // For a necklace this gives 1, which slotOf ignores. For a ring already worn in slot 1 with
    // slot 2 free it gives 2, so the ring moves over and slot 1 is cleared below.
    if (targetSlotIndex < 0) targetSlotIndex = getAccessoryAvailableSlotIndex(record, slotType);
    std::int64_t* slot = slotOf(record, slotType, targetSlotIndex);
    if (slot == nullptr) return;
    if (accessory != nullptr && slotTypeOf(*accessory) != slotType) return;
    // The slot will store just the item index, which getEquippedAccessoryData later looks up in
    // this same list, so the piece has to be in it.
    if (accessory != nullptr && !equipment_lists::holds(record.accessoryInventoryData, accessory)) return;
    // An earring or ring moved to its other slot leaves the one it was in.
    if (accessory != nullptr && slotType != Slot::Necklace) {
        // 3 - targetSlotIndex swaps 1 and 2. The index is known to be 1 or 2 here, because slotOf
        // returned a slot for it above, so other is not null. Without this step one piece would
        // fill both slots and count twice.
        std::int64_t* other = slotOf(record, slotType, 3 - targetSlotIndex);
        if (*other == accessory->itemIndex) *other = -1;
    }
    equipment_lists::wear(record.accessoryInventoryData, *slot, accessory);
    // Comes after the slots are written so that the refresh sees the new piece. A record with no
    // character object has nothing to refresh, and the change stays in the record alone.
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(record)) character->refreshCharacterStat();
}

// With slots 1 and 2 as (worn, empty) the answer is 2; (empty, empty), (empty, worn) and (worn,
// worn) all give 1, and in the last case the piece in slot 1 gets replaced.
int AccessoryManager::getAccessoryAvailableSlotIndex(const DataManager::CharacterData& record, AccessorySlotType slotType) {
    switch (slotType) {
        case Slot::Earring: return record.equippedEarringData1Index != -1 && record.equippedEarringData2Index == -1 ? 2 : 1;
        case Slot::Ring: return record.equippedRingData1Index != -1 && record.equippedRingData2Index == -1 ? 2 : 1;
        default: return 1;
    }
}

// Compares item indexes, not objects, so a copy of a worn piece is found as well. Both slotOf
// results can be dereferenced because the type is already narrowed to earring or ring and the
// indexes are 1 and 2.
int AccessoryManager::getAccessoryEquippedIndex(const DataManager::CharacterData& record, const DataManager::AccessoryInventoryData& accessory) {
    const Slot slotType = slotTypeOf(accessory);
    if (slotType != Slot::Earring && slotType != Slot::Ring) return 0;
    if (*slotOf(record, slotType, 1) == accessory.itemIndex) return 1;
    return *slotOf(record, slotType, 2) == accessory.itemIndex ? 2 : 0;
}

// Length serves as the upper bound and is not an attribute itself, so a RandomRange passed in has
// to exclude its upper bound.
AccessoryManager::AccessoryAttributeType AccessoryManager::getRandomAttribute(const RandomRange& random) {
    return static_cast<AccessoryAttributeType>(random(0, static_cast<int>(AccessoryAttributeType::Length)));
}

// Takes the chest stack by mutable reference because the draw comes from the stream stored in it.
// The bound is a literal 4 and, unlike the other overload, does not follow the enum's Length.
AccessoryManager::AccessoryAttributeType AccessoryManager::getRandomAttribute(DataManager::ConsumableInventoryData& chestData) {
    return static_cast<AccessoryAttributeType>(static_cast<int>(chestData.lotteryRandomForAttribute.getRandomValue(0, 4)));
}

std::vector<std::shared_ptr<DataManager::InventoryData>> AccessoryManager::getTotalAccessoryDataListForUse(
    const DataManager::CharacterData& record, InventoryManagerTypes::Grade grade, const std::vector<Accessory>& exceptData, bool withLegend) {
    // The first callback drops exceptData by comparing shared pointers, so only the very same
    // object is left out, not another piece with equal contents. The second tells materialPieces
    // which pieces are Legend; one without a kind is not.
    return equipment_lists::materialPieces(
        record.accessoryInventoryData, grade, withLegend,
        [&](const Accessory& piece) { return std::find(exceptData.begin(), exceptData.end(), piece) != exceptData.end(); },
        [](const DataManager::AccessoryInventoryData& piece) {
            return piece.currentAccessoryType != nullptr &&
                   piece.currentAccessoryType->currentAccessoryType == AccessoryTypeData::AccessoryType::Legend;
        });
}

std::string AccessoryManager::getAccessoryAttributeName(AccessoryAttributeType attribute) {
    return equipment_lists::numberedText("ACCESSORY_ATTRIBUTE_", static_cast<int>(attribute));
}

std::string AccessoryManager::getAccessoryTypeNameText(AccessorySlotType slotType) {
    return equipment_lists::numberedText("ACCESSORY_CLASS_", static_cast<int>(slotType));
}

// The type's text is a format pattern that takes the slot's name, and the attribute is joined on
// after it. A type of value 0 reads the key "ACCESSORY_TYPE_1", since the number in the key is one
// higher than the enum value.
std::string AccessoryManager::getAccessoryName(const AccessoryTypeData& typeData) {
    return Util::Format(equipment_lists::numberedText("ACCESSORY_TYPE_", static_cast<int>(typeData.currentAccessoryType)),
                        getAccessoryTypeNameText(typeData.currentSlotType)) +
           " : " + getAccessoryAttributeName(typeData.currentAccessoryAttributeType);
}

std::shared_ptr<const engine::Sprite> AccessoryManager::getAccessoryIcon(const AccessoryTypeData& typeData) {
    // The icons belong to the manager instance, so without one this static call returns null
    // instead of reading the list.
    const AccessoryManager* manager = instance();
    return manager != nullptr ? equipment_lists::lastIcon(manager->accessoryIconList, &AccessoryIconData::accessoryData, typeData) : nullptr;
}
