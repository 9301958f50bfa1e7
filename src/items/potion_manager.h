#pragma once

#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "items/inventory_manager_types.h"

// Potions and foods: which consumables heal, their cool-downs and drinking them.
class PotionManager : public ManagerSingleton<PotionManager> {
    VELOR_CLASS(PotionManager)
public:
    using ConsumableType = InventoryManagerTypes::InventoryConsumableItemType;

    // Whether the consumable restores HP (the three HP potions and the HP foods).
    static constexpr bool isHPPotion(ConsumableType itemType) {
        switch (itemType) {
            case ConsumableType::StarterHPPotion:
            case ConsumableType::JuniorHPPotion:
            case ConsumableType::SeniorHPPotion:
            case ConsumableType::Corn:
            case ConsumableType::FriedEgg:
            case ConsumableType::Chicken:
            case ConsumableType::Pizza: return true;
            default: return false;
        }
    }

    // Whether the consumable restores mana.
    static constexpr bool isManaPotion(ConsumableType itemType) {
        switch (itemType) {
            case ConsumableType::StarterMPPotion:
            case ConsumableType::JuniorMPPotion:
            case ConsumableType::SeniorMPPotion:
            case ConsumableType::WaterMelon:
            case ConsumableType::Coke:
            case ConsumableType::IceCream:
            case ConsumableType::Lemonade: return true;
            default: return false;
        }
    }

    // Whether the consumable is a potion or food at all.
    static constexpr bool isPotion(ConsumableType itemType) { return isHPPotion(itemType) || isManaPotion(itemType); }

    // One row of the potion table: the share of the maximum HP or mana healed and the cool-down.
    struct PotionData {
        ConsumableType potionType = ConsumableType::None;
        double percent = 0.0;
        float cooltime = 0.0f;
    };
    // The potion table, one row a potion or food; a test may change rows (engine::StaticReset puts
    // the game's rows back).
    static std::vector<PotionData>& potionDataList();
    // The cool-down of the type in seconds; 0 for a consumable that is no potion.
    static float getPotionCooltime(ConsumableType potionType);
    // The share of the maximum the type heals, in percent; 0 for a consumable that is no potion.
    static double getPotionPercent(ConsumableType potionType);
    // That share with the record's PotionValueIncreases stat (all its sources).
    static double getPotionPercent(const DataManager::CharacterData& record, ConsumableType potionType);

    // Shows the crowd-control cure button with the current character's count of the cure potion
    // while it holds some and carries a crowd control; hides it otherwise.
    static void refreshCCPotionState() {}

    // Refreshes the potion counts shown on the HUD.
    void startGame() override { displayPotionText(); }
    // Writes the current character's potion counts into the HUD.
    virtual void displayPotionText() {}

    // Whether the record may drink a potion of the type now (its HP or mana cool-down over, the
    // type of that kind and held). Stand-in: always false yet (comes with the potions).
    virtual bool isCanUsePotion(const DataManager::CharacterData& record, ConsumableType potionType, bool isHPPotion);
    // Drinks one potion of the type for the record. Stand-in: drinks nothing and changes nothing
    // yet (comes with the potions).
    virtual void usePotion(DataManager::CharacterData& record, ConsumableType potionType, bool isHPPotion);
};
