/*
 * Checks how monster kinds turn into soul stones and how a stone's level is read from a character
 * record. The conversion is a fixed offset that rests on both enums keeping the same order, and
 * the two markers None and Length give no stone. A level lookup needs neither an entry nor a map.
 */
#include "modes/soul_stone_manager.h"

#include <gtest/gtest.h>

#include "data/save_records.h"

namespace {

using MT = MonsterManagerTypes::MonsterType;
using Stone = SoulStoneManager::SoulStoneType;

TEST(SoulStoneManager, EveryMonsterKindHasTheStoneOfItsName) {
    struct Case {
        MT monster;
        Stone stone;
    };
    for (const Case& c : {Case{MT::Mushroom, Stone::SoulStone_Mushroom}, Case{MT::KingMushroom, Stone::SoulStone_KingMushroom},
                          Case{MT::PrimitiveMan_StoneAxe, Stone::SoulStone_PrimitiveMan_StoneAxe},
                          Case{MT::KingSlime, Stone::SoulStone_KingSlime}, Case{MT::None, Stone::None},
                          Case{MT::Length, Stone::None}})
        EXPECT_EQ(SoulStoneManager::getMonsterSoulStoneType(c.monster), c.stone) << static_cast<int>(c.monster);
    // 62 is the offset: kind 0 gives 62, and KingSlime, kind 54, gives 116.
    EXPECT_EQ(static_cast<int>(Stone::SoulStone_Mushroom), 62);
    EXPECT_EQ(static_cast<int>(Stone::SoulStone_KingSlime), 116);
    // The stones follow the monster kinds in order.
    for (int kind = 0; kind < static_cast<int>(MT::Length); ++kind)
        EXPECT_EQ(static_cast<int>(SoulStoneManager::getMonsterSoulStoneType(static_cast<MT>(kind))), 62 + kind) << kind;
}

TEST(SoulStoneManager, LevelsComeFromTheRecord) {
    DataManager::CharacterData record;
    (*record.soulStoneData)[Stone::SoulStone_Beetle] = 7;
    EXPECT_EQ(SoulStoneManager::getSoulStoneLevel(Stone::SoulStone_Beetle, record), 7);
    EXPECT_EQ(SoulStoneManager::getSoulStoneLevel(Stone::SoulStone_Mushroom, record), 0);
    // Without a map the level must read as 0, just as for a missing entry.
    record.soulStoneData = nullptr;
    EXPECT_EQ(SoulStoneManager::getSoulStoneLevel(Stone::SoulStone_Beetle, record), 0);
}

}  // namespace
