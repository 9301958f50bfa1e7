/*
 * Wraps a blocking IPv4 datagram socket and the name lookup that finds its peer. The order of
 * calls is open(), then connect(), then send() and receive(), which refuse to run without a
 * connected peer. Failures of system calls pass through fail(), which turns errno into the stored
 * message and the timeout flag. Addresses stay in host byte order and are converted only where
 * they meet the system's structures.
 */
#include "engine/net/udp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine::net {

namespace {

sockaddr_in toSockaddr(const Ipv4Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

}  // namespace

std::string Ipv4Endpoint::toString() const {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF) + ":" + std::to_string(port);
}

bool resolveIpv4(const std::string& host, std::uint16_t port, Ipv4Endpoint& out, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0) {
        if (error != nullptr) *error = "cannot resolve " + host + ": " + ::gai_strerror(rc);
        // No list was handed out on failure, so there is nothing to free here, and `out` keeps its
        // old value.
        return false;
    }
    bool ok = false;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        out = Ipv4Endpoint{ntohl(address->sin_addr.s_addr), port};
        ok = true;
        break;
    }
    ::freeaddrinfo(found);
    if (!ok && error != nullptr) *error = host + " has no IPv4 address";
    return ok;
}

UdpSocket::~UdpSocket() { close(); }

// The source is left with fd_ at -1, so its destructor does not close the descriptor that now
// belongs here.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      connected_(std::exchange(other.connected_, false)),
      timedOut_(other.timedOut_),
      error_(std::move(other.error_)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    // Without this check a self-move would close the socket it is meant to keep.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        connected_ = std::exchange(other.connected_, false);
        timedOut_ = other.timedOut_;
        error_ = std::move(other.error_);
    }
    return *this;
}

bool UdpSocket::fail(const char* what) {
    // Read first, because building the message may itself change errno.
    const int code = errno;
    // A blocking socket whose send or receive time limit runs out reports EAGAIN or EWOULDBLOCK.
    timedOut_ = code == EAGAIN || code == EWOULDBLOCK;
    error_ = std::string(what) + ": " + (timedOut_ ? "timed out" : std::strerror(code));
    return false;
}

bool UdpSocket::open() {
    // Also drops the connection. Timeouts belong to the old descriptor, so they must be set again
    // on the new one.
    close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return fail("socket");
    return true;
}

bool UdpSocket::connect(const Ipv4Endpoint& peer) {
    // Cleared before the attempt, so a failed call leaves the socket unconnected even if it had a
    // peer before.
    connected_ = false;
    if (fd_ < 0) {
        error_ = "connect: the socket is not open";
        return false;
    }
    const sockaddr_in address = toSockaddr(peer);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return fail("connect");
    connected_ = true;
    return true;
}

bool UdpSocket::setTimeout(int option, int milliseconds) {
    if (fd_ < 0) {
        error_ = "timeout: the socket is not open";
        return false;
    }
    // A negative time counts as 0, which means no limit.
    if (milliseconds < 0) milliseconds = 0;
    timeval limit{};
    limit.tv_sec = milliseconds / 1000;
    // The rest below a second, in microseconds: 1500 ms becomes 1 s and 500000 us.
    limit.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    if (::setsockopt(fd_, SOL_SOCKET, option, &limit, sizeof limit) != 0) return fail("setsockopt");
    return true;
}

bool UdpSocket::setReceiveTimeout(int milliseconds) { return setTimeout(SO_RCVTIMEO, milliseconds); }

bool UdpSocket::setSendTimeout(int milliseconds) { return setTimeout(SO_SNDTIMEO, milliseconds); }

long UdpSocket::send(const void* data, std::size_t size) {
    // Reset on each call, so that timedOut() does not report an earlier timeout.
    timedOut_ = false;
    // connected_ is only true while fd_ is open, so this check covers a closed socket too.
    if (!connected_) {
        error_ = "send: the socket is not connected";
        return -1;
    }
    for (;;) {
        const ssize_t sent = ::send(fd_, data, size, MSG_NOSIGNAL);
        if (sent >= 0) return static_cast<long>(sent);
        // A signal that interrupts the call is no failure, so the send is tried again.
        if (errno != EINTR) {
            fail("send");
            return -1;
        }
    }
}

long UdpSocket::receive(void* buffer, std::size_t size) {
    timedOut_ = false;
    if (!connected_) {
        error_ = "receive: the socket is not connected";
        return -1;
    }
    for (;;) {
        // MSG_TRUNC reports the datagram's real length even when it did not fit.
        const ssize_t got = ::recv(fd_, buffer, size, MSG_TRUNC);
        // The result can exceed `size`: a datagram of 1500 bytes read into 1200 returns 1500, with
        // only the first 1200 bytes in the buffer. 0 is an empty datagram, not the end of a
        // stream.
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) {
            fail("receive");
            return -1;
        }
    }
}

void UdpSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close() harmless, such as the destructor's after an explicit one.
    fd_ = -1;
    connected_ = false;
}

}  // namespace engine::net
