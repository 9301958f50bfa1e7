#pragma once

#include <memory>
#include <vector>

#include "data/data_manager.h"
#include "items/accessory_manager_types.h"
#include "items/armor_manager_types.h"
#include "items/inventory_manager_types.h"

// The item operations a simulated player's growth uses, each forwarding to its manager; a test
// puts a recording fake in their place (AIManager::setItemServices).
class AIItemServices {
public:
    using InventoryDataList = std::vector<std::shared_ptr<DataManager::InventoryData>>;
    using Equipment = std::shared_ptr<DataManager::EquipmentInventoryData>;
    using Weapon = std::shared_ptr<DataManager::WeaponInventoryData>;
    using Armor = std::shared_ptr<DataManager::ArmorInventoryData>;
    using Accessory = std::shared_ptr<DataManager::AccessoryInventoryData>;
    using Grade = InventoryManagerTypes::Grade;
    using ArmorSlotType = ArmorManagerTypes::ArmorTypeData::ArmorSlotType;
    using AccessorySlotType = AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType;

    AIItemServices() = default;
    AIItemServices(const AIItemServices&) = delete;
    AIItemServices& operator=(const AIItemServices&) = delete;
    virtual ~AIItemServices() = default;

    // Sells the whole piece (InventoryManager::sellInventoryItem, without saving).
    virtual void sellInventoryItem(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece);
    // InventoryManager::levelUpEquipment, promotionEquipment and reinforcementEquipment (no
    // protection, as a simulated player); EquipmentAmplificationManager::tryAmplification at any grade.
    virtual bool levelUpEquipment(DataManager::CharacterData& record, const Equipment& piece, const InventoryDataList& materials);
    virtual bool promotionEquipment(DataManager::CharacterData& record, const Equipment& piece);
    virtual bool reinforcementEquipment(DataManager::CharacterData& record, const Equipment& piece);
    virtual bool tryAmplification(DataManager::CharacterData& record, const Equipment& piece);
    // The experience of the piece's next level, of a level of a grade, and of a piece as material.
    virtual double getEquipmentLevelUpTotalExp(const DataManager::EquipmentInventoryData& piece);
    virtual double getEquipmentLevelUpTotalExp(Grade grade, int level);
    virtual double getCalculatedLevelUpMaterialExp(const DataManager::CharacterData& record, const DataManager::InventoryData& piece);
    // The fighting power a piece adds in its slot.
    virtual double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::WeaponInventoryData& weapon);
    virtual double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor);
    virtual double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::AccessoryInventoryData& accessory);
    // Wears a piece (WeaponManager::equipWeapon, ArmorManager::equipArmor, AccessoryManager::equipAccessory).
    virtual void equipWeapon(DataManager::CharacterData& record, const Weapon& weapon);
    virtual void equipArmor(DataManager::CharacterData& record, ArmorSlotType slotType, const Armor& armor);
    virtual void equipAccessory(DataManager::CharacterData& record, AccessorySlotType slotType, const Accessory& accessory, int slotIndex);
};
