#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"
#include "data/data_manager.h"
#include "monsters/monster_manager_types.h"

class CharacterObject;

// The boss raid and its rankings. Stand-in: the raid itself comes with the game modes; the three
// operations with empty bodies below do nothing yet.
class BossRaidManager : public Singleton<BossRaidManager> {
    VELOR_CLASS(BossRaidManager)
public:
    // The raid fight runs.
    static inline bool isPlayingBossRaid = false;
    // Revivals left in the raid.
    static inline int remainDeathCount = 0;

    // The difficulties that carry a ranking reward.
    static inline const std::vector<int> bossRaidRankingRewardDifficulty = {1, 10, 100, 500};

    // The first entry of the record's raid list for that boss, or null.
    static std::shared_ptr<DataManager::BossRaidData> getBossRaidData(const DataManager::CharacterData& targetCharacterData,
                                                                      MonsterManagerTypes::MonsterType bossType);
    // The same in the record's best-record list.
    static std::shared_ptr<DataManager::BossRaidData> getBossRaidBestData(
        const DataManager::CharacterData& targetCharacterData, MonsterManagerTypes::MonsterType bossType);

    // The level of a raid boss at difficulty 0: 90, 100, 110, 120 and 130 along the chain; 0 for
    // any other kind.
    static int getBossBaseLevel(MonsterManagerTypes::MonsterType bossType);
    // The level of a raid boss at a difficulty: base level + 2 x difficulty.
    static int getBossLevel(MonsterManagerTypes::MonsterType bossType, int difficulty) {
        return getBossBaseLevel(bossType) + 2 * difficulty;
    }

    // Ends the running raid once; isClear false skips the clear bookkeeping and shows a failure.
    static void clearBossRaid(bool isClear);
    // A raid character died: one revival fewer; below 1 the raid fails.
    static void dieEvent();
    // Places a (revived) character on a random ground of the raid field. Stand-in: does nothing yet.
    static void setCharacterPosition(CharacterObject* /*targetCharacter*/) {}

    // Refreshes the ranking data when the in-game scene shows and a saved rank of 50 or better exists.
    // Stand-in: does nothing yet.
    virtual void updateForRefreshRanking(bool /*forceCheck*/) {}
    // The raid's end steps and result window. Stand-in: does nothing yet.
    virtual void bossRaidEnd(bool /*isClear*/) {}

};
