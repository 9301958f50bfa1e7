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
    // Counts value hunts of the kind into the record (at most the int maximum), creating the entry;
    // with isMine an open collection window is redrawn. The call is told to StandInCallLog, so the
    // order of a kill's side effects can be watched.
    static void increaseCollection(DataManager::CharacterData& targetCharacterData, MonsterType monsterType, int value,
                                   bool isMine = false);
    // The booty an entry needs: 15 for the five raid bosses, 800 for any other kind.
    static int getCollectionRequireBootyCount(MonsterType monsterType);
    // The hunts an entry needs: 20 for the five raid bosses, 1000 for any other kind.
    static int getCollectionRequireHuntCount(MonsterType monsterType);
    // Unlocks the record's entry of the kind (creating it) and consumes the booty it needs; unless
    // forced, nothing more happens short of that booty or the hunts. An own record redraws the open
    // collection window and plays "fx_get_reward"; a unit on the field refreshes its stats. The
    // entry is not tested for an earlier unlock: callers offer only locked entries.
    static void unlockCollection(DataManager::CharacterData& targetCharacterData, MonsterType monsterType, bool force);
    // Whether the record has an entry of the kind and it is unlocked.
    static bool isCollectionUnlockedMonster(const DataManager::CharacterData& targetCharacterData,
                                            MonsterType monsterType);
    // Whether the record's entry of the kind exists, is locked, has the hunts it needs and the
    // booty it needs is held.
    static bool isCanCollect(const DataManager::CharacterData& targetCharacterData, MonsterType monsterType);
    // The main-stat percentage an unlocked entry of the kind gives: 10 for the five raid bosses,
    // 1 for any other kind.
    static double getCollectionIncreaseStatValue(MonsterType monsterType);
};
