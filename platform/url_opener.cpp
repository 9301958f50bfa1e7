#include "platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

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

bool DesktopUrlOpener::open(const std::string& url) {
    // A leading "-" would read as an option of the opener program.
    if (url.empty() || url.front() == '-') return false;
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
