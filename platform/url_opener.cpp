/*
 * Passes web and mail addresses to the system's opener program, or to a recorder while no other
 * opener is set. Callers reach the opener through UrlOpener::current, and the desktop opener
 * checks isAllowed before it starts a process. A static reset drops the opener that was set and
 * clears the recorded addresses.
 */
#include "platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>

#include "engine/core/static_reset.h"

extern char** environ;

namespace platform {

namespace {

RecordingUrlOpener& recorder() {
    static RecordingUrlOpener r;
    return r;
}

UrlOpener*& currentSlot() {
    static UrlOpener* slot = nullptr;
    static bool registered = engine::StaticReset::add([] {
        currentSlot() = nullptr;
        recorder().clear();
    });
    (void)registered;
    return slot;
}

}  // namespace

UrlOpener& UrlOpener::current() {
    UrlOpener* o = currentSlot();
    return o ? *o : recorder();
}

void UrlOpener::setCurrent(UrlOpener* opener) { currentSlot() = opener; }

bool UrlOpener::isAllowed(const std::string& url) {
    const auto startsWith = [&url](std::string_view scheme) {
        // Refuses a bare "https:" and also keeps the index below within the URL.
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWith("https:") && !startsWith("mailto:")) return false;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool DesktopUrlOpener::open(const std::string& url) {
    // Only web pages and mail; a leading "-" would read as an option of the opener program.
    if (!isAllowed(url)) return false;
    std::string program = program_;
    // Copies, because argv wants writable char pointers and url is const.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and reports failure by its return value, not through errno.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // Blocks the caller until the program exits and collects its status, so no zombie process
    // remains. A signal that interrupts the wait only repeats it.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
