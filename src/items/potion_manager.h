#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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

    using CharacterDataRef = std::shared_ptr<DataManager::CharacterData>;

    // One character's HP or mana cool-down: the seconds left and the type drunk last.
    struct CooltimeData {
        float cooltime = 0.0f;
        ConsumableType potionType = ConsumableType::StarterHPPotion;
    };
    // The HP and mana cool-downs by character record, made on a character's first drink or check
    // and kept in memory while the game runs (never saved).
    std::map<CharacterDataRef, CooltimeData> m_hpPotionCooltimeData;
    std::map<CharacterDataRef, CooltimeData> m_manaPotionCooltimeData;

    // The HUD's HP and mana potion buttons (scene data): the chosen potion's icon and count, the
    // filled overlay of the cool-down and its seconds.
    engine::Ref<engine::ui::Image> hpPotionImage;
    engine::Ref<engine::ui::Text> hpPotionText;
    engine::Ref<engine::ui::Image> hpPotionCooltimeBackground;
    engine::Ref<engine::ui::Text> hpPotionCooltimeText;
    engine::Ref<engine::ui::Image> mpPotionImage;
    engine::Ref<engine::ui::Text> mpPotionText;
    engine::Ref<engine::ui::Image> mpPotionCooltimeBackground;
    engine::Ref<engine::ui::Text> mpPotionCooltimeText;
    // The crowd-control button, which drinks an energy drink, and its count (scene data).
    engine::Ref<engine::GameObject> ccPotionButtonObject;
    engine::Ref<engine::ui::Text> ccPotionCountText;

    // The full cool-down of the record's current HP or mana potion.
    static float getPotionCooltime(const DataManager::CharacterData& record, bool isHPPotion);

    // Whether the record may drink a potion of the type now: its cool-down of that kind has run out
    // (the cool-down record is made here when missing), the type is of that kind and one is held.
    virtual bool isCanUsePotion(const CharacterDataRef& record, ConsumableType potionType, bool isHPPotion);
    // Drinks one potion of the type: the kind's cool-down starts, the character's unit heals (a
    // Nurse wearer's party too) and one unit is consumed with a save. isSuccess tells whether it
    // was drunk; nothing changes without a living unit on the field or when it may not be drunk.
    virtual void usePotion(const CharacterDataRef& record, ConsumableType potionType, bool isHPPotion, bool& isSuccess);
    void usePotion(const CharacterDataRef& record, ConsumableType potionType, bool isHPPotion);
    // Drinks the record's current HP or mana potion.
    void usePotion(const CharacterDataRef& record, bool isHPPotion);
    // Makes a held potion the record's current HP or mana potion; ignores non-potions and potions
    // not held.
    void equipPotion(DataManager::CharacterData& record, ConsumableType potionType);
    // Seconds left of the record's HP or mana cool-down; 0 without a cool-down record.
    float getPotionRemainCooltime(const CharacterDataRef& record, bool isHPPotion) const;
    // The type the record drank last of that kind; None without a cool-down record.
    ConsumableType getCurrentUsingPotionType(const CharacterDataRef& record, bool isHPPotion) const;

    // Refreshes the potion counts shown on the HUD.
    void startGame() override { displayPotionText(); }
    // Counts every cool-down down by the game's frame time and draws the current character's
    // overlays.
    void onFrame() override;
    // Writes the current character's chosen potions into the HUD buttons: icon and count held.
    virtual void displayPotionText();
    // Shows the crowd-control button with the current character's count of energy drinks while it
    // holds one and its unit carries a crowd control; hides it otherwise.
    static void refreshCCPotionState();

    // The HUD's HP and mana buttons: the current character drinks its chosen potion.
    void OnClickUsePotion(bool isHPPotion);
    // The HUD's crowd-control button: the current character uses an energy drink.
    void OnClickUseCCPotion();

private:
    std::map<CharacterDataRef, CooltimeData>& cooltimeData(bool isHPPotion) {
        return isHPPotion ? m_hpPotionCooltimeData : m_manaPotionCooltimeData;
    }
    const std::map<CharacterDataRef, CooltimeData>& cooltimeData(bool isHPPotion) const {
        return isHPPotion ? m_hpPotionCooltimeData : m_manaPotionCooltimeData;
    }
    // One kind's overlay of the current character from its record: the share of the full
    // cool-down left with its seconds, or empty with the seconds hidden once it has run out.
    void drawCooltime(bool isHPPotion, const CooltimeData* data);
};
