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
    // The current character's level of the stone, 0 without a current character or an entry.
    static std::int64_t getSoulStoneLevel(SoulStoneType soulStoneType);
    // The stat bonus of the stone at a level: level x the row's increaseValue, 0 without a row.
    static double getSoulStoneStatValue(SoulStoneType soulStoneType, std::int64_t level);
    // The stat bonus of the stone at the current character's level.
    static double getSoulStoneStatValue(SoulStoneType soulStoneType);
    // The diamonds a protected try of the current character costs: the row's projectPrice x
    // (level + 1), 0 without a row.
    static std::int64_t getSoulStoneProtectPrice(SoulStoneType soulStoneType);
    // The monster kind of a stone: its name without "SoulStone_", None for any other item.
    static MonsterManagerTypes::MonsterType convertSoulStoneToMonsterType(InventoryManagerTypes::InventoryEtcItemType etcItemType);
    // Whether the etc item is a soul stone.
    static bool isSoulStone(InventoryManagerTypes::InventoryEtcItemType etcItemType);
    // One reinforcement try of the record's stone. Refused, in this order, when protected and the
    // diamonds are short of the price, at the maximum level (also a stone without a balance row)
    // and without a stone; a refusal pays nothing and calls endAction (false). A try pays the price
    // (protected) or one stone, rolls on a fresh seed and on success rises one level, a protected
    // try then taking its stone; endAction (true). isSoulStoneSuccess tells a rise. Dialogs,
    // analytics, the cloud flag and the save are for an own record only. The call is told to
    // StandInCallLog, so the simulated players' tries can be watched.
    static void tryReinforcement(DataManager::CharacterData& targetCharacterData, SoulStoneType soulStoneType, bool isProtect,
                                 bool& isSoulStoneSuccess, const std::function<void(bool)>& endAction);
};
