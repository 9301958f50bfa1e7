/*
 * Checks the time manager against a real NTP daemon started on the loopback interface. A helper
 * picks a port, writes a configuration, spawns the daemon under a time limit and polls it with
 * single SNTP exchanges until it answers. The manager is then pointed at that port and frames are
 * run until its callback fires, after which its UTC time is compared with the device's. The test
 * is skipped, not failed, when the programs are absent or the daemon does not answer.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/server_time_manager.h"
#include "engine/net/udp_socket.h"
#include "engine/time/time.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

using Velor::Utils::ServerTimeManager;
namespace Sntp = Velor::Utils::Sntp;

const char* const kChronyd = "/usr/sbin/chronyd";
const char* const kTimeout = "/usr/bin/timeout";

// A free UDP port on 127.0.0.1.
std::uint16_t freeLoopbackPort() {
    // Binding to port 0 lets the system choose a free port, and getsockname tells which one it
    // was. The socket is closed so that the daemon can bind the port itself. A result of 0 means
    // failure.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

// One SNTP exchange with the checks of the game's client.
bool askOnce(std::uint16_t port) {
    engine::net::UdpSocket socket;
    if (!socket.open() || !socket.connect({0x7F000001u, port}) || !socket.setReceiveTimeout(200)) return false;
    const Sntp::Packet request = Sntp::buildRequest(0x0123456789ABCDEFull);
    if (socket.send(request.data(), request.size()) != 48) return false;
    std::uint8_t reply[512];
    const long got = socket.receive(reply, sizeof reply);
    std::uint64_t millis = 0;
    // The test for got > 0 comes first because a failed receive returns a negative value, which
    // would turn into a huge size in the cast. The decoded time is dropped, since only validity
    // matters here.
    return got > 0 && Sntp::readReply(reply, static_cast<std::size_t>(got), 0x0123456789ABCDEFull, millis);
}

// A chronyd of the test's own: loopback only, never touching the system clock (-x), its files in a
// temporary folder, ended by `timeout` after a minute should the test not stop it first.
class LocalChronyd {
public:
    explicit LocalChronyd(const test::TempFolder& folder) : folder_(folder) {
        port_ = freeLoopbackPort();
        std::ofstream conf(folder / "chrony.conf");
        conf << "port " << port_ << "\n"
             << "bindaddress 127.0.0.1\n"
             << "allow 127.0.0.1\n"
             << "local stratum 10\n"
             << "cmdport 0\n"
             << "pidfile " << (folder / "chronyd.pid") << "\n"
             << "driftfile " << (folder / "chrony.drift") << "\n";
        // Closed before the spawn so that the buffered text is on disk when the daemon reads it.
        conf.close();

        std::vector<std::string> args = {kTimeout, "60", kChronyd, "-x", "-d", "-f", folder / "chrony.conf"};
        // Under root the daemon is told to stay root, so it does not switch to another account
        // that might be unable to use the temporary folder.
        if (::geteuid() == 0) {
            args.push_back("-u");
            args.push_back("root");
        }
        // The pointers refer to the strings in args, so args must not change between here and the
        // spawn. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string log = folder / "chronyd.log";
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // File actions run in the order they were added, so stderr joins the log that stdout has
        // just been opened on.
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        // A pid_ of 0 stands for "no child", and both waitReady() and stop() return early on it.
        if (port_ == 0 || posix_spawn(&pid_, kTimeout, &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&files);
    }
    ~LocalChronyd() { stop(); }

    // Waits up to 10 s for the daemon to answer.
    bool waitReady() {
        if (pid_ == 0) return false;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < limit) {
            if (askOnce(port_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            int status = 0;
            // A child that has already ended is reaped here and its pid cleared, so stop() cannot
            // signal a pid that the system may have given to another process.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
        }
        return false;
    }

    // Ends the daemon by its pid (timeout passes the signal on), waiting at most 5 s before a kill.
    void stop() {
        if (pid_ == 0) return;
        ::kill(pid_, SIGTERM);
        // 100 rounds of 50 ms make the 5 s.
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    std::uint16_t port() const { return port_; }
    std::string log() const {
        std::ifstream in(folder_ / "chronyd.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // Held by reference, so the folder must outlive this object; the test declares it first for
    // that reason.
    const test::TempFolder& folder_;
    std::uint16_t port_ = 0;
    pid_t pid_ = 0;
};

class ChronyTimeTest : public test::HeadlessTest {};

TEST_F(ChronyTimeTest, TheTimeOfARealNtpServerIsWithinASecondOfTheDeviceClock) {
    if (::access(kChronyd, X_OK) != 0 || ::access(kTimeout, X_OK) != 0)
        GTEST_SKIP() << "chronyd is not installed (scripts/setup.sh installs the chrony package)";
    test::TempFolder folder;
    LocalChronyd chronyd(folder);
    if (!chronyd.waitReady()) GTEST_SKIP() << "chronyd could not be started here on 127.0.0.1:" << chronyd.port() << ":\n" << chronyd.log();

    const auto started = std::chrono::steady_clock::now();
    // Makes the engine's realtime follow the steady clock, counted from zero at this point.
    engine::Time::setRealtimeSource(
        [started] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); });
    // Must be set before Instance(), because creating the manager starts its first request.
    ServerTimeManager::timeServer = {"127.0.0.1", chronyd.port()};
    ServerTimeManager* manager = ServerTimeManager::Instance();
    ASSERT_NE(manager, nullptr);
    int received = 0;
    bool success = false;
    manager->onTimeReceive.add(this, [&](bool ok, std::uint64_t) {
        ++received;
        success = ok;
    });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < 5000 && received == 0 && std::chrono::steady_clock::now() < limit; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    chronyd.stop();
    // Both clocks are read one right after the other, while the realtime source is still
    // installed, as the network time runs on with it.
    const engine::DateTime network = manager->utcNow();
    const engine::DateTime device = engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc);
    engine::Time::setRealtimeSource(nullptr);

    // The results are checked only after the daemon is stopped and the source reset, because a
    // failing ASSERT leaves the test at once.
    ASSERT_EQ(received, 1);
    ASSERT_TRUE(success);
    const double apart = (network - device).totalSeconds();
    EXPECT_LT(std::fabs(apart), 1.0) << "network " << network.ticks() << " device " << device.ticks();
}

}  // namespace
