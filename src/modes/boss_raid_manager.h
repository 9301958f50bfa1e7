#pragma once

#include <memory>
#include <vector>

#include "core/pooled_ref.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "monsters/monster_manager_types.h"
#include "skills/buff_manager.h"
#include "world/world_manager_types.h"

class CharacterObject;
class MonsterObject;

// The boss raid and its rankings. Stand-in: the raid's entry, revivals, rewards and rankings do
// nothing yet, as marked below (they come with the boss raid).
class BossRaidManager : public Singleton<BossRaidManager> {
    VELOR_CLASS(BossRaidManager)
public:
    // The raid fight runs.
    static inline bool isPlayingBossRaid = false;
    // Revivals left in the raid.
    static inline int remainDeathCount = 0;
    // The boss of the raid being started or played, and the spawned boss.
    static inline MonsterManagerTypes::MonsterType currentBossType = MonsterManagerTypes::MonsterType::None;
    static inline PooledRef<MonsterObject> bossObject;
    // Set once the ranking check has read the player's own ranks.
    static inline bool isInitedBossRaidBuffData = false;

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
    // The current character's record of the current boss, or null.
    static std::shared_ptr<DataManager::BossRaidData> currentBossRaidData();
    // The level of the current boss at the current character's difficulty; 1 without a record.
    static int currentBossLevel();
    // The ranking buff of a rank: 1 LegendSlayer, 2 to 10 RaidChalanger, 11 to 50 KnightKing,
    // otherwise None (a rank below 1 is no rank).
    static BuffManager::BuffType getBossRaidBuffType(int rank);
    // The world a raid boss comes from, None for any other kind.
    static WorldManagerTypes::WorldType getWorldTypeFromBoss(MonsterManagerTypes::MonsterType bossType);

    // Ends the running raid once; isClear false skips the clear bookkeeping and shows a failure.
    static void clearBossRaid(bool isClear);
    // A raid character died: one revival fewer; below 1 the raid fails.
    static void dieEvent();
    // Places a (revived) character on a random ground of the raid field. Stand-in: does nothing yet
    // (comes with the boss raid).
    static void setCharacterPosition(CharacterObject* targetCharacter);
    // Hands the raid boss's drops out to the raid party. Stand-in: does nothing yet (comes with the
    // boss raid).
    static void dropEvent();

    // Refreshes the ranking data when the in-game scene shows and a saved rank of 50 or better exists.
    // Stand-in: does nothing yet (comes with the rankings).
    virtual void updateForRefreshRanking(bool /*forceCheck*/) {}
    // The raid's end steps and result window. Stand-in: does nothing yet (comes with the boss raid).
    virtual void bossRaidEnd(bool /*isClear*/) {}
};
