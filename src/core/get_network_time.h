#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/threaded_wait.h"
#include "engine/net/udp_socket.h"

namespace Velor::Utils {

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

}  // namespace Velor::Utils
