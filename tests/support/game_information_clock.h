#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/time/date_time.h"
#include "engine/time/time.h"
#include "online/server_manager.h"

namespace test {

// The operator's record and the server clock for a test: store() keeps a record read from JSON as a
// game information answer does; setNow() stops the device clock (no time client runs) so that
// ServerManager::now answers exactly that instant. Both are undone at the end.
class GameInformationClock {
public:
    GameInformationClock() = default;
    GameInformationClock(const GameInformationClock&) = delete;
    GameInformationClock& operator=(const GameInformationClock&) = delete;
    ~GameInformationClock() {
        engine::Time::setUtcSource(nullptr);
        ServerManager::currentServerData.gameInformation.reset();
    }

    // Stores the record of that JSON text (failing the test when it does not read).
    static ServerManager::GameInformationData& store(std::string_view json) {
        std::string reason;
        auto record = ServerManager::GameInformationData::read(json, reason);
        EXPECT_TRUE(record.has_value()) << reason;
        if (!record) record.emplace();
        record->expEventMultiply = record->exp_event_multiply;
        record->goldEventMultiply = record->gold_event_multiply;
        record->dropEventMultiply = record->drop_event_multiply;
        ServerManager::currentServerData.gameInformation = std::move(record);
        return *ServerManager::currentServerData.gameInformation;
    }

    // The server clock (UTC + 9 hours) stands at serverNow.
    void setNow(engine::DateTime serverNow) {
        utc_ = serverNow.addHours(-9).withKind(engine::DateTimeKind::Utc).toTimePoint();
        engine::Time::setUtcSource([this] { return utc_; });
    }

private:
    engine::Time::UtcClock::time_point utc_{};
};

}  // namespace test
