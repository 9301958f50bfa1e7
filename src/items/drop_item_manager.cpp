#include "items/drop_item_manager.h"

#include <climits>
#include <string>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "core/stand_in_call_log.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

using Kind = DropItemManager::DropItemDataType;
using Slot = InventoryManagerTypes::InventorySlotType;

// The kind as the call log shows it: its currency or item type, else its slot.
std::string kindName(const Kind* kind) {
    if (kind == nullptr) return "none";
    if (kind->gameResourcesType != GameResourcesManagerTypes::GameResourceType::None) return std::string(record::enumName(kind->gameResourcesType));
    if (kind->inventorySlotType == Slot::Consumable) return std::string(record::enumName(kind->consumableType));
    if (kind->inventorySlotType == Slot::Etc) return std::string(record::enumName(kind->etcType));
    return std::string(record::enumName(kind->inventorySlotType));
}

// An item amount cut to a whole count: 0 for none or a negative or undefined amount, at most the
// int maximum.
int wholeCount(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

DropItemManager::DropItemTypeList DropItemManager::getMonsterDropItemTypeList(MonsterManagerTypes::MonsterType monsterType,
                                                                              const DataManager::CharacterData& attackerData,
                                                                              const UnitStatData& attackerStat, std::int64_t monsterLevel,
                                                                              bool isMiniBoss, bool isBoss, bool isAIRefresh,
                                                                              const RandomRange& random) {
    StandInCallLog::record("DropItemManager::getMonsterDropItemTypeList", monsterType, attackerData.characterName, monsterLevel, isMiniBoss,
                           isBoss, isAIRefresh);
    DropItemTypeList kinds;
    if (!isAIRefresh) {
        double gold = MonsterManager::getMonsterDropGold(monsterLevel, true);
        const double goldGain = attackerStat.getValue(StatManagerTypes::StatType::GoldGain);
        if (goldGain > 0.0) gold *= 1.0 + goldGain / 100.0;
        const int piles = random(1, 3);
        for (int i = 0; i < piles; ++i) kinds.push_back(std::make_shared<Kind>(GameResourcesManagerTypes::GameResourceType::Gold, gold / piles));
    }
    const InventoryManagerTypes::InventoryEtcItemType booty = MonsterManager::getMonsterBooty(monsterType);
    if (booty == InventoryManagerTypes::InventoryEtcItemType::None) return kinds;
    if (random(0, 100) < MonsterManager::getMonsterBootyDropChance()) kinds.push_back(std::make_shared<Kind>(booty));
    if (isBoss && attackerData.currentEquippedSkin() == CharacterSkinManagerTypes::CharacterSkinType::Pirate) {
        const int extra = static_cast<int>(CharacterSkinManager::getCharacterSkinValue(CharacterSkinManagerTypes::CharacterSkinType::Pirate, 2));
        for (int i = 0; i < extra; ++i) kinds.push_back(std::make_shared<Kind>(booty));
    }
    return kinds;
}

std::shared_ptr<DropItemManager::DropItemData> DropItemManager::convertDropTypeToDropData(const UnitStatData& /*attackerStat*/,
                                                                                          const std::shared_ptr<DropItemDataType>& kind,
                                                                                          double value, std::int64_t monsterLevel,
                                                                                          bool isMiniBoss, bool isBoss, bool isBossRaid) {
    StandInCallLog::record("DropItemManager::convertDropTypeToDropData", kindName(kind.get()), value, monsterLevel, isMiniBoss, isBoss,
                           isBossRaid);
    return std::make_shared<DropItemData>(kind, value);
}

std::shared_ptr<DropItemManager::DropItemData> DropItemManager::spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                                              const std::shared_ptr<DropItemDataType>& kind, double value,
                                                                              engine::Vector2 /*spawnPosition*/, MonsterObject* targetMonster,
                                                                              int index, int totalDropItemCount) {
    StandInCallLog::record("DropItemManager::spawnDropItem", owner ? owner->characterName : std::string(), kindName(kind.get()), value, index,
                           totalDropItemCount);
    if (owner == nullptr || kind == nullptr || targetMonster == nullptr) return nullptr;
    const CharacterObject* character = CharacterManager::getCharacterObjectByData(*owner);
    if (character == nullptr) return nullptr;
    const UnitStatData noStat;
    auto drop = convertDropTypeToDropData(character->currentStat ? *character->currentStat : noStat, kind, value, targetMonster->unitLevel,
                                          targetMonster->isMiniBoss, targetMonster->isBoss, false);
    if (DropItemManager* manager = instance()) manager->collectEvent(*owner, *drop);
    return drop;
}

std::shared_ptr<DropItemManager::DropItemData> DropItemManager::spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                                              InventoryManagerTypes::InventoryEtcItemType etcType, double value,
                                                                              engine::Vector2 spawnPosition, MonsterObject* targetMonster,
                                                                              int index, int totalDropItemCount) {
    return spawnDropItem(owner, std::make_shared<Kind>(etcType), value, spawnPosition, targetMonster, index, totalDropItemCount);
}

void DropItemManager::collectEvent(DataManager::CharacterData& receiver, const DropItemData& drop) {
    const Kind* kind = drop.dropItemTypeData.get();
    if (kind == nullptr) return;
    if (kind->gameResourcesType != GameResourcesManagerTypes::GameResourceType::None) {
        GameResourcesManager::increaseResource(receiver, kind->gameResourcesType, drop.value, false);
        return;
    }
    const bool ignoreInventoryCount = GameManager::currentGameMode == GameManager::GameModeType::BossRaid;
    switch (kind->inventorySlotType) {
        case Slot::Weapon:
            if (WeaponManager::obtainWeapon(receiver, drop.currentWeaponData, ignoreInventoryCount)) autoSellEvent(receiver, drop.currentWeaponData);
            break;
        case Slot::Armor:
            if (ArmorManager::obtainArmor(receiver, drop.currentArmorData, ignoreInventoryCount)) autoSellEvent(receiver, drop.currentArmorData);
            break;
        case Slot::Accessory:
            if (AccessoryManager::obtainAccessory(receiver, drop.currentAccessoryData, ignoreInventoryCount))
                autoSellEvent(receiver, drop.currentAccessoryData);
            break;
        case Slot::Consumable:
            if (kind->consumableType != InventoryManagerTypes::InventoryConsumableItemType::None && wholeCount(drop.value) > 0) {
                DataManager::RandomData unused;
                InventoryManager::obtainConsumableItem(receiver, kind->consumableType, wholeCount(drop.value), false, ignoreInventoryCount, unused);
            }
            break;
        case Slot::Etc:
            if (kind->etcType != InventoryManagerTypes::InventoryEtcItemType::None && wholeCount(drop.value) > 0)
                InventoryManager::obtainEtcItem(receiver, kind->etcType, wholeCount(drop.value), false, ignoreInventoryCount);
            break;
        default: break;
    }
}

void DropItemManager::autoSellEvent(DataManager::CharacterData& /*receiver*/, const std::shared_ptr<DataManager::InventoryData>& /*piece*/) {}
