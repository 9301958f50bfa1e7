/*
 * Pins the UTC source to one instant, reads the UTC and server clocks from it, and checks in ticks
 * that they lie exactly nine hours apart.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "online/server_manager.h"

namespace {

TEST(ServerManager, TheServerClockIsNineHoursAheadOfUtc) {
    const auto fixed = engine::Time::UtcClock::time_point(std::chrono::seconds(1'700'000'000));
    engine::Time::setUtcSource([fixed] { return fixed; });
    const engine::DateTime utc = ServerManager::utcNow();
    const engine::DateTime server = ServerManager::now();
    engine::Time::setUtcSource(nullptr);
    EXPECT_EQ(server.ticks() - utc.ticks(), 9 * engine::TimeSpan::TicksPerHour);
}

}  // namespace
