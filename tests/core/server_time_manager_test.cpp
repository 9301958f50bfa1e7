/*
 * Tests network time from the bytes of an SNTP packet up to the manager that game code asks for
 * the time. The packet and date tests call pure functions with hand-computed values, and the
 * socket tests use the loopback interface. The manager tests run a fake server whose replies can
 * be held back, changed or left out, and step frames until the manager's callback has recorded a
 * result. Those frames are needed because a worker thread does the exchange while the result is
 * raised on the main thread. The server address is static and must be set before the manager is
 * first created, since creation starts a request.
 */
#include "core/server_time_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/game_manager.h"
#include "engine/net/udp_socket.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "online/server_manager.h"
#include "support/fake_sntp_server.h"
#include "support/headless_fixture.h"

namespace {

using Velor::Utils::ServerTimeManager;
using test::FakeSntpServer;
namespace Sntp = Velor::Utils::Sntp;

// 0xE0000000 is 3,758,096,384 seconds, and the fraction 0x80000000 is half of 2^32, which adds 500
// ms.
constexpr std::uint64_t kE0Millis = 3'758'096'384'500;  // seconds E0000000, fraction 80000000

std::vector<std::uint8_t> replyAt(const FakeSntpServer::Packet& request, std::uint32_t seconds,
                                  std::uint32_t fraction = 0) {
    return FakeSntpServer::goodReply(request, seconds, fraction);
}

FakeSntpServer::Reply answering(std::uint32_t seconds, std::uint32_t fraction = 0) {
    // Captures by value, because the server calls this long after answering() has returned.
    return [seconds, fraction](const FakeSntpServer::Packet& request) { return std::optional(replyAt(request, seconds, fraction)); };
}

// ---- the packet ----

TEST(Sntp, TheRequestIsVersionThreeClientModeCarryingOurNonce) {
    const Sntp::Packet request = Sntp::buildRequest(0x0102030405060708ull);
    // In bits this is 00 011 011: leap indicator 0, version 3, mode 3 (client).
    EXPECT_EQ(request[0], 0x1B);
    for (int i = 1; i < 40; ++i) EXPECT_EQ(request[static_cast<std::size_t>(i)], 0) << i;
    // The nonce fills bytes 40 to 47, most significant byte first, so byte 40 is 1 and byte 47 is
    // 8.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(request[static_cast<std::size_t>(40 + i)], i + 1);
}

TEST(Sntp, TimestampsToMillisecondsWithTheEraRule) {
    struct Case {
        std::uint32_t seconds;
        std::uint32_t fraction;
        std::uint64_t millis;
    };
    // With the top bit set, the seconds are taken as they stand. With it clear, 2^32 seconds are
    // added, so 1 s and a quarter give 4,294,967,297,250 ms. The largest fraction gives 999 ms,
    // which shows that the conversion cuts off and does not round up into the next second.
    for (const Case c : {
             Case{0xE0000000u, 0x80000000u, kE0Millis},
             Case{0xD0000000u, 0, 3'489'660'928'000ull},
             Case{0xFFFFFFFFu, 0xFFFFFFFFu, 4'294'967'295'999ull},
             // Top bit clear: after the 2036 roll-over.
             Case{0, 0, 4'294'967'296'000ull},
             Case{0x00000001u, 0x40000000u, 4'294'967'297'250ull},
         }) {
        SCOPED_TRACE(std::to_string(c.seconds));
        EXPECT_EQ(Sntp::timestampMillis(c.seconds, c.fraction), c.millis);
    }
}

TEST(Sntp, RepliesAreCheckedAsAClientMust) {
    const std::uint64_t nonce = 0x1122334455667788ull;
    const Sntp::Packet request = Sntp::buildRequest(nonce);
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> change;
        bool accepted;
    };
    // Each case alters one thing in an otherwise good reply. Byte 0 packs leap indicator, version
    // and mode: 0x24 is 00 100 100 (version 4, server), and 0xE4 differs from it only in the leap
    // bits, which are 3. Byte 1 is the stratum, accepted at 15 and refused at 0 and 16. Byte 31 is
    // the last byte of the echoed nonce, and the length must be exactly 48.
    for (const Case& c : {
             Case{"good", [](auto&) {}, true},
             Case{"version 4", [](auto& r) { r[0] = 0x24; }, true},
             Case{"stratum 15", [](auto& r) { r[1] = 15; }, true},
             Case{"leap second announced", [](auto& r) { r[0] = 0x64; }, true},
             Case{"leap indicator 3 (not synchronised)", [](auto& r) { r[0] = 0xE4; }, false},
             Case{"leap indicator 3, version 3", [](auto& r) { r[0] = 0xDC; }, false},
             Case{"client mode", [](auto& r) { r[0] = 0x1B; }, false},
             Case{"broadcast mode", [](auto& r) { r[0] = 0x1D; }, false},
             Case{"version 2", [](auto& r) { r[0] = 0x14; }, false},
             Case{"version 5", [](auto& r) { r[0] = 0x2C; }, false},
             Case{"stratum 0 (kiss of death)", [](auto& r) { r[1] = 0; }, false},
             Case{"stratum 16", [](auto& r) { r[1] = 16; }, false},
             Case{"wrong originate", [](auto& r) { r[31] ^= 1; }, false},
             Case{"zero transmit", [](auto& r) { std::fill(r.begin() + 40, r.end(), 0); }, false},
             Case{"47 bytes", [](auto& r) { r.pop_back(); }, false},
             Case{"49 bytes", [](auto& r) { r.push_back(0); }, false},
         }) {
        SCOPED_TRACE(c.name);
        // A fresh reply for every case, so that changes do not add up.
        std::vector<std::uint8_t> reply = replyAt(request, 0xE0000000u, 0x80000000u);
        c.change(reply);
        std::uint64_t millis = 0;
        std::string why;
        EXPECT_EQ(Sntp::readReply(reply.data(), reply.size(), nonce, millis, &why), c.accepted) << why;
        if (c.accepted) EXPECT_EQ(millis, kE0Millis);
        else EXPECT_FALSE(why.empty());
    }
}

TEST(ServerTimeDates, MillisecondsCountFrom1900AndEarlyYearsFallBackToTheDevice) {
    // A fixed device time in 2027, far from the dates below, so a fallback to the device cannot be
    // mistaken for a converted value.
    const auto device = engine::Time::UtcClock::time_point(std::chrono::seconds(1'800'000'000));
    engine::Time::setUtcSource([device] { return device; });
    const engine::DateTime deviceNow = engine::DateTime::fromTimePoint(device, engine::DateTimeKind::Utc);

    const engine::DateTime e0 = ServerTimeManager::GetDateTime(kE0Millis);
    // 1900 to 1970 is 2,208,988,800 s. Taking that from 3,758,096,384 leaves the Unix time
    // 1,549,107,584, which is this date.
    EXPECT_EQ(e0, engine::DateTime(2019, 2, 2, 11, 39, 44, 500));
    EXPECT_EQ(e0.kind(), engine::DateTimeKind::Utc);
    // Zero seconds fall in the era after the roll-over and so give a real date, unlike zero
    // milliseconds in the next check, which fall back to the device.
    EXPECT_EQ(ServerTimeManager::GetDateTime(Sntp::timestampMillis(0, 0)), engine::DateTime(2036, 2, 7, 6, 28, 16));
    EXPECT_EQ(ServerTimeManager::GetDateTime(0), deviceNow);
    EXPECT_EQ(ServerTimeManager::GetDateTime(Sntp::timestampMillis(0xD0000000u, 0)), deviceNow);  // 2010
    engine::Time::setUtcSource(nullptr);
}

// ---- the socket ----

TEST(UdpSocket, ErrorsAreReportedWithTheirReason) {
    engine::net::UdpSocket socket;
    char byte = 0;
    // The socket has not been opened yet, so both send and connect must fail, and the failed send
    // must leave a readable reason.
    EXPECT_EQ(socket.send(&byte, 1), -1);
    EXPECT_NE(socket.lastError().find("not connected"), std::string::npos);
    EXPECT_FALSE(socket.connect({0x7F000001u, 9}));

    // Nothing answers a silent server: the receive times out.
    FakeSntpServer silent([](const FakeSntpServer::Packet&) { return std::nullopt; });
    ASSERT_TRUE(socket.open());
    ASSERT_TRUE(socket.connect({0x7F000001u, silent.port()}));
    ASSERT_TRUE(socket.setReceiveTimeout(50));
    // A UDP send succeeds without any answer, so the silence shows only in the receive, which
    // gives up after 50 ms.
    EXPECT_EQ(socket.send(&byte, 1), 1);
    EXPECT_EQ(socket.receive(&byte, 1), -1);
    // The receive returns -1 here, and timedOut() tells that the cause was the time limit.
    EXPECT_TRUE(socket.timedOut());
    EXPECT_NE(socket.lastError().find("timed out"), std::string::npos);
    socket.close();
    EXPECT_FALSE(socket.isOpen());
}

TEST(UdpSocket, ResolvesDottedAddressesAndLocalhost) {
    engine::net::Ipv4Endpoint endpoint;
    ASSERT_TRUE(engine::net::resolveIpv4("127.0.0.1", 123, endpoint));
    EXPECT_EQ(endpoint, (engine::net::Ipv4Endpoint{0x7F000001u, 123}));
    EXPECT_EQ(endpoint.toString(), "127.0.0.1:123");
    ASSERT_TRUE(engine::net::resolveIpv4("localhost", 5, endpoint));
    EXPECT_EQ(endpoint.address >> 24, 127u);
}

// ---- the manager ----

class ServerTimeTest : public test::HeadlessTest {
protected:
    // One callback as it arrived. The thread id lets tests prove that it was raised on the main
    // thread and not on the worker.
    struct Received {
        bool success;
        std::uint64_t time;
        std::thread::id thread;
    };

    void SetUp() override {
        HeadlessTest::SetUp();
        started_ = std::chrono::steady_clock::now();
        // The flag is read on every call, so a test can switch from the real clock to manualNow
        // midway. The lambda holds this, which is why TearDown() removes it before the fixture
        // goes away.
        engine::Time::setRealtimeSource([this] {
            if (manualClock) return manualNow;
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        });
    }
    void TearDown() override {
        engine::Time::setRealtimeSource(nullptr);
        HeadlessTest::TearDown();
    }

    // Sets the address first, then creates the manager through Instance(). The callback is added
    // before any frame runs, so the first result cannot be missed. If a manager already exists,
    // Instance() returns that one, so a test needing a second manager must clear the old one
    // first.
    ServerTimeManager& start(const FakeSntpServer& server) {
        ServerTimeManager::timeServer = {"127.0.0.1", server.port()};
        ServerTimeManager* manager = ServerTimeManager::Instance();
        manager->onTimeReceive.add(this, [this](bool success, std::uint64_t time) {
            received.push_back({success, time, std::this_thread::get_id()});
        });
        return *manager;
    }

    // Runs frames until done() holds, at most maxFrames and 20 s of real time.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 5000) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < limit; ++i) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::vector<Received> received;
    bool manualClock = false;
    double manualNow = 0.0;

private:
    std::chrono::steady_clock::time_point started_;
};

TEST_F(ServerTimeTest, TheFirstRequestStartsAtCreationAndRaisesTheTimeOnTheMainThread) {
    FakeSntpServer server(answering(0xE0000000u, 0x80000000u));
    // Asked before any manager exists, and again below while the first request is under way; both
    // must say no.
    EXPECT_FALSE(ServerManager::isCanUseServerTime());
    ServerTimeManager& manager = start(server);
    EXPECT_EQ(manager.gameObject().name(), "VelorServerTimeManager");
    EXPECT_EQ(ServerTimeManager::Instance(), &manager);
    EXPECT_TRUE(manager.isUpdating);
    EXPECT_FALSE(ServerManager::isCanUseServerTime());

    ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].success);
    EXPECT_EQ(received[0].thread, std::this_thread::get_id());
    EXPECT_EQ(manager.lastNetworkTime, kE0Millis);
    EXPECT_EQ(received[0].time, kE0Millis);  // raised in the frame it arrived
    EXPECT_EQ(manager.trycount, 1);
    EXPECT_FALSE(manager.isUpdating);
    EXPECT_FALSE(manager.failed);
    EXPECT_TRUE(manager.hasIp);
    EXPECT_EQ(manager.ipEndPoint, (engine::net::Ipv4Endpoint{0x7F000001u, server.port()}));
    EXPECT_TRUE(ServerManager::isCanUseServerTime());
    // The clock runs on in real time: hold it still while the two clocks are compared.
    const double held = engine::Time::realtimeSinceStartup();
    engine::Time::setRealtimeSource([held] { return held; });
    EXPECT_EQ(ServerManager::utcNow(), manager.utcNow());
    // now() is nine hours ahead of UTC.
    EXPECT_EQ(ServerManager::now().ticks() - manager.utcNow().ticks(), 9 * engine::TimeSpan::TicksPerHour);
    engine::Time::setRealtimeSource(nullptr);
}

TEST_F(ServerTimeTest, TimeRunsOnWithTheUnscaledClockAndBeforeAReplyUtcIsTheDevice) {
    const auto device = engine::Time::UtcClock::time_point(std::chrono::seconds(1'800'000'000));
    engine::Time::setUtcSource([device] { return device; });
    FakeSntpServer server(answering(0xE0000000u, 0x80000000u));
    // Set before the manager is created, so that its very first request is already held.
    server.setHolding(true);
    ServerTimeManager& manager = start(server);
    ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
    EXPECT_EQ(manager.utcNow(), engine::DateTime::fromTimePoint(device, engine::DateTimeKind::Utc));
    EXPECT_EQ(ServerManager::utcNow(), manager.utcNow());

    server.releaseHeld();
    ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
    // The manual clock starts from the current reading, so the switch itself makes no jump in the
    // time.
    manualNow = engine::Time::realtimeSinceStartup();
    manualClock = true;
    const std::uint64_t at = manager.time();
    GameManager::timeScale = 0.0f;
    GameManager::setPause(true);
    // 2.5 s on the realtime source must show as 2500 ms although the game is paused at scale 0.
    // The tolerance of 2 ms allows for rounding.
    manualNow += 2.5;
    frames(3);
    EXPECT_NEAR(static_cast<double>(manager.time() - at), 2500.0, 2.0);
    engine::Time::setUtcSource(nullptr);
}

TEST_F(ServerTimeTest, AReplyBeforeTwentyNineteenLeavesUtcOnTheDeviceClock) {
    const auto device = engine::Time::UtcClock::time_point(std::chrono::seconds(1'800'000'000));
    engine::Time::setUtcSource([device] { return device; });
    FakeSntpServer server(answering(0xD0000000u));  // 2010
    ServerTimeManager& manager = start(server);
    ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
    // The exchange itself counts as a success and server time is reported as usable; only the
    // conversion to a date falls back to the device.
    EXPECT_TRUE(received[0].success);
    EXPECT_TRUE(ServerManager::isCanUseServerTime());
    EXPECT_EQ(manager.utcNow(), engine::DateTime::fromTimePoint(device, engine::DateTimeKind::Utc));
    engine::Time::setUtcSource(nullptr);
}

TEST_F(ServerTimeTest, ThreeSilentTriesFailOnceAndLaterFocusStartsNothing) {
    FakeSntpServer server([](const FakeSntpServer::Packet&) { return std::nullopt; });
    ServerTimeManager& manager = start(server);
    ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
    // More frames after the result, to show that the failure is raised once and no fourth request
    // goes out.
    frames(30);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].success);
    EXPECT_EQ(received[0].time, 0u);
    EXPECT_EQ(received[0].thread, std::this_thread::get_id());
    EXPECT_EQ(server.requests(), 3);
    EXPECT_EQ(manager.trycount, 3);
    EXPECT_TRUE(manager.failed);
    // After the last failure this stays true, whereas a success clears it.
    EXPECT_TRUE(manager.isUpdating);
    EXPECT_FALSE(ServerManager::isCanUseServerTime());

    runtime().setFocus(false);
    runtime().setFocus(true);
    frames(30);
    EXPECT_EQ(server.requests(), 3);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(ServerTimeTest, AHangingWorkerIsAbandonedAfterFiveSecondsAndItsLateAnswerIgnored) {
    // The frame clock: 300 frames are 5 s, far quicker than the worker's 3 s socket timeout.
    engine::Time::setRealtimeSource(nullptr);
    FakeSntpServer server(answering(0xE0000000u, 0x80000000u));
    server.setHolding(true);
    ServerTimeManager& manager = start(server);
    ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
    // 305 frames are a little over 5 s on the frame clock, enough to give up the first try. It is
    // counted, but no callback fires because tries remain.
    frames(305);
    EXPECT_EQ(manager.trycount, 1);
    EXPECT_TRUE(received.empty());

    // The late answer reaches the abandoned worker only; the second try gets the real one.
    server.releaseHeld(answering(0xF0000000u));
    ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }, 50));
    // Real time passes here without frames, so the old worker can finish while the second try's 5
    // s limit does not move.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.releaseHeld();
    // 250 frames are about 4.2 s, below the limit, so the second try cannot be abandoned as well.
    ASSERT_TRUE(runUntil([&] { return !received.empty(); }, 250));
    frames(10);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].success);
    EXPECT_EQ(manager.lastNetworkTime, kE0Millis);
    EXPECT_EQ(manager.trycount, 2);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(ServerTimeTest, ABadReplyFailsTheTryAndTheNextTryGoesOn) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    for (const Case& c : {
             Case{"wrong originate", [](auto& r) { r[24] ^= 0x80; }},
             Case{"client mode", [](auto& r) { r[0] = 0x1B; }},
             Case{"stratum 0", [](auto& r) { r[1] = 0; }},
             Case{"short", [](auto& r) { r.resize(40); }},
         }) {
        SCOPED_TRACE(c.name);
        int answered = 0;
        // Only the first request gets a spoiled reply and the second a good one, hence the
        // trycount of 2 below. The counter is captured by reference and declared before the
        // server, so it outlives it.
        FakeSntpServer server([&answered, &c](const FakeSntpServer::Packet& request) {
            std::vector<std::uint8_t> reply = replyAt(request, 0xE0000000u, 0x80000000u);
            if (answered++ == 0) c.spoil(reply);
            return std::optional(reply);
        });
        // Clears the static reference so that start() creates a new manager, which sends its
        // request to this case's port.
        ServerTimeManager::m_Instance.reset();
        received.clear();
        ServerTimeManager& manager = start(server);
        ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
        EXPECT_TRUE(received[0].success);
        EXPECT_EQ(manager.lastNetworkTime, kE0Millis);
        EXPECT_EQ(manager.trycount, 2);
        // Removes this manager before its server goes out of scope and the next case begins.
        engine::GameObject::destroy(&manager.gameObject());
    }
}

TEST_F(ServerTimeTest, FocusDuringARequestStartsNothingAndAfterASuccessStartsAFreshOne) {
    FakeSntpServer server(answering(0xE0000000u, 0x80000000u));
    server.setHolding(true);
    ServerTimeManager& manager = start(server);
    ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
    runtime().setFocus(false);
    runtime().setFocus(true);
    frames(5);
    EXPECT_EQ(server.requests(), 1);
    // A try is counted when it ends, so one still waiting for its answer leaves the count at 0.
    EXPECT_EQ(manager.trycount, 0);

    // Holding is switched off before the release, so that the later request after the focus change
    // is answered directly.
    server.setHolding(false);
    server.releaseHeld();
    ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(manager.trycount, 1);

    // Gaining focus starts the new request at once: the checks below run before any further frame.
    // Server time is unusable again until the second reply arrives.
    runtime().setFocus(true);
    EXPECT_TRUE(manager.isUpdating);
    EXPECT_EQ(manager.trycount, 0);
    EXPECT_FALSE(ServerManager::isCanUseServerTime());
    ASSERT_TRUE(runUntil([&] { return received.size() == 2; }));
    EXPECT_TRUE(received[1].success);
    EXPECT_EQ(manager.trycount, 1);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(ServerTimeTest, NothingListeningFailsEveryTryWithoutHanging) {
    // A port nobody listens on: the socket errors, every try fails before its timeouts.
    std::uint16_t port = 0;
    {
        // The server serves only to obtain a port number; leaving the block destroys it, so
        // nothing is listening there any more.
        FakeSntpServer closed([](const FakeSntpServer::Packet&) { return std::nullopt; });
        port = closed.port();
    }
    ServerTimeManager::timeServer = {"127.0.0.1", port};
    ServerTimeManager* manager = ServerTimeManager::Instance();
    bool failed = false;
    manager->onTimeReceive.add(this, [&failed](bool success, std::uint64_t) { failed = !success; });
    // Waits for the final state after three tries and not for the first sign of trouble, since a
    // single failed try is not reported.
    ASSERT_TRUE(runUntil([&] { return manager->failed && manager->trycount == 3; }));
    EXPECT_TRUE(failed);
}

TEST_F(ServerTimeTest, ThreatedJobsHandBackTheirValueAndFailure) {
    // A bare behaviour, needed only as an owner to run the coroutine.
    struct Host : engine::Behaviour {
        VELOR_CLASS(Host)
    };
    Host& host = scene().createObject("Host").addComponent<Host>();
    // Empty means that the routine has not got this far, which keeps "not finished" apart from a
    // result of false.
    std::optional<int> value;
    std::optional<bool> failure;
    auto routine = [&]() -> engine::Routine {
        // The job leaves its flag alone and still counts as a success, so a job has to clear the
        // flag to report failure.
        Velor::Utils::ThreatedJob<int> job([](bool&) { return 42; });
        co_await engine::waitFor(job);
        if (job.isSuccess) value = job.data;
        Velor::Utils::ThreatedJob<> failing([](bool& ok) { ok = false; });
        co_await engine::waitFor(failing);
        // Tells a job that ran and reported failure from one that was given up. Being set last, it
        // is also the sign that the whole routine is done.
        failure = !failing.isSuccess && !failing.isAbandoned();
    };
    host.startRoutine(routine());
    ASSERT_TRUE(runUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(*failure);
}

}  // namespace
