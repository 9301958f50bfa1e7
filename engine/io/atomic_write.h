#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One file replaced atomically, step by step: a new temporary file beside it, the bytes written and
// synced there, then renamed over the file and the folder synced. Callers may do more between the
// steps (Files::writeAllAtomic runs them back to back). Every step returns false with the reason in
// `error` (when given); a write dropped before its rename removes the temporary file.
class AtomicWrite {
public:
    // The temporary file is "<temporaryBase>-<pid>-<n>", a name no other write of this process uses;
    // temporaryBase must name an entry in the target's folder.
    AtomicWrite(std::string target, std::string temporaryBase, unsigned mode = 0666);
    AtomicWrite(const AtomicWrite&) = delete;
    AtomicWrite& operator=(const AtomicWrite&) = delete;
    ~AtomicWrite();

    // Creates the temporary file new: an existing entry or a link there is never opened.
    bool create(std::string* error = nullptr);
    // Appends to the temporary file, retrying short and interrupted writes.
    bool write(std::string_view bytes, std::string* error = nullptr);
    // Flushes the temporary file to disk and closes it.
    bool sync(std::string* error = nullptr);
    // Renames the synced temporary file over the target.
    bool commit(std::string* error = nullptr);
    // Leaves everything on disk as it is, as a process that dies here would (tests of crashes).
    void abandon();

    const std::string& target() const { return target_; }
    // Empty before create() and after the temporary file is gone or renamed.
    const std::string& temporaryPath() const { return temporary_; }

    // Flushes the folder's entries (a rename in it) to disk; file systems that refuse this are left so.
    static void syncFolder(const std::string& folder);
    // "<base>-<pid>-<n>", a name no other call of this process gives.
    static std::string uniqueName(const std::string& base);

    // What the name of a temporary file made here tells: "<target>.tmp-<pid>-<n>", with a leading
    // dot when Files::writeAllAtomic made it.
    struct TemporaryName {
        bool hidden = false;
        std::string target;
        pid_t writer = 0;
    };
    // Nothing for a name of any other form.
    static std::optional<TemporaryName> parseTemporaryName(std::string_view name);
    // Removes the temporary files that writes of other processes left in the folder (a process
    // that died in the middle of a write), those whose name isOurs accepts; never a folder. Returns
    // their paths. Only for a caller that knows no other process is writing there.
    static std::vector<std::string> removeStaleTemporaries(const std::string& folder,
                                                           const std::function<bool(const TemporaryName&)>& isOurs);

private:
    bool fail(const char* step, int err, std::string* error);

    std::string target_;
    std::string base_;
    unsigned mode_;
    std::string temporary_;
    int fd_ = -1;
};

}  // namespace engine
