#include "data/save_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "core/nrbf/base64.h"
#include "core/nrbf/document.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/io/atomic_write.h"
#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"

namespace {

// The longest save text: the Base64 form of the longest stream the record reader takes, with room
// for line breaks.
constexpr std::size_t kMaxSaveTextBytes = (nrbf::Limits{}.maxBytes + 2) / 3 * 4 + 4096;

SaveStore::FaultHook& faultHook() {
    static SaveStore::FaultHook hook;
    return hook;
}

std::mutex& faultHookMutex() {
    static std::mutex mutex;
    return mutex;
}

void setHook(SaveStore::FaultHook hook) {
    std::lock_guard lock(faultHookMutex());
    faultHook() = std::move(hook);
}

const bool hookReset = engine::StaticReset::add([] { setHook(nullptr); });

SaveStore::Fault faultAt(SaveStore::WriteStep step) {
    (void)hookReset;
    SaveStore::FaultHook hook;
    {
        std::lock_guard lock(faultHookMutex());
        hook = faultHook();
    }
    return hook ? hook(step) : SaveStore::Fault::None;
}

std::string errnoText(int err) { return std::generic_category().message(err); }

void setError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// Copies a file byte for byte into a new file, atomically and synced (where hard links are not possible).
bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    const std::optional<std::string> bytes = engine::Files::readAll(from, kMaxSaveTextBytes, nullptr, &error);
    if (!bytes) return false;
    return engine::Files::writeAllAtomic(to, *bytes, &error);
}

std::int64_t nowTicks() { return engine::DateTime::fromTimePoint(engine::Time::utcNow()).ticks(); }

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The path (or the file a link there names) is a plain file.
bool isPlainFileBehind(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Something other than a plain file is at the path.
bool isStrayEntry(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::uint8_t> encodeSaveBytes(const std::shared_ptr<DataManager::GameData>& data) {
    DataManager::registerSaveRecords(nrbf::Registry::game());
    return nrbf::write(data, nrbf::Registry::game());
}

std::string encodeSave(const std::shared_ptr<DataManager::GameData>& data) { return nrbf::toBase64(encodeSaveBytes(data)); }

std::shared_ptr<DataManager::GameData> decodeSave(std::string_view text, std::string& error) {
    DataManager::registerSaveRecords(nrbf::Registry::game());
    return Util::DeserializeFromText<DataManager::GameData>(text, "the stored object is not an account record", error);
}

SaveStore::SaveStore(std::string folder, std::string fileName) : m_folder(std::move(folder)), m_fileName(std::move(fileName)) {
    // A file-size limit makes a write fail with EFBIG instead of ending the process.
    static const bool ignored = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

void SaveStore::setFaultHook(FaultHook hook) { setHook(std::move(hook)); }

std::string SaveStore::asideTag() const { return "broken-" + std::to_string(nowTicks()); }

bool SaveStore::moveAside(const std::string& path, LoadResult& result) {
    if (faultAt(WriteStep::MoveAside) != Fault::None) {
        result.error += "; cannot move '" + path + "' aside (simulated fault)";
        return false;
    }
    std::string error;
    const std::optional<std::string> target = engine::Files::moveAside(path, asideTag(), &error);
    if (!target) {
        result.error += "; " + error;
        return false;
    }
    result.keptAside.push_back(*target);
    return true;
}

std::vector<std::string> SaveStore::removeStaleTemporaries() {
    return engine::AtomicWrite::removeStaleTemporaries(m_folder, [this](const engine::AtomicWrite::TemporaryName& name) { return isOwnTarget(name); });
}

bool SaveStore::isOwnTarget(const engine::AtomicWrite::TemporaryName& name) const {
    // The save's and the backup's own temporaries, and the hidden ones of the copies made beside
    // the save ("<save>.<suffix>", by Files::writeAllAtomic).
    if (!name.target.starts_with(m_fileName)) return false;
    const std::string_view rest = std::string_view(name.target).substr(m_fileName.size());
    return name.hidden ? !rest.empty() : rest.empty() || rest == ".bak";
}

bool SaveStore::holdsAnyFile() const { return engine::Files::exists(savePath()) || engine::Files::exists(backupPath()); }

SaveStore::LoadResult SaveStore::load() {
    LoadResult result;
    bool anyFile = false;
    for (const std::string& path : {savePath(), backupPath()}) {
        if (!engine::Files::exists(path)) continue;
        anyFile = true;
        std::string reason;
        bool tooLarge = false;
        // Only a plain file is opened: a pipe or a device there would block or never end.
        std::optional<std::string> text;
        std::string readError = "is not a plain file";
        if (isPlainFileBehind(path)) text = engine::Files::readAll(path, kMaxSaveTextBytes, &tooLarge, &readError);
        if (!text) reason = tooLarge ? "is larger than any save (" + std::to_string(kMaxSaveTextBytes) + " bytes)" : "cannot be read (" + readError + ")";
        std::shared_ptr<DataManager::GameData> data = text ? decodeSave(*text, reason) : nullptr;
        if (data) {
            result.data = std::move(data);
            result.outcome = path == savePath() ? LoadOutcome::Loaded : LoadOutcome::RestoredFromBackup;
            return result;
        }
        if (!result.error.empty()) result.error += "; ";
        result.error += "'" + path + "' " + (reason.empty() ? "is not a save" : reason);
        if (!moveAside(path, result)) {
            // A broken file that stays in place must never be written over: hold every write back.
            m_writeBlocked = true;
        }
    }
    result.outcome = anyFile ? LoadOutcome::Unreadable : LoadOutcome::NoSave;
    return result;
}

bool SaveStore::write(std::string_view text, std::string* error) {
    if (m_writeBlocked) {
        setError(error, "the unreadable save '" + savePath() + "' could not be moved aside; nothing is written over it");
        return false;
    }
    const std::string save = savePath();
    // Both temporaries get names of their own, made new, so a link or a stray entry under a fixed
    // name is never followed or written through.
    engine::AtomicWrite temporary(save, temporaryPath(), 0644);
    const std::string backupTemporary = engine::AtomicWrite::uniqueName(backupPath() + ".tmp");
    // Undoes the partial write of a failed step (the temporary goes with `temporary`); a crash
    // leaves everything as it is.
    const auto fail = [&](std::string text) {
        ::unlink(backupTemporary.c_str());
        setError(error, std::move(text));
        return false;
    };
    // True when the step may run; false when the hook stopped the write.
    bool crashed = false;
    std::string stepError;
    const auto step = [&](WriteStep s) {
        const Fault fault = faultAt(s);
        if (fault == Fault::Crash) {
            crashed = true;
            temporary.abandon();
            setError(error, "the write stopped (simulated crash)");
            return false;
        }
        if (fault == Fault::Fail) {
            stepError = "the write failed (simulated fault at step " + std::to_string(static_cast<int>(s)) + ")";
            return false;
        }
        return true;
    };
    const auto stopped = [&](const std::string& reason) { return crashed ? false : fail(stepError.empty() ? reason : stepError); };
    std::string reason;

    if (!step(WriteStep::Verify)) return stopped("");
    if (!decodeSave(text, reason)) return fail("the new save does not read back (" + reason + "); the old save is kept");
    if (!engine::Files::createDirectories(m_folder)) return fail("cannot create the save folder '" + m_folder + "'");

    if (!step(WriteStep::CreateTemporary)) return stopped("");
    if (!temporary.create(&reason)) return fail(reason);
    const std::size_t half = text.size() / 2;
    if (!step(WriteStep::WriteFirstHalf)) return stopped("");
    if (!temporary.write(text.substr(0, half), &reason)) return fail(reason);
    if (!step(WriteStep::WriteSecondHalf)) return stopped("");
    if (!temporary.write(text.substr(half), &reason)) return fail(reason);
    if (!step(WriteStep::SyncTemporary)) return stopped("");
    if (!temporary.sync(&reason)) return fail(reason);

    // A folder, a link or any other entry that is not a plain file where the save or the backup
    // goes would make every write fail (or be followed): it is moved aside like a broken file.
    for (const std::string& path : {save, backupPath()}) {
        if (isStrayEntry(path) && !engine::Files::moveAside(path, asideTag(), &reason))
            return fail("a stray entry is in the way: " + reason);
    }
    if (isRegularFile(save)) {
        // The save being replaced becomes the backup: a second name for the same file first, then
        // that name moves over the old backup, so a good backup exists at every moment.
        if (!step(WriteStep::LinkBackup)) return stopped("");
        if (::link(save.c_str(), backupTemporary.c_str()) != 0) {
            if (!copyFile(save, backupTemporary, reason)) return fail("cannot keep the backup: " + reason);
        }
        if (!step(WriteStep::ReplaceBackup)) return stopped("");
        if (::rename(backupTemporary.c_str(), backupPath().c_str()) != 0)
            return fail("cannot keep the backup '" + backupPath() + "': " + errnoText(errno));
    }
    if (!step(WriteStep::ReplaceSave)) return stopped("");
    if (!temporary.commit(&reason)) return fail(reason);
    // The new save is in place; syncing the folder only hardens the rename against power loss.
    if (!step(WriteStep::SyncFolder)) return !crashed;
    engine::AtomicWrite::syncFolder(m_folder);
    return true;
}

bool SaveStore::copyAside(std::string_view suffix, std::string* error) {
    const std::string save = savePath();
    if (!engine::Files::exists(save)) return true;
    std::string reason;
    if (!copyFile(save, save + std::string(suffix), reason)) {
        setError(error, reason);
        return false;
    }
    return true;
}
