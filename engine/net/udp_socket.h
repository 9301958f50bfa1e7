#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::net {

// An IPv4 address and port, both in host byte order.
struct Ipv4Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;

    // "a.b.c.d:port".
    std::string toString() const;
    bool operator==(const Ipv4Endpoint&) const = default;
};

// Resolves host (a name or a dotted address) to its first IPv4 address. False, with the reason in
// `error` when given, when the name cannot be resolved or has no IPv4 address. May block for as
// long as the system resolver takes.
bool resolveIpv4(const std::string& host, std::uint16_t port, Ipv4Endpoint& out, std::string* error = nullptr);

// A blocking IPv4 UDP socket. Safe to use from one thread at a time; the socket closes on
// destruction. Every failing call leaves its reason in lastError().
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;

    // Creates the socket; an open socket is closed first.
    bool open();
    bool isOpen() const { return fd_ >= 0; }
    // Fixes the peer: sends go there and datagrams from other addresses are dropped.
    bool connect(const Ipv4Endpoint& peer);
    bool isConnected() const { return connected_; }
    // Timeouts of blocking sends and receives in milliseconds; 0 waits without limit.
    bool setReceiveTimeout(int milliseconds);
    bool setSendTimeout(int milliseconds);
    // Sends one datagram to the connected peer; the bytes sent, or -1.
    long send(const void* data, std::size_t size);
    // Receives one datagram from the connected peer into buffer; its full length (which may be
    // more than size when it was cut), or -1 on an error or timeout (then timedOut() tells).
    long receive(void* buffer, std::size_t size);
    bool timedOut() const { return timedOut_; }
    void close();

    const std::string& lastError() const { return error_; }

private:
    bool fail(const char* what);
    bool setTimeout(int option, int milliseconds);

    int fd_ = -1;
    bool connected_ = false;
    bool timedOut_ = false;
    std::string error_;
};

}  // namespace engine::net
