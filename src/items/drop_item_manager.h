#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/math/vector.h"
#include "items/drop_item_manager_types.h"
#include "items/random_range.h"
#include "monsters/monster_manager_types.h"

class MonsterObject;
class UnitStatData;

// Drops on the field: what a kill drops, the drop objects and collecting them.
class DropItemManager : public ManagerSingleton<DropItemManager> {
    VELOR_CLASS(DropItemManager)
public:
    using DropItemDataType = DropItemManagerTypes::DropItemDataType;
    using DropItemTypeList = std::vector<std::shared_ptr<DropItemDataType>>;

    // One concrete drop: its kind, the generated piece of an equipment drop, and the amount.
    struct DropItemData {
        std::shared_ptr<DropItemDataType> dropItemTypeData;
        std::shared_ptr<DataManager::WeaponInventoryData> currentWeaponData;
        std::shared_ptr<DataManager::ArmorInventoryData> currentArmorData;
        std::shared_ptr<DataManager::AccessoryInventoryData> currentAccessoryData;
        double value = 0.0;

        DropItemData() = default;
        DropItemData(std::shared_ptr<DropItemDataType> kind, double amount) : dropItemTypeData(std::move(kind)), value(amount) {}
        // A drop of the piece, of a new kind of the piece's family.
        explicit DropItemData(std::shared_ptr<DataManager::WeaponInventoryData> weapon)
            : dropItemTypeData(std::make_shared<DropItemDataType>(InventoryManagerTypes::InventorySlotType::Weapon)),
              currentWeaponData(std::move(weapon)) {}
        explicit DropItemData(std::shared_ptr<DataManager::ArmorInventoryData> armor)
            : dropItemTypeData(std::make_shared<DropItemDataType>(InventoryManagerTypes::InventorySlotType::Armor)),
              currentArmorData(std::move(armor)) {}
        explicit DropItemData(std::shared_ptr<DataManager::AccessoryInventoryData> accessory)
            : dropItemTypeData(std::make_shared<DropItemDataType>(InventoryManagerTypes::InventorySlotType::Accessory)),
              currentAccessoryData(std::move(accessory)) {}
    };

    // Seconds a drop lies on the ground before it flies to its owner.
    static constexpr float dropItemLifeTime = 1.5f;
    // Spacing factor of a kill's spray of drops.
    static constexpr float dropItemInterval = 1.0f;

    // The drop kinds of one kill for its receiver, in order: without isAIRefresh the kill's gold
    // (with the receiver's GoldGain) in 1 or 2 equal piles, the count drawn by random; the kind's
    // booty at MonsterManager::getMonsterBootyDropChance percent; for a boss, a Pirate wearer's
    // extra booty pieces (the skin's value 2). Stand-in: the drop table, the soul stone and the
    // event ingredients are not added yet (they come with the drops).
    static DropItemTypeList getMonsterDropItemTypeList(MonsterManagerTypes::MonsterType monsterType,
                                                       const DataManager::CharacterData& attackerData, const UnitStatData& attackerStat,
                                                       std::int64_t monsterLevel, bool isMiniBoss, bool isBoss, bool isAIRefresh,
                                                       const RandomRange& random = engineRandomRange);
    // The concrete drop of a kind with that amount. Stand-in: an equipment kind gets no generated
    // piece yet, so it credits nothing (comes with the drops' equipment generation).
    static std::shared_ptr<DropItemData> convertDropTypeToDropData(const UnitStatData& attackerStat, const std::shared_ptr<DropItemDataType>& kind,
                                                                   double value, std::int64_t monsterLevel, bool isMiniBoss, bool isBoss,
                                                                   bool isBossRaid);
    // One drop of the kind for the owner from the monster; none when the owner, the kind or the
    // monster is missing or the owner's character is not on the field. Stand-in: no drop object
    // springs out and flies to the owner yet; the drop is credited at once through the manager's
    // collectEvent (the drop objects come with the drops).
    static std::shared_ptr<DropItemData> spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                       const std::shared_ptr<DropItemDataType>& kind, double value,
                                                       engine::Vector2 spawnPosition, MonsterObject* targetMonster, int index,
                                                       int totalDropItemCount);
    // The same for count units of an etc item.
    static std::shared_ptr<DropItemData> spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                       InventoryManagerTypes::InventoryEtcItemType etcType, double value,
                                                       engine::Vector2 spawnPosition, MonsterObject* targetMonster, int index,
                                                       int totalDropItemCount);

    // Credits the drop to the receiver: a currency, or an item when it fits its inventory (the
    // limit is ignored in the boss raid); an obtained piece may be sold at once (autoSellEvent).
    // Saves nothing. Stand-in: the gain lines, the inventory window and the gold daily quest are
    // not told yet (they come with the HUD, the windows and the daily quests).
    virtual void collectEvent(DataManager::CharacterData& receiver, const DropItemData& drop);
    // Sells a freshly obtained low-grade piece when the receiver's auto level and settings ask
    // for it. Stand-in: sells nothing yet (comes with the drops).
    virtual void autoSellEvent(DataManager::CharacterData& receiver, const std::shared_ptr<DataManager::InventoryData>& piece);
    // Collects every drop still lying on the field.
    virtual void collectAllItems() {}

    // Collects the drops left from the last game.
    void startGame() override { collectAllItems(); }
    // Collects the drops still lying on the field.
    void endGame() override { collectAllItems(); }
};
