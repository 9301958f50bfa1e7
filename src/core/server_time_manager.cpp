/*
 * Keeps the network time as a pair: the last answer and the local clock reading taken when it
 * arrived. The current time is the answer plus the local time passed since. GetTime starts a
 * routine that makes one try after another until one succeeds or the tries run out, then raises
 * onTimeReceive. isUpdating keeps a second request from starting meanwhile, and setKnownTime fills
 * the same pair without a request.
 */
#include "core/server_time_manager.h"

#include <mutex>
#include <random>
#include <utility>

#include "engine/core/static_reset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace Velor::Utils {

namespace {

const bool settingsReset = engine::StaticReset::add([] {
    ServerTimeManager::timeServer = TimeServerSettings{};
    ServerTimeManager::m_Instance.reset();
});

// A random non-zero transmit timestamp for the request.
std::uint64_t makeNonce() {
    static std::mutex mutex;
    // Seeded once, on first use: one device draw fills the upper 32 bits, the other the lower.
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    }()};
    // The generator is shared and does no locking of its own.
    std::lock_guard lock(mutex);
    std::uint64_t nonce = 0;
    while (nonce == 0) nonce = generator();
    return nonce;
}

}  // namespace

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
    // 12.3456 seconds gives 12345. Negative values are cut to 0 because converting them to an
    // unsigned type is undefined.
    return millis > 0.0f ? static_cast<std::uint64_t>(millis) : 0;
}

// With an answer of 5000 stored at local clock 2000, a call at local clock 2750 returns 5750.
std::uint64_t ServerTimeManager::time() const { return lastNetworkTime + timeSinceLastUpdate(); }

std::uint64_t ServerTimeManager::timeSinceLastUpdate() const { return localClockMillis() - lastUpdatedGameTime; }

engine::DateTime ServerTimeManager::utcNow() const { return GetDateTime(time()); }

engine::DateTime ServerTimeManager::GetDateTime(std::uint64_t milliseconds) {
    const engine::DateTime result =
        engine::DateTime(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).addMilliseconds(static_cast<double>(milliseconds));
    // Before the first answer the sum is just a few ms or minutes past 1900, so this branch
    // supplies the device clock.
    if (result.year() <= 2018) return engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc);
    return result;
}

void ServerTimeManager::setKnownTime(engine::DateTime utc) {
    ServerTimeManager* time = existingInstance();
    if (time == nullptr) {
        engine::Scene* scene = engine::Scene::current();
        if (scene == nullptr) return;
        engine::GameObject& object = scene->createObject("VelorServerTimeManager");
        // Switched off before the component is added, so that onActivate does not run and send the
        // first request.
        object.setActive(false);
        time = &object.addComponent<ServerTimeManager>();
        m_Instance = time;
    }
    const std::int64_t since1900 = utc.ticks() - engine::DateTime(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).ticks();
    // A date at or before 1900 is stored as 0, since a negative count would wrap in the unsigned
    // field.
    time->lastNetworkTime = since1900 > 0 ? static_cast<std::uint64_t>(since1900 / engine::TimeSpan::TicksPerMillisecond) : 0;
    time->lastUpdatedGameTime = localClockMillis();
    // This also lets GetTime work again after a request that gave up and left the flag set.
    time->isUpdating = false;
    time->failed = false;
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
    // If the routine cannot start, nothing else would clear the flag and later calls would return
    // at the top.
    if (!startRoutine(requestRoutine())) isUpdating = false;
}

std::shared_ptr<NetworkTimeTry> ServerTimeManager::makeTry() const {
    auto record = std::make_shared<NetworkTimeTry>();
    record->host = timeServer.host;
    record->port = timeServer.port;
    // An address resolved for another host or port must not be reused after timeServer changes.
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

        // The address is kept even when the try brought no time, so the next try can use it. The
        // record of an abandoned wait is not read.
        if (!wait.isAbandoned() && wait.record()->resolved) {
            ipEndPoint = wait.record()->resolvedEndPoint;
            hasIp = true;
            m_ipHost = wait.record()->host;
            m_ipPort = wait.record()->port;
        }
        if (wait.isSuccess) {
            lastNetworkTime = wait.time;
            lastUpdatedGameTime = localClockMillis();
            // Cleared before the event, so a handler may call GetTime again.
            isUpdating = false;
            failed = false;
            onTimeReceive.invoke(true, time());
            co_return;
        }
        // With a limit of 3, failures at counts 1 and 2 loop for another try and the third gives
        // up.
        if (trycount >= maxRetryCount) {
            failed = true;
            // isUpdating stays set: no later request starts in this run.
            onTimeReceive.invoke(false, 0);
            co_return;
        }
    }
}

// The action is taken by value because the routine resumes after the caller's own argument may be
// gone.
engine::Routine ServerTimeManager::waitRoutine(std::function<void()> action) {
    co_await engine::nextFrame();
    if (action) action();
}

}  // namespace Velor::Utils
