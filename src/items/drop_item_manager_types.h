#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "data/game_resources_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/item_type_hash.h"

// DropItemManager::DropItemDataType, apart from the manager so that the record headers need not include it
// (the manager names it by an alias).
struct DropItemManagerTypes {
    // A drop kind: a currency with its amount, a consumable or etc kind, or an equipment slot
    // whose piece is made when the drop is converted. Also the key of the balance drop tables.
    struct DropItemDataType {
        GameResourcesManagerTypes::GameResourceType gameResourcesType = GameResourcesManagerTypes::GameResourceType::None;
        double resourcesValue = 0.0;
        InventoryManagerTypes::InventorySlotType inventorySlotType = InventoryManagerTypes::InventorySlotType::None;
        InventoryManagerTypes::InventoryConsumableItemType consumableType = InventoryManagerTypes::InventoryConsumableItemType::None;
        InventoryManagerTypes::InventoryEtcItemType etcType = InventoryManagerTypes::InventoryEtcItemType::None;

        DropItemDataType() = default;
        DropItemDataType(GameResourcesManagerTypes::GameResourceType type, double amount)
            : gameResourcesType(type), resourcesValue(amount) {}
        explicit DropItemDataType(InventoryManagerTypes::InventoryConsumableItemType type)
            : resourcesValue(1.0), inventorySlotType(InventoryManagerTypes::InventorySlotType::Consumable), consumableType(type) {}
        explicit DropItemDataType(InventoryManagerTypes::InventoryEtcItemType type)
            : resourcesValue(1.0), inventorySlotType(InventoryManagerTypes::InventorySlotType::Etc), etcType(type) {}
        explicit DropItemDataType(InventoryManagerTypes::InventorySlotType equipmentSlot) : inventorySlotType(equipmentSlot) {}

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
};

// Drop kinds hash by the fields their equality compares.
template <>
struct std::hash<DropItemManagerTypes::DropItemDataType> {
    std::size_t operator()(const DropItemManagerTypes::DropItemDataType& d) const noexcept {
        return hashItemTypes({static_cast<std::int32_t>(d.gameResourcesType), static_cast<std::int32_t>(d.inventorySlotType),
                              static_cast<std::int32_t>(d.consumableType), static_cast<std::int32_t>(d.etcType)});
    }
};

template <>
struct record::KeyHash<DropItemManagerTypes::DropItemDataType> : std::hash<DropItemManagerTypes::DropItemDataType> {};

template <>
struct record::KeyEqual<DropItemManagerTypes::DropItemDataType> {
    bool operator()(const DropItemManagerTypes::DropItemDataType& a, const DropItemManagerTypes::DropItemDataType& b) const { return a == b; }
};
