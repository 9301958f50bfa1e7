#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "core/game_manager.h"
#include "core/server_time_manager.h"
#include "data/data_manager.h"
#include "online/server_manager.h"
#include "support/fake_sntp_server.h"
#include "support/server_online_fixture.h"

namespace {

using Velor::Utils::ServerTimeManager;
using test::FakeSntpServer;

FakeSntpServer::Reply answering() {
    return [](const FakeSntpServer::Packet& request) { return std::optional(FakeSntpServer::goodReply(request, 0xE0000000u, 0)); };
}

// The time client on a fake time server, its first time received, with the server manager's
// handlers tied to it.
class ServerTimeEventsTest : public test::ServerOnlineTest {
protected:
    // The address must be set before Instance(), since the wait that follows counts on the first
    // request going to this server. The handlers join after that first time, so a test sees only
    // the events it causes itself.
    ServerTimeManager& startClock(const FakeSntpServer& server) {
        ServerTimeManager::timeServer = {"127.0.0.1", server.port()};
        ServerTimeManager& time = *ServerTimeManager::Instance();
        EXPECT_TRUE(runUntil([&time] { return !time.isUpdating && !time.failed; }));
        ServerManager::addServerTimeEvent();
        return time;
    }
    // Runs frames until done() holds, at most 5000 and 20 s of real time.
    bool runUntil(const std::function<bool()>& done) {
        // The loop ends on whichever limit comes first: 5000 sleeps of 2 ms take at least 10 s,
        // and the clock stops slow frames at 20 s. done() is asked before each frame, so a
        // condition that already holds runs none.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 5000 && std::chrono::steady_clock::now() < limit; ++i) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

TEST_F(ServerTimeEventsTest, ARefreshHoldsSavesAndShowsTheOverlayOnlyAfterASecond) {
    FakeSntpServer server(answering());
    ServerTimeManager& time = startClock(server);
    for (const int framesHeld : {30, 75}) {
        SCOPED_TRACE(framesHeld);
        // Cleared on each round, so that the check after GetTime proves this refresh set it.
        DataManager::isBlockSave = false;
        server.setHolding(true);
        time.GetTime(false);
        EXPECT_FALSE(ServerManager::m_isUpdatedTime);
        EXPECT_TRUE(DataManager::isBlockSave);
        // The held frames count only once the request has reached the server; 30 must leave the
        // overlay closed and 75 must open it.
        ASSERT_TRUE(runUntil([&server] { return server.heldCount() > 0; }));
        frames(framesHeld);
        EXPECT_EQ(overlayOpen(), framesHeld > 60);
        server.setHolding(false);
        server.releaseHeld();
        ASSERT_TRUE(runUntil([&time] { return !time.isUpdating; }));
        EXPECT_FALSE(overlayOpen());
        EXPECT_TRUE(ServerManager::m_isUpdatedTime);
        EXPECT_FALSE(DataManager::isBlockSave);
        EXPECT_FALSE(GameManager::isPause);
    }
}

TEST_F(ServerTimeEventsTest, ALostTimePausesTheGameWithOnlyAWayOut) {
    FakeSntpServer server(answering());
    ServerTimeManager& time = startClock(server);
    // Tied twice, each handler still runs once an event.
    ServerManager::addServerTimeEvent();
    EXPECT_EQ(time.onTimeReceive.count(), 1u);
    EXPECT_EQ(time.OnStartToGetServerTime.count(), 1u);
    std::uint16_t deadPort = 0;
    {
        // Only the port number outlives this block, so later requests go to a port whose server is
        // gone.
        FakeSntpServer closed([](const FakeSntpServer::Packet&) { return std::nullopt; });
        deadPort = closed.port();
    }
    ServerTimeManager::timeServer = {"127.0.0.1", deadPort};
    runtime().setFocus(false);
    runtime().setFocus(true);
    // failed alone is not enough to wait for; the retries must be used up too.
    ASSERT_TRUE(runUntil([&time] { return time.failed && time.trycount >= time.maxRetryCount; }));
    EXPECT_EQ(GameManager::timeScale, 0.0f);
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"SERVER_CONNECTION_ERROR"});
    EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::OkUI);
    dialog->OnClickYes();
    EXPECT_FALSE(runtime().isRunning());
}

TEST_F(ServerTimeEventsTest, TimeLostBeforeTheHandlersJoinedStopsTheGameWhenTheyDo) {
    std::uint16_t deadPort = 0;
    {
        FakeSntpServer closed([](const FakeSntpServer::Packet&) { return std::nullopt; });
        deadPort = closed.port();
    }
    ServerTimeManager::timeServer = {"127.0.0.1", deadPort};
    ServerTimeManager& time = *ServerTimeManager::Instance();
    ASSERT_TRUE(runUntil([&time] { return time.failed && time.trycount >= time.maxRetryCount; }));
    EXPECT_FALSE(GameManager::isPause);
    // No frame runs between this call and the checks, so joining late must itself apply the loss.
    ServerManager::addServerTimeEvent();
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"SERVER_CONNECTION_ERROR"});
}

}  // namespace
