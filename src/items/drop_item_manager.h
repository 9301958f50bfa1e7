#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "items/drop_item_manager_types.h"

// Drops on the field: what a kill drops, the drop objects and collecting them.
class DropItemManager : public ManagerSingleton<DropItemManager> {
    VELOR_CLASS(DropItemManager)
public:
    using DropItemDataType = DropItemManagerTypes::DropItemDataType;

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
