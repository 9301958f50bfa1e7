/*
 * Checks the boss raid lookups: the buff for a rank, the home world of a boss, and the level of
 * the current boss. The first two depend on their argument alone. The level is worked out from
 * static state, namely the selected boss and the current character's raid records, so that test
 * resets all statics before and after itself.
 */
#include "modes/boss_raid_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "monsters/monster_manager.h"
#include "world/world_manager.h"

namespace {

using Buff = BuffManager::BuffType;
using MT = MonsterManager::MonsterType;
using World = WorldManager::WorldType;

TEST(BossRaidManager, RanksGiveTheirRankingBuff) {
    struct Case {
        int rank;
        Buff buff;
    };
    // The bands are rank 1, ranks 2 to 10 and ranks 11 to 50, each tested at its edges. Zero,
    // negative ranks and those above 50 give no buff.
    for (const Case& c : {Case{INT_MIN, Buff::None}, Case{0, Buff::None}, Case{1, Buff::LegendSlayer},
                          Case{2, Buff::RaidChalanger}, Case{10, Buff::RaidChalanger}, Case{11, Buff::KnightKing},
                          Case{50, Buff::KnightKing}, Case{51, Buff::None}, Case{INT_MAX, Buff::None}})
        EXPECT_EQ(BossRaidManager::getBossRaidBuffType(c.rank), c.buff) << c.rank;
}

TEST(BossRaidManager, RaidBossesComeFromTheirWorlds) {
    struct Case {
        MT boss;
        World world;
    };
    // Only the five raid bosses have a world; ordinary monsters and None give World::None.
    for (const Case& c : {Case{MT::KingMushroom, World::Rirozu}, Case{MT::SteelMammoth, World::Trabian},
                          Case{MT::KingScorpion, World::Demos}, Case{MT::KingHermitCrab, World::Florans},
                          Case{MT::KingSlime, World::Cruzna}, Case{MT::Mushroom, World::None},
                          Case{MT::AggressiveMushroom, World::None}, Case{MT::None, World::None}})
        EXPECT_EQ(BossRaidManager::getWorldTypeFromBoss(c.boss), c.world) << static_cast<int>(c.boss);
}

TEST(BossRaidManager, TheCurrentBossLevelFollowsTheCurrentCharactersDifficulty) {
    // After the reset currentGameData is usable again, which the lines below rely on.
    engine::StaticReset::resetAll();
    auto record = std::make_shared<DataManager::CharacterData>();
    auto raid = std::make_shared<DataManager::BossRaidData>();
    raid->bossType = MT::KingSlime;
    raid->realClearCount = 3;
    record->totalBossRaidDataList = DataManager::CharacterData::newList<DataManager::BossRaidData>();
    record->totalBossRaidDataList->push_back(raid);
    (*DataManager::currentGameData->characterDataList)[1] = record;
    DataManager::currentGameData->currentPlayingCharacterIndex = 1;

    BossRaidManager::currentBossType = MT::KingSlime;
    EXPECT_EQ(BossRaidManager::currentBossRaidData(), raid);
    // The base of 130 rises by 2 for each real clear: 130 + 2 x 3 = 136.
    EXPECT_EQ(BossRaidManager::currentBossLevel(), 130 + 2 * 3);
    // The character has a raid record for KingSlime only, so this boss finds none and the level
    // falls back to 1.
    BossRaidManager::currentBossType = MT::KingMushroom;
    EXPECT_EQ(BossRaidManager::currentBossRaidData(), nullptr);
    EXPECT_EQ(BossRaidManager::currentBossLevel(), 1) << "no record of that boss";
    engine::StaticReset::resetAll();
}

}  // namespace
