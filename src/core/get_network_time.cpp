/*
 * Asks a time server for the time over UDP on a worker thread. startWorker runs TryToGetTime on
 * the shared record, which builds the request, checks the reply and stores either a time or an
 * error; once workerFinished reports true, collect copies the result into the wait object. The
 * nonce ties a reply to its request, and the finished flag hands the record from the worker to the
 * main thread.
 */
#include "core/get_network_time.h"

#include <utility>

namespace Velor::Utils {

namespace {

// Each byte is widened to unsigned 32 bits before shifting, since a plain byte promotes to signed
// int and 0x80 or more shifted by 24 would not fit. Bytes 0, 0, 1, 2 give 258.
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

}  // namespace

// ---- SNTP packet ----

Sntp::Packet Sntp::buildRequest(std::uint64_t nonce) {
    Packet packet{};
    packet[0] = 0x1B;  // leap 0, version 3, mode 3 (client)
    // Highest byte first: i = 0 shifts by 56 into byte 40, i = 7 by 0 into byte 47.
    // readBigEndian64 uses the same order, so an echoed nonce compares equal.
    for (int i = 0; i < 8; ++i) packet[40 + i] = static_cast<std::uint8_t>(nonce >> (56 - 8 * i));
    return packet;
}

std::uint64_t Sntp::timestampMillis(std::uint32_t seconds, std::uint32_t fraction) {
    std::uint64_t fullSeconds = seconds;
    if ((seconds & 0x80000000u) == 0) fullSeconds += std::uint64_t{1} << 32;
    // The fraction counts units of 1/2^32 second: 0x80000000 * 1000 >> 32 is 500 ms. Widening to
    // 64 bits first keeps the product from overflowing.
    return fullSeconds * 1000 + ((std::uint64_t{fraction} * 1000) >> 32);
}

bool Sntp::readReply(const std::uint8_t* reply, std::size_t size, std::uint64_t nonce, std::uint64_t& millis,
                     std::string* why) {
    // Must stay the first check, because the later ones read up to byte 47.
    if (size != kPacketSize) return fail(why, "the reply is not 48 bytes");
    const int mode = reply[0] & 0x7;
    const int version = (reply[0] >> 3) & 0x7;
    const int stratum = reply[1];
    const int leapIndicator = reply[0] >> 6;
    if (mode != 4) return fail(why, "the reply is not in server mode");
    // Leap indicator 3 is the alarm: the server's own clock is not synchronised.
    if (leapIndicator == 3) return fail(why, "the reply's server is not synchronised");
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
    // Larger than a packet, so an overlong datagram shows a size above 48 and readReply rejects it
    // instead of seeing it cut to fit.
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

GetNetworkTime::GetNetworkTime(std::shared_ptr<NetworkTimeTry> record, float abordTime)
    : m_record(std::move(record)) {
    // The parameter hides the inherited member of the same name, hence this->.
    this->abordTime = abordTime;
}

bool GetNetworkTime::startWorker() {
    // The worker captures the shared record, not this, so it can outlast the wait object without
    // touching it.
    std::shared_ptr<NetworkTimeTry> record = m_record;
    return startDetachedWorker([record] {
        TryToGetTime(*record);
        // Stored last with release order; the acquire load in workerFinished then makes the
        // record's plain fields visible to the reading thread.
        record->finished.store(true, std::memory_order_release);
    });
}

bool GetNetworkTime::workerFinished() const { return m_record->finished.load(std::memory_order_acquire); }

void GetNetworkTime::collect() {
    isSuccess = m_record->isSuccess;
    time = isSuccess ? m_record->time : 0;
}

}  // namespace Velor::Utils
