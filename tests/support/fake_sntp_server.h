#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace test {

// A time server on 127.0.0.1 for tests: answers every 48-byte request with what `reply` makes of
// it (nothing: silence), ignores other datagrams, and can hold requests to answer them later. It
// stops by itself after `lifetime`, and at destruction.
class FakeSntpServer {
public:
    using Packet = std::array<std::uint8_t, 48>;
    // The reply bytes for a request (any length), or nothing to stay silent.
    using Reply = std::function<std::optional<std::vector<std::uint8_t>>(const Packet& request)>;

    explicit FakeSntpServer(Reply reply, std::chrono::seconds lifetime = std::chrono::seconds(30))
        : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) throw std::runtime_error("fake time server: no socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd_);
            throw std::runtime_error("fake time server: cannot bind 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        const auto deadline = std::chrono::steady_clock::now() + lifetime;
        thread_ = std::thread([this, deadline] { serve(deadline); });
    }
    ~FakeSntpServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    FakeSntpServer(const FakeSntpServer&) = delete;
    FakeSntpServer& operator=(const FakeSntpServer&) = delete;

    std::uint16_t port() const { return port_; }
    // 48-byte requests received so far.
    int requests() const { return requests_; }
    // While holding, requests are kept instead of answered.
    void setHolding(bool holding) { holding_ = holding; }
    // Answers every held request now, with `reply` (or the server's own reply when empty).
    void releaseHeld(Reply reply = nullptr) {
        std::lock_guard lock(mutex_);
        for (const Held& held : held_) answer(held, reply ? reply : reply_);
        held_.clear();
    }
    int heldCount() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(held_.size());
    }

    // A well-formed server reply to request with the given transmit timestamp.
    static std::vector<std::uint8_t> goodReply(const Packet& request, std::uint32_t seconds, std::uint32_t fraction) {
        std::vector<std::uint8_t> out(48, 0);
        out[0] = 0x1C;  // leap 0, version 3, mode 4
        out[1] = 2;     // stratum
        for (int i = 0; i < 8; ++i) out[24 + i] = request[40 + i];
        for (int i = 0; i < 4; ++i) {
            out[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
            out[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
        }
        return out;
    }

private:
    struct Held {
        Packet request;
        sockaddr_in from;
    };

    void answer(const Held& held, const Reply& reply) {
        if (!reply) return;
        if (auto bytes = reply(held.request))
            ::sendto(fd_, bytes->data(), bytes->size(), 0, reinterpret_cast<const sockaddr*>(&held.from), sizeof held.from);
    }

    void serve(std::chrono::steady_clock::time_point deadline) {
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd watch{fd_, POLLIN, 0};
            if (::poll(&watch, 1, 20) <= 0) continue;
            std::array<std::uint8_t, 512> buffer{};
            Held held{};
            socklen_t length = sizeof held.from;
            const ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&held.from), &length);
            if (got != 48) continue;
            std::copy_n(buffer.begin(), 48, held.request.begin());
            ++requests_;
            std::lock_guard lock(mutex_);
            if (holding_)
                held_.push_back(held);
            else
                answer(held, reply_);
        }
    }

    Reply reply_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> holding_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::vector<Held> held_;
    std::thread thread_;
};

}  // namespace test
