#pragma once

#include <memory>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "monsters/monster_manager_types.h"

// Each character's monster collection: hunts counted per monster kind, and entries unlocked with
// the kind's booty that raise the main stat.
class MonsterCollectionManager : public ManagerSingleton<MonsterCollectionManager> {
    VELOR_CLASS(MonsterCollectionManager)
public:
    using MonsterType = MonsterManagerTypes::MonsterType;

    // The record's entry of the kind, or null.
    static std::shared_ptr<DataManager::MonsterCollectionData> getMonsterCollectionData(
        const DataManager::CharacterData& targetCharacterData, MonsterType monsterType);
    // Counts value hunts of the kind into the record (at most the int maximum), creating the entry.
    // Stand-in: an own record's (isMine) collection window is not refreshed yet (comes with the window).
    static void increaseCollection(DataManager::CharacterData& targetCharacterData, MonsterType monsterType, int value,
                                   bool isMine = false);
    // The booty an entry needs: 15 for the five raid bosses, 800 for any other kind.
    static int getCollectionRequireBootyCount(MonsterType monsterType);
    // The hunts an entry needs: 20 for the five raid bosses, 1000 for any other kind.
    static int getCollectionRequireHuntCount(MonsterType monsterType);
    // Unlocks the record's entry of the kind (creating it) and consumes the booty it needs; unless
    // forced, nothing more happens short of that booty or the hunts. Stand-in: an own record's
    // collection window is not refreshed yet (comes with the window).
    static void unlockCollection(DataManager::CharacterData& targetCharacterData, MonsterType monsterType, bool force);
    // Whether the record has an entry of the kind and it is unlocked.
    static bool isCollectionUnlockedMonster(const DataManager::CharacterData& targetCharacterData,
                                            MonsterType monsterType);
    // The main-stat percentage an unlocked entry of the kind gives: 10 for the five raid bosses,
    // 1 for any other kind.
    static double getCollectionIncreaseStatValue(MonsterType monsterType);
};
