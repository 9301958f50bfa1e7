#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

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

// The SNTP packet: a 48-byte client request and the checks on the server's reply.
namespace Sntp {

constexpr std::size_t kPacketSize = 48;
using Packet = std::array<std::uint8_t, kPacketSize>;

// Version 3, client mode, with `nonce` as our transmit timestamp (bytes 40 to 47).
Packet buildRequest(std::uint64_t nonce);
// A 64-bit timestamp (seconds, fraction) in milliseconds since 1900-01-01; seconds whose top bit is
// 0 lie after the 2036 roll-over.
std::uint64_t timestampMillis(std::uint32_t seconds, std::uint32_t fraction);
// Checks a reply to the request that carried `nonce`: exactly 48 bytes, server mode, version 3 or
// 4, stratum 1 to 15, our nonce as its originate timestamp and a non-zero transmit timestamp. On
// success `millis` is the server's transmit time; otherwise `why` (when given) says what failed.
bool readReply(const std::uint8_t* reply, std::size_t size, std::uint64_t nonce, std::uint64_t& millis,
               std::string* why = nullptr);

}  // namespace Sntp

// One SNTP try: what its worker needs and what it found. The worker holds it alive and touches
// nothing else; the main thread reads the results only once `finished` is set.
struct NetworkTimeTry {
    std::string host;
    std::uint16_t port = 123;
    // A cached endpoint (skips the name resolution), when hasIp.
    bool hasIp = false;
    engine::net::Ipv4Endpoint ipEndPoint;
    // Socket timeouts in seconds.
    float timeout = 3.0f;
    std::uint64_t nonce = 0;

    bool isSuccess = false;
    std::uint64_t time = 0;
    // The endpoint the worker resolved, when it resolved one.
    bool resolved = false;
    engine::net::Ipv4Endpoint resolvedEndPoint;
    std::string error;
    std::atomic<bool> finished{false};
};

// Runs one try on the calling thread (the worker): resolve when needed, connect, probe, exchange.
void TryToGetTime(NetworkTimeTry& record);

// A wait condition for a routine that runs a job on its own worker thread, given up after
// abordTime seconds of unscaled time. The worker starts at the first poll; an abandoned worker's
// result is discarded.
class ThreadedWait {
public:
    virtual ~ThreadedWait() = default;

    float abordTime = 5.0f;
    float endTime = 0.0f;
    bool started = false;
    bool isSuccess = false;

    // Polled once per frame by the routine that waits on it.
    bool keepWaiting();
    // True once the wait gave up on its worker.
    bool isAbandoned() const { return m_abandoned; }

protected:
    // Starts the worker; false when no thread could be started.
    virtual bool startWorker() = 0;
    virtual bool workerFinished() const = 0;
    // Copies the finished worker's results (main thread).
    virtual void collect() = 0;

private:
    bool m_done = false;
    bool m_abandoned = false;
};

// The wait of one network-time try.
class GetNetworkTime : public ThreadedWait {
public:
    explicit GetNetworkTime(std::shared_ptr<NetworkTimeTry> record, float abordTime = 5.0f);

    // The server's time in milliseconds since 1900, valid when isSuccess.
    std::uint64_t time = 0;
    // The try's record; read it only when the wait ended without abandoning the worker.
    const std::shared_ptr<NetworkTimeTry>& record() const { return m_record; }

protected:
    bool startWorker() override;
    bool workerFinished() const override;
    void collect() override;

private:
    std::shared_ptr<NetworkTimeTry> m_record;
};

// A job for ThreatedJob: clears its flag on failure and, for a T, returns a value.
template <class T = void>
using ThreatedEvent = std::function<T(bool&)>;

// The same wait for any job; `data` holds the job's value when T is not void.
template <class T = void>
class ThreatedJob : public ThreadedWait {
    struct Shared {
        ThreatedEvent<T> job;
        bool isSuccess = true;
        std::conditional_t<std::is_void_v<T>, bool, T> data{};
        std::atomic<bool> finished{false};
    };

public:
    explicit ThreatedJob(ThreatedEvent<T> job, float abordTime = 5.0f) : m_shared(std::make_shared<Shared>()) {
        m_shared->job = std::move(job);
        this->abordTime = abordTime;
    }

    std::conditional_t<std::is_void_v<T>, bool, T> data{};

protected:
    bool startWorker() override;
    bool workerFinished() const override { return m_shared->finished.load(std::memory_order_acquire); }
    void collect() override {
        isSuccess = m_shared->isSuccess;
        data = m_shared->data;
    }

private:
    std::shared_ptr<Shared> m_shared;
};

// Starts `work` on a detached thread; false when no thread could be started.
bool startDetachedWorker(std::function<void()> work);

template <class T>
bool ThreatedJob<T>::startWorker() {
    std::shared_ptr<Shared> shared = m_shared;
    return startDetachedWorker([shared] {
        if (shared->job) {
            if constexpr (std::is_void_v<T>) {
                shared->job(shared->isSuccess);
            } else {
                shared->data = shared->job(shared->isSuccess);
            }
        }
        shared->finished.store(true, std::memory_order_release);
    });
}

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
