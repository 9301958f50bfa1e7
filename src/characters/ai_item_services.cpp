/*
 * Forwards the item operations of a simulated player to the static functions of the item managers.
 * The class holds no state: the character record comes in with each call, and a manager's result
 * goes back unchanged. What it adds is the fixed arguments some managers want, so those choices
 * are made here once for all callers. The methods are virtual, so a subclass can replace single
 * operations and keep the forwarding of the others.
 */
#include "characters/ai_item_services.h"

#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"

void AIItemServices::sellInventoryItem(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece) {
    // The last two arguments are fixed here; a caller cannot sell part of a piece through this
    // class.
    InventoryManager::sellInventoryItem(record, piece, 1, false);
}

bool AIItemServices::levelUpEquipment(DataManager::CharacterData& record, const Equipment& piece, const InventoryDataList& materials) {
    return InventoryManager::levelUpEquipment(record, piece, materials);
}

bool AIItemServices::promotionEquipment(DataManager::CharacterData& record, const Equipment& piece) {
    return InventoryManager::promotionEquipment(record, piece);
}

bool AIItemServices::reinforcementEquipment(DataManager::CharacterData& record, const Equipment& piece) {
    // Fixed for a simulated player: false goes without protection, true marks the caller as one.
    return InventoryManager::reinforcementEquipment(record, piece, false, true);
}

bool AIItemServices::tryAmplification(DataManager::CharacterData& record, const Equipment& piece) {
    // None as the grade type sets no particular grade for the attempt.
    return EquipmentAmplificationManager::tryAmplification(record, piece, EquipmentAmplificationManager::EquipmentAmplicationGradeType::None);
}

double AIItemServices::getEquipmentLevelUpTotalExp(const DataManager::EquipmentInventoryData& piece) {
    return InventoryManager::getEquipmentLevelUpTotalExp(piece);
}

double AIItemServices::getEquipmentLevelUpTotalExp(Grade grade, int level) { return InventoryManager::getEquipmentLevelUpTotalExp(grade, level); }

double AIItemServices::getCalculatedLevelUpMaterialExp(const DataManager::CharacterData& record, const DataManager::InventoryData& piece) {
    return InventoryManager::getCalculatedLevelUpMaterialExp(record, piece);
}

double AIItemServices::getRealFightingPower(const DataManager::CharacterData& record, const DataManager::WeaponInventoryData& weapon) {
    return WeaponManager::getRealFightingPower(record, weapon);
}

double AIItemServices::getRealFightingPower(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor) {
    return ArmorManager::getRealFightingPower(record, armor);
}

double AIItemServices::getRealFightingPower(const DataManager::CharacterData& record, const DataManager::AccessoryInventoryData& accessory) {
    // The same record fills both character parameters, and the slot index is always -1, unlike
    // equipAccessory below, which passes on the caller's index.
    return AccessoryManager::getRealFightingPower(record, record, accessory, -1);
}

void AIItemServices::equipWeapon(DataManager::CharacterData& record, const Weapon& weapon) { WeaponManager::equipWeapon(record, weapon); }

void AIItemServices::equipArmor(DataManager::CharacterData& record, ArmorSlotType slotType, const Armor& armor) {
    ArmorManager::equipArmor(record, slotType, armor);
}

void AIItemServices::equipAccessory(DataManager::CharacterData& record, AccessorySlotType slotType, const Accessory& accessory,
                                    int slotIndex) {
    AccessoryManager::equipAccessory(record, slotType, accessory, slotIndex);
}
