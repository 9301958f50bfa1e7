#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "core/manager_singleton.h"
#include "core/record/record.h"
#include "data/data_manager.h"
#include "data/game_resources_manager.h"
#include "items/inventory_manager.h"
#include "items/item_type_hash.h"

// Drops on the field: what a kill drops, the drop objects and collecting them.
class DropItemManager : public ManagerSingleton<DropItemManager> {
    VELOR_CLASS(DropItemManager)
public:
    // A drop kind: a currency with its amount, a consumable or etc kind, or an equipment slot
    // whose piece is made when the drop is converted. Also the key of the balance drop tables.
    struct DropItemDataType {
        GameResourcesManager::GameResourceType gameResourcesType = GameResourcesManager::GameResourceType::None;
        double resourcesValue = 0.0;
        InventoryManager::InventorySlotType inventorySlotType = InventoryManager::InventorySlotType::None;
        InventoryManager::InventoryConsumableItemType consumableType = InventoryManager::InventoryConsumableItemType::None;
        InventoryManager::InventoryEtcItemType etcType = InventoryManager::InventoryEtcItemType::None;

        DropItemDataType() = default;
        DropItemDataType(GameResourcesManager::GameResourceType type, double amount)
            : gameResourcesType(type), resourcesValue(amount) {}
        explicit DropItemDataType(InventoryManager::InventoryConsumableItemType type)
            : resourcesValue(1.0), inventorySlotType(InventoryManager::InventorySlotType::Consumable), consumableType(type) {}
        explicit DropItemDataType(InventoryManager::InventoryEtcItemType type)
            : resourcesValue(1.0), inventorySlotType(InventoryManager::InventorySlotType::Etc), etcType(type) {}
        explicit DropItemDataType(InventoryManager::InventorySlotType equipmentSlot) : inventorySlotType(equipmentSlot) {}

        // Two kinds are equal when their four type fields match; the amount is not compared.
        friend bool operator==(const DropItemDataType& a, const DropItemDataType& b) {
            return a.gameResourcesType == b.gameResourcesType && a.inventorySlotType == b.inventorySlotType &&
                   a.consumableType == b.consumableType && a.etcType == b.etcType;
        }
        // Equality of held kinds: a null side is never equal.
        static bool equals(const std::shared_ptr<DropItemDataType>& a, const std::shared_ptr<DropItemDataType>& b) {
            return a && b && *a == *b;
        }

        // The record description, written out so that equality can leave the amount out.
        using VelorSelf = DropItemDataType;
        static constexpr std::string_view velorRecordName = "DropItemManager+DropItemDataType";
        static constexpr bool velorValueRecord = false;
        static inline const bool velorAnnounced = ::record::detail::announce<DropItemDataType>();
        template <class VelorVisitor>
        static void velorFields(VelorVisitor& velorVisitor) {
            VELOR_FIELD(gameResourcesType);
            VELOR_FIELD(resourcesValue);
            VELOR_FIELD(inventorySlotType);
            VELOR_FIELD(consumableType);
            VELOR_FIELD(etcType);
        }
    };

    // One concrete drop: its kind, the generated piece of an equipment drop, and the amount.
    struct DropItemData {
        std::shared_ptr<DropItemDataType> dropItemTypeData;
        std::shared_ptr<DataManager::WeaponInventoryData> currentWeaponData;
        std::shared_ptr<DataManager::ArmorInventoryData> currentArmorData;
        std::shared_ptr<DataManager::AccessoryInventoryData> currentAccessoryData;
        double value = 0.0;

        DropItemData() = default;
        DropItemData(std::shared_ptr<DropItemDataType> kind, double amount) : dropItemTypeData(std::move(kind)), value(amount) {}
    };

    // Seconds a drop lies on the ground before it flies to its owner.
    static constexpr float dropItemLifeTime = 1.5f;
    // Spacing factor of a kill's spray of drops.
    static constexpr float dropItemInterval = 1.0f;

    // Collects every drop still lying on the field.
    virtual void collectAllItems() {}

    // Collects the drops left from the last game.
    void startGame() override { collectAllItems(); }
    // Collects the drops still lying on the field.
    void endGame() override { collectAllItems(); }
};

// Drop kinds hash by the fields their equality compares.
template <>
struct std::hash<DropItemManager::DropItemDataType> {
    std::size_t operator()(const DropItemManager::DropItemDataType& d) const noexcept {
        return hashItemTypes({static_cast<std::int32_t>(d.gameResourcesType), static_cast<std::int32_t>(d.inventorySlotType),
                              static_cast<std::int32_t>(d.consumableType), static_cast<std::int32_t>(d.etcType)});
    }
};

template <>
struct record::KeyHash<DropItemManager::DropItemDataType> : std::hash<DropItemManager::DropItemDataType> {};
template <>
struct record::KeyEqual<DropItemManager::DropItemDataType> {
    bool operator()(const DropItemManager::DropItemDataType& a, const DropItemManager::DropItemDataType& b) const { return a == b; }
};
