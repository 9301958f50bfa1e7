#pragma once

#include <cstdint>
#include <functional>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "items/inventory_manager_types.h"
#include "monsters/monster_manager_types.h"

// Soul stones: one etc item per monster kind, reinforced level by level into a stat bonus kept in
// each character's record.
class SoulStoneManager : public ManagerSingleton<SoulStoneManager> {
    VELOR_CLASS(SoulStoneManager)
public:
    using SoulStoneType = InventoryManagerTypes::InventoryEtcItemType;

    // The soul stone of a monster kind: the etc item "SoulStone_" + the kind's name, None when
    // there is none.
    static SoulStoneType getMonsterSoulStoneType(MonsterManagerTypes::MonsterType monsterType);
    // The record's level of the stone, 0 without an entry.
    static std::int64_t getSoulStoneLevel(SoulStoneType soulStoneType,
                                          const DataManager::CharacterData& targetCharacterData);
    // The highest level of the stone: its balance row's maxLevel, 0 without a row.
    static std::int64_t getSoulStoneMaxLevel(SoulStoneType soulStoneType);
    // Raises the record's level of the stone by amount, at most to getSoulStoneMaxLevel (creating
    // the entry); nothing for None, a stone without levels or an amount below 1. Saves nothing.
    static void increaseSoulStoneLevel(DataManager::CharacterData& targetCharacterData, SoulStoneType soulStoneType,
                                       std::int64_t amount);
    // The stat bonus of the stone at a level. Stand-in: 0 yet (comes with the soul stones).
    static double getSoulStoneStatValue(SoulStoneType soulStoneType, std::int64_t level);
    // One reinforcement try of the record's stone (paying diamonds instead of the stone when
    // isProtect); isSoulStoneSuccess tells a rise and endAction whether a try was made.
    // Stand-in: refuses (no rise, endAction false) and takes nothing yet (comes with the soul stones).
    static void tryReinforcement(DataManager::CharacterData& targetCharacterData, SoulStoneType soulStoneType, bool isProtect,
                                 bool& isSoulStoneSuccess, const std::function<void(bool)>& endAction);
};
