#include "core/server_time_manager.h"

#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/static_reset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace Velor::Utils {

namespace {

const bool settingsReset = engine::StaticReset::add([] {
    ServerTimeManager::timeServer = TimeServerSettings{};
    ServerTimeManager::m_Instance.reset();
});

std::uint32_t readBigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

std::uint64_t readBigEndian64(const std::uint8_t* bytes) {
    return (std::uint64_t{readBigEndian32(bytes)} << 32) | readBigEndian32(bytes + 4);
}

bool fail(std::string* why, const char* text) {
    if (why != nullptr) *why = text;
    return false;
}

// A random non-zero transmit timestamp for the request.
std::uint64_t makeNonce() {
    static std::mutex mutex;
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    }()};
    std::lock_guard lock(mutex);
    std::uint64_t nonce = 0;
    while (nonce == 0) nonce = generator();
    return nonce;
}

}  // namespace

// ---- SNTP packet ----

Sntp::Packet Sntp::buildRequest(std::uint64_t nonce) {
    Packet packet{};
    packet[0] = 0x1B;  // leap 0, version 3, mode 3 (client)
    for (int i = 0; i < 8; ++i) packet[40 + i] = static_cast<std::uint8_t>(nonce >> (56 - 8 * i));
    return packet;
}

std::uint64_t Sntp::timestampMillis(std::uint32_t seconds, std::uint32_t fraction) {
    std::uint64_t fullSeconds = seconds;
    if ((seconds & 0x80000000u) == 0) fullSeconds += std::uint64_t{1} << 32;
    return fullSeconds * 1000 + ((std::uint64_t{fraction} * 1000) >> 32);
}

bool Sntp::readReply(const std::uint8_t* reply, std::size_t size, std::uint64_t nonce, std::uint64_t& millis,
                     std::string* why) {
    if (size != kPacketSize) return fail(why, "the reply is not 48 bytes");
    const int mode = reply[0] & 0x7;
    const int version = (reply[0] >> 3) & 0x7;
    const int stratum = reply[1];
    if (mode != 4) return fail(why, "the reply is not in server mode");
    if (version != 3 && version != 4) return fail(why, "the reply has an unknown version");
    if (stratum < 1 || stratum > 15) return fail(why, "the reply's stratum is not 1 to 15");
    if (readBigEndian64(reply + 24) != nonce) return fail(why, "the reply does not answer our request");
    if (readBigEndian64(reply + 40) == 0) return fail(why, "the reply has no transmit time");
    millis = timestampMillis(readBigEndian32(reply + 40), readBigEndian32(reply + 44));
    return true;
}

// ---- one try, on the worker ----

void TryToGetTime(NetworkTimeTry& record) {
    record.isSuccess = false;
    record.time = 0;
    engine::net::Ipv4Endpoint endpoint = record.ipEndPoint;
    if (!record.hasIp) {
        if (!engine::net::resolveIpv4(record.host, record.port, endpoint, &record.error)) return;
        record.resolved = true;
        record.resolvedEndPoint = endpoint;
    }

    engine::net::UdpSocket socket;
    const int timeoutMs = static_cast<int>(record.timeout * 1000.0f);
    if (!socket.open() || !socket.connect(endpoint) || !socket.setReceiveTimeout(timeoutMs) ||
        !socket.setSendTimeout(timeoutMs)) {
        record.error = socket.lastError();
        return;
    }
    // The connection probe: one zero byte.
    const std::uint8_t probe = 0;
    if (socket.send(&probe, 1) != 1) {
        record.error = socket.lastError();
        return;
    }

    const Sntp::Packet request = Sntp::buildRequest(record.nonce);
    if (socket.send(request.data(), request.size()) != static_cast<long>(request.size())) {
        record.error = socket.lastError();
        return;
    }
    std::array<std::uint8_t, 512> reply{};
    const long got = socket.receive(reply.data(), reply.size());
    if (got < 0) {
        record.error = socket.lastError();
        return;
    }
    std::uint64_t millis = 0;
    if (!Sntp::readReply(reply.data(), static_cast<std::size_t>(got), record.nonce, millis, &record.error)) return;
    record.time = millis;
    record.isSuccess = true;
}

// ---- waits ----

bool startDetachedWorker(std::function<void()> work) {
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool ThreadedWait::keepWaiting() {
    if (m_done) return false;
    const float now = engine::Time::realtimeSinceStartup();
    if (!started) {
        endTime = now + abordTime;
        started = true;
        if (!startWorker()) {
            started = false;
            isSuccess = false;
            m_done = true;
            return false;
        }
    }
    if (now >= endTime) {
        started = false;
        isSuccess = false;
        m_abandoned = true;
        m_done = true;
        return false;
    }
    if (!workerFinished()) return true;
    collect();
    m_done = true;
    return false;
}

GetNetworkTime::GetNetworkTime(std::shared_ptr<NetworkTimeTry> record, float abordTime)
    : m_record(std::move(record)) {
    this->abordTime = abordTime;
}

bool GetNetworkTime::startWorker() {
    std::shared_ptr<NetworkTimeTry> record = m_record;
    return startDetachedWorker([record] {
        TryToGetTime(*record);
        record->finished.store(true, std::memory_order_release);
    });
}

bool GetNetworkTime::workerFinished() const { return m_record->finished.load(std::memory_order_acquire); }

void GetNetworkTime::collect() {
    isSuccess = m_record->isSuccess;
    time = isSuccess ? m_record->time : 0;
}

// ---- the manager ----

ServerTimeManager* ServerTimeManager::Instance() {
    if (ServerTimeManager* alive = m_Instance.get()) return alive;
    engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) return nullptr;
    ServerTimeManager& created = scene->createObject("VelorServerTimeManager").addComponent<ServerTimeManager>();
    m_Instance = &created;
    return &created;
}

std::uint64_t ServerTimeManager::localClockMillis() {
    const float millis = engine::Time::realtimeSinceStartup() * 1000.0f;
    return millis > 0.0f ? static_cast<std::uint64_t>(millis) : 0;
}

std::uint64_t ServerTimeManager::time() const { return lastNetworkTime + timeSinceLastUpdate(); }

std::uint64_t ServerTimeManager::timeSinceLastUpdate() const { return localClockMillis() - lastUpdatedGameTime; }

engine::DateTime ServerTimeManager::utcNow() const { return GetDateTime(time()); }

engine::DateTime ServerTimeManager::GetDateTime(std::uint64_t milliseconds) {
    const engine::DateTime result =
        engine::DateTime(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).addMilliseconds(static_cast<double>(milliseconds));
    if (result.year() <= 2018) return engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc);
    return result;
}

void ServerTimeManager::onCreate() {
    m_Instance = this;
    trycount = 0;
    // Routines can start once the object is live, right after this hook.
    m_firstRequestPending = true;
}

void ServerTimeManager::onActivate() {
    if (!m_firstRequestPending) return;
    m_firstRequestPending = false;
    GetTime(true);
}

void ServerTimeManager::onFocus(bool hasFocus) {
    if (!hasFocus) return;
    // A running request keeps its own count of tries.
    if (!isUpdating) trycount = 0;
    GetTime(true);
}

void ServerTimeManager::Initialize() {
    trycount = 0;
    GetTime(true);
}

void ServerTimeManager::GetTime(bool isFirstCall) {
    if (isUpdating) return;
    isUpdating = true;
    if (!isFirstCall && !OnStartToGetServerTime.empty()) OnStartToGetServerTime.invoke();
    if (!startRoutine(requestRoutine())) isUpdating = false;
}

std::shared_ptr<NetworkTimeTry> ServerTimeManager::makeTry() const {
    auto record = std::make_shared<NetworkTimeTry>();
    record->host = timeServer.host;
    record->port = timeServer.port;
    record->hasIp = hasIp && m_ipHost == timeServer.host && m_ipPort == timeServer.port;
    record->ipEndPoint = ipEndPoint;
    record->timeout = 3.0f;
    record->nonce = makeNonce();
    return record;
}

engine::Routine ServerTimeManager::requestRoutine() {
    for (;;) {
        GetNetworkTime wait(makeTry(), 5.0f);
        co_await engine::waitFor(wait);
        co_await engine::nextFrame();
        ++trycount;

        if (!wait.isAbandoned() && wait.record()->resolved) {
            ipEndPoint = wait.record()->resolvedEndPoint;
            hasIp = true;
            m_ipHost = wait.record()->host;
            m_ipPort = wait.record()->port;
        }
        if (wait.isSuccess) {
            lastNetworkTime = wait.time;
            lastUpdatedGameTime = localClockMillis();
            isUpdating = false;
            failed = false;
            onTimeReceive.invoke(true, time());
            co_return;
        }
        if (trycount >= maxRetryCount) {
            failed = true;
            // isUpdating stays set: no later request starts in this run.
            onTimeReceive.invoke(false, 0);
            co_return;
        }
    }
}

engine::Routine ServerTimeManager::waitRoutine(std::function<void()> action) {
    co_await engine::nextFrame();
    if (action) action();
}

}  // namespace Velor::Utils
