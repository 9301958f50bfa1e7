#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/manager_singleton.h"
#include "core/pooled_ref.h"
#include "data/data_manager.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "items/drop_item_manager_types.h"
#include "items/random_range.h"
#include "monsters/monster_manager_types.h"

class DropItemObject;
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

    // The scene point the drops of the player's own character fly to; set in the scene.
    engine::Ref<engine::GameObject> dropItemTargetTransform;
    // Per receiver, the engine clock (seconds since the start) before which no further C-grade,
    // respectively B-grade, piece of it is sold; kept while the game runs, never saved.
    std::map<const DataManager::CharacterData*, float> cGradeLastSellTimeData;
    std::map<const DataManager::CharacterData*, float> bGradeLastSellTimeData;
    // The drop objects out on the field, in spawn order.
    static std::vector<PooledRef<DropItemObject>> totalDropItemObjectList;

    // The drop kinds of one kill for its receiver, in order: without isAIRefresh the kill's gold
    // (with the receiver's GoldGain) in 1 or 2 equal piles; the rows of the kill's drop table that
    // the rolls pass (the receiver's ItemDropChance, the drop event, an own receiver's level gap
    // and caps, 1.5 times for a simulated player); with isAIRefresh nothing more; else the kind's
    // booty at MonsterManager::getMonsterBootyDropChance percent, a boss's extra booty for a Pirate
    // wearer, the soul stone (10 / 50 / 0.42 %) and the lunar event's ingredients.
    static DropItemTypeList getMonsterDropItemTypeList(MonsterManagerTypes::MonsterType monsterType,
                                                       const DataManager::CharacterData& attackerData, const UnitStatData& attackerStat,
                                                       std::int64_t monsterLevel, bool isMiniBoss, bool isBoss, bool isAIRefresh,
                                                       const RandomRange& random = engineRandomRange);
    // The concrete drop of a kind with that amount: a newly made piece for an equipment kind.
    static std::shared_ptr<DropItemData> convertDropTypeToDropData(const UnitStatData& attackerStat, const std::shared_ptr<DropItemDataType>& kind,
                                                                   double value, std::int64_t monsterLevel, bool isMiniBoss, bool isBoss,
                                                                   bool isBossRaid, const RandomRange& random = engineRandomRange);
    // A newly made piece of the kill: the account's next item index at once, a random class or
    // slot, Legend by the kill's legend roll or else a random type, a random attribute, grade C
    // below level 51 and else C or B.
    static std::shared_ptr<DataManager::WeaponInventoryData> getWeaponData(const UnitStatData& attackerStat, std::int64_t monsterLevel,
                                                                           bool isMiniBoss, bool isBoss, bool isBossRaid,
                                                                           const RandomRange& random = engineRandomRange);
    static std::shared_ptr<DataManager::ArmorInventoryData> getArmorData(const UnitStatData& attackerStat, std::int64_t monsterLevel,
                                                                         bool isMiniBoss, bool isBoss, bool isBossRaid,
                                                                         const RandomRange& random = engineRandomRange);
    static std::shared_ptr<DataManager::AccessoryInventoryData> getAccessoryData(const UnitStatData& attackerStat, std::int64_t monsterLevel,
                                                                                 bool isMiniBoss, bool isBoss, bool isBossRaid,
                                                                                 const RandomRange& random = engineRandomRange);
    // The same with the monster's level and boss flags.
    static std::shared_ptr<DataManager::WeaponInventoryData> getWeaponData(const UnitStatData& attackerStat, const MonsterObject& monster,
                                                                           bool isBossRaid, const RandomRange& random = engineRandomRange);
    static std::shared_ptr<DataManager::ArmorInventoryData> getArmorData(const UnitStatData& attackerStat, const MonsterObject& monster,
                                                                         bool isBossRaid, const RandomRange& random = engineRandomRange);
    static std::shared_ptr<DataManager::AccessoryInventoryData> getAccessoryData(const UnitStatData& attackerStat, const MonsterObject& monster,
                                                                                 bool isBossRaid, const RandomRange& random = engineRandomRange);

    // One drop of the kind for the owner from the monster: a drop object springs out at the spawn
    // position and is credited when it reaches its owner. None when the owner, the kind or the
    // monster is missing or the owner's character is not on the field. Without the drop pool the
    // drop is credited at once.
    static std::shared_ptr<DropItemData> spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                       const std::shared_ptr<DropItemDataType>& kind, double value,
                                                       engine::Vector2 spawnPosition, MonsterObject* targetMonster, int index,
                                                       int totalDropItemCount, const RandomRange& random = engineRandomRange);
    // The same for a currency, a consumable or an etc item (value passed on as it is).
    static std::shared_ptr<DropItemData> spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                       GameResourcesManagerTypes::GameResourceType resourceType, double value,
                                                       engine::Vector2 spawnPosition, MonsterObject* targetMonster, int index,
                                                       int totalDropItemCount);
    static std::shared_ptr<DropItemData> spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                       InventoryManagerTypes::InventoryConsumableItemType consumableType, double value,
                                                       engine::Vector2 spawnPosition, MonsterObject* targetMonster, int index,
                                                       int totalDropItemCount);
    static std::shared_ptr<DropItemData> spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                       InventoryManagerTypes::InventoryEtcItemType etcType, double value,
                                                       engine::Vector2 spawnPosition, MonsterObject* targetMonster, int index,
                                                       int totalDropItemCount);

    // Re-opens the inventory window's tab of that slot when the window is open on it.
    static void refreshInventory(InventoryManagerTypes::InventorySlotType slotType);
    // The drop's icon: the currency's, the piece's or the item kind's; none for another currency.
    static std::shared_ptr<const engine::Sprite> getDropItemIcon(const DropItemData& drop);

    // Credits the drop to the receiver: a currency (gold also counts the GoldGain daily quest), or
    // an item when it fits its inventory (the limit is ignored in the boss raid) with the own
    // receiver's gain line or inventory tab; an obtained piece may be sold at once
    // (autoSellEvent). Saves nothing.
    virtual void collectEvent(DataManager::CharacterData& receiver, const DropItemData& drop);
    // Sells a freshly obtained level-1, unreinforced, unamplified C- or B-grade piece (not Legend)
    // when the receiver's auto level, its switch and the current character's slot switch ask for
    // it, at most once per the auto level's interval of engine time; the HUD's line comes first.
    virtual void autoSellEvent(DataManager::CharacterData& receiver, const std::shared_ptr<DataManager::InventoryData>& piece);
    // Credits every drop still out, each once, and recycles its object.
    virtual void collectAllItems();

    // Collects the drops left from the last game.
    void startGame() override { collectAllItems(); }
    // Collects the drops still lying on the field.
    void endGame() override { collectAllItems(); }
};
