#pragma once

// A check that needs file modes obeyed, run where the superuser would pass every one: in a child
// process that, when the tests run as root, gives up root for the user nobody first.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace test {

// What run returned in the child, or nullopt with the reason in why when no child could be made
// or no unprivileged user exists. The folders on the way to the files run reads must let others in.
inline std::optional<std::string> inUnprivilegedChild(const std::function<std::string()>& run, std::string& why) {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr || nobody->pw_uid == 0) {
            why = "running as root, and no user nobody";
            return std::nullopt;
        }
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        why = "no pipe";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        why = "no child process";
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(3);
        const std::string said = run();
        const char* at = said.data();
        std::size_t left = said.size();
        while (left > 0) {
            const ssize_t n = ::write(channel[1], at, left);
            if (n <= 0) ::_exit(4);
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "the child ended with status " + std::to_string(status);
        return std::nullopt;
    }
    return said;
}

}  // namespace test
