#include <gtest/gtest.h>

#include <string>

#include "support/busy_field.h"
#include "support/temp_folder.h"

namespace {

using test::BusyField;

// A first start on an empty folder, the busy world-3 field made, then a minute of play: either the
// monsters topped up to 30 before every frame, or waves of 30 monsters one hit from dying whose
// kills spray drops that fly to their owners.
std::string playBusyMinute(bool withDrops) {
    test::TempFolder folder;
    test::PlayedField game(BusyField::Field3_20, folder.path());
    game.frames(1);
    EXPECT_TRUE(game.untilPlayersLoaded());
    const auto party = test::makeBusy(BusyField::Field3_20);
    EXPECT_EQ(party.size(), static_cast<std::size_t>(AIManager::partyMaxCount));
    std::vector<PooledRef<MonsterObject>> wave;
    std::size_t mostDrops = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        test::holdParty(party);
        if (!withDrops) {
            test::topUpMonsters(BusyField::Field3_20);
        } else if (test::livingOf(wave) == 0 && test::dropsOnField() == 0) {
            wave = test::spawnWeakWave(BusyField::Field3_20, test::kBusyMonsters);
        }
        game.frames(1);
        mostDrops = std::max(mostDrops, test::dropsOnField());
    }
    if (withDrops) {
        EXPECT_GT(mostDrops, test::kBusyMonsters) << "the waves' kills dropped too little";
    }
    return test::busyFieldDigest();
}

TEST(BusyField, TwoSeededRunsOfAMinuteEndAlike) {
    for (const bool withDrops : {false, true}) {
        SCOPED_TRACE(withDrops ? "with drops" : "monsters topped up");
        const std::string first = playBusyMinute(withDrops);
        ASSERT_NE(first.find("level"), std::string::npos) << "nobody plays:\n" << first;
        EXPECT_EQ(first, playBusyMinute(withDrops));
    }
}

}  // namespace
