/*
 * Works out which set effects a character's worn accessories give, and lets a caller try out a
 * piece in place of a worn one. Everything starts from one list of worn pieces, in which a chosen
 * slot can be left out and a substitute put in. That list is grouped by grade together with either
 * type or attribute, and the groups are then counted for display or matched with the balance data
 * to add up stats. The record is only read, so a trial needs no equipping and no undoing.
 */
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "items/accessory_manager.h"
#include "items/equipment_lists.h"
#include "items/equipment_stats.h"

namespace {

using Slot = AccessoryManager::AccessorySlotType;
using AccessoryType = AccessoryManager::AccessoryType;
using AccessoryAttributeType = AccessoryManager::AccessoryAttributeType;

// Serves both as the grouping key and as the key looked up by getAccessoryTypeSetEffectCount, so
// the two agree, also for a piece without a kind, which counts as None.
AccessoryType typeOf(const DataManager::AccessoryInventoryData& accessory) {
    return accessory.currentAccessoryType != nullptr ? accessory.currentAccessoryType->currentAccessoryType : AccessoryType::None;
}

AccessoryAttributeType attributeOf(const DataManager::AccessoryInventoryData& accessory) {
    return accessory.currentAccessoryType != nullptr ? accessory.currentAccessoryType->currentAccessoryAttributeType
                                                     : AccessoryAttributeType::None;
}

}  // namespace

// For the pieces exactly as worn, pass AccessorySlotType::None and a null additionalData: no slot
// is then excepted and empty slots are skipped. The result holds no gaps, so a position in it does
// not tell the slot.
std::vector<AccessoryManager::Accessory> AccessoryManager::getTotalEquippedAccessoryDataByList(const DataManager::CharacterData& record,
                                                                                               AccessorySlotType exceptType, int exceptIndex,
                                                                                               const Accessory& additionalData) {
    struct WornSlot {
        Slot slot;
        int index;
        std::int64_t itemIndex;
    };
    // The row order is the order of the result. The necklace's index 0 is just a placeholder,
    // since its exception test does not look at the index.
    const WornSlot slots[] = {{Slot::Necklace, 0, record.equippedNecklaceDataIndex},
                              {Slot::Earring, 1, record.equippedEarringData1Index},
                              {Slot::Earring, 2, record.equippedEarringData2Index},
                              {Slot::Ring, 1, record.equippedRingData1Index},
                              {Slot::Ring, 2, record.equippedRingData2Index}};
    std::vector<Accessory> worn;
    for (const auto& [slot, index, itemIndex] : slots) {
        // An earring or ring slot needs both type and index to match: Ring with 2 leaves out the
        // second ring only, and Ring with 0 leaves out none.
        const bool isExcepted = slot == exceptType && (slot == Slot::Necklace || index == exceptIndex);
        Accessory piece = isExcepted ? nullptr : getAccessoryData(record, itemIndex);
        // The substitute goes into each slot without a piece, not just the excepted one, and its
        // own slot type is not checked. With ring 2 excepted and earring 2 empty, the list becomes
        // necklace, earring 1, substitute, ring 1, substitute. The repeat does not inflate a set,
        // as a group takes each piece once.
        if (piece == nullptr) piece = additionalData;
        if (piece != nullptr) worn.push_back(piece);
    }
    return worn;
}

AccessoryManager::AccessoryTypeSetEffectData AccessoryManager::getTotalOnAccessoryTypeSetEffectData(const DataManager::CharacterData& record,
                                                                                                    AccessorySlotType exceptType,
                                                                                                    int exceptIndex,
                                                                                                    const Accessory& additionalData) {
    return equipment_stats::group<AccessoryType>(getTotalEquippedAccessoryDataByList(record, exceptType, exceptIndex, additionalData), typeOf);
}

AccessoryManager::AccessoryAttributeSetEffectData AccessoryManager::getTotalOnAccessoryAttributeSetEffectData(
    const DataManager::CharacterData& record, AccessorySlotType exceptType, int exceptIndex, const Accessory& additionalData) {
    return equipment_stats::group<AccessoryAttributeType>(getTotalEquippedAccessoryDataByList(record, exceptType, exceptIndex, additionalData),
                                                          attributeOf);
}

// The worn list is built once and grouped twice, so both groupings judge the same pieces. Each
// addSetEffects call adds to the same stat record, so a piece can count towards a type set and an
// attribute set at once. The current balance data has to be available, as its two effect tables
// are read directly.
UnitStatData AccessoryManager::getAvailableSetEffectStat(const DataManager::CharacterData& record, AccessorySlotType exceptType, int exceptIndex,
                                                         const Accessory& additionalData) {
    const auto balance = BalanceManager::currentBalanceData();
    const std::vector<Accessory> worn = getTotalEquippedAccessoryDataByList(record, exceptType, exceptIndex, additionalData);
    UnitStatData stat;
    equipment_stats::addSetEffects(equipment_stats::group<AccessoryType>(worn, typeOf), balance->accessoryTypeSetEffectData, stat);
    equipment_stats::addSetEffects(equipment_stats::group<AccessoryAttributeType>(worn, attributeOf),
                                   balance->accessoryAttributeTypeSetEffectData, stat);
    return stat;
}

// The accessory only names the group, by its grade and type, and need not be worn itself. To count
// a set as it would be with the piece on, pass it as additionalData too, with the slot it would
// take as the exception.
int AccessoryManager::getAccessoryTypeSetEffectCount(const DataManager::CharacterData& record, const DataManager::AccessoryInventoryData& accessory,
                                                     AccessorySlotType exceptType, int exceptIndex, const Accessory& additionalData) {
    return equipment_stats::setCount(getTotalOnAccessoryTypeSetEffectData(record, exceptType, exceptIndex, additionalData), accessory.currentGrade,
                                     typeOf(accessory));
}

int AccessoryManager::getAccessoryAttributeSetEffectCount(const DataManager::CharacterData& record,
                                                          const DataManager::AccessoryInventoryData& accessory, AccessorySlotType exceptType,
                                                          int exceptIndex, const Accessory& additionalData) {
    // Same steps as the type count, but keyed by attributeOf, so pieces of different types share a
    // group when grade and attribute match.
    return equipment_stats::setCount(getTotalOnAccessoryAttributeSetEffectData(record, exceptType, exceptIndex, additionalData),
                                     accessory.currentGrade, attributeOf(accessory));
}

// The key's number is one above the enum value, so a type of value 0 reads
// "ACCESSORY_SET_EFFECT_NAME_1".
std::string AccessoryManager::getAccessoryTypeSetEffectName(AccessoryType type) {
    return equipment_lists::numberedText("ACCESSORY_SET_EFFECT_NAME_", static_cast<int>(type));
}

std::string AccessoryManager::getAccessoryAttributeSetEffectName(AccessoryAttributeType attribute) {
    // One shared pattern serves every attribute, with the attribute's translated name filled in,
    // so a new attribute needs a name text but no set text of its own.
    return Util::Format(I18NManager::Get("ATTRIBUTE_SET_EFFECT_NAME"), getAccessoryAttributeName(attribute));
}
