#include <gtest/gtest.h>

#include <string>

#include "support/busy_field.h"
#include "support/temp_folder.h"

namespace {

// A first start on an empty folder, the busy world-3 field made, then a minute of play.
std::string playBusyMinute() {
    test::TempFolder folder;
    test::PlayedField game(test::BusyField::Field3_20, folder.path());
    game.frames(1);
    test::makeBusy(test::BusyField::Field3_20);
    for (int frame = 0; frame < 3600; ++frame) {
        test::topUpMonsters(test::BusyField::Field3_20);
        game.frames(1);
    }
    return test::busyFieldDigest();
}

TEST(BusyField, TwoSeededRunsOfAMinuteEndAlike) {
    const std::string first = playBusyMinute();
    ASSERT_NE(first.find("level"), std::string::npos) << "nobody plays:\n" << first;
    EXPECT_EQ(first, playBusyMinute());
}

}  // namespace
