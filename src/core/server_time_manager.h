#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/get_network_time.h"
#include "core/threaded_wait.h"
#include "engine/core/object.h"
#include "engine/net/udp_socket.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/time/date_time.h"
#include "engine/util/action.h"

namespace Velor::Utils {

// Where the network time comes from.
struct TimeServerSettings {
    std::string host = "time.google.com";
    std::uint16_t port = 123;
};

// The network time: one SNTP request at creation and at every focus gain, up to three tries, each
// on its own worker thread. Events are raised on the main thread.
class ServerTimeManager : public engine::Behaviour {
    VELOR_CLASS(ServerTimeManager)
public:
    // The time server; tests point it at 127.0.0.1.
    static inline TimeServerSettings timeServer;

    static inline engine::Ref<ServerTimeManager> m_Instance;

    // The single instance, created on demand as the object "VelorServerTimeManager" in the loaded
    // scene; nullptr without a scene.
    static ServerTimeManager* Instance();
    // The instance when one is alive, without creating one.
    static ServerTimeManager* existingInstance() { return m_Instance.get(); }

    // The cached endpoint of the time server (copied from finished tries only).
    engine::net::Ipv4Endpoint ipEndPoint;
    bool hasIp = false;
    int maxRetryCount = 3;
    int trycount = 0;
    // Local clock (ms) when the last network time arrived, and that time (ms since 1900).
    std::uint64_t lastUpdatedGameTime = 0;
    std::uint64_t lastNetworkTime = 0;
    bool isUpdating = false;
    bool failed = true;

    // Raised when a request that is not a first call starts.
    engine::SyncAction<> OnStartToGetServerTime;
    // Raised when a request ends: (success, time in ms; 0 on failure).
    engine::SyncAction<bool, std::uint64_t> onTimeReceive;

    // The network time now in ms since 1900.
    std::uint64_t time() const;
    std::uint64_t timeSinceLastUpdate() const;
    engine::DateTime utcNow() const;
    // 1900-01-01 plus ms; the device's UTC time when that is in 2018 or earlier.
    static engine::DateTime GetDateTime(std::uint64_t milliseconds);
    // The unscaled time since start in ms (float arithmetic, truncated).
    static std::uint64_t localClockMillis();

    // Takes utc as the known network time, as an answer would, without asking the time server (the
    // clock seam of scripts and tests). Without an instance one is made switched off, so it never
    // asks; an answer still under way replaces it when it comes.
    static void setKnownTime(engine::DateTime utc);

    // Starts a request unless one is running.
    void GetTime(bool isFirstCall);
    void Initialize();

    void onCreate() override;
    void onActivate() override;
    void onFocus(bool hasFocus) override;

    // Waits one frame, then runs action.
    engine::Routine waitRoutine(std::function<void()> action);

private:
    engine::Routine requestRoutine();
    std::shared_ptr<NetworkTimeTry> makeTry() const;

    // The cached endpoint belongs to this host and port.
    std::string m_ipHost;
    std::uint16_t m_ipPort = 0;
    bool m_firstRequestPending = false;
};

}  // namespace Velor::Utils
