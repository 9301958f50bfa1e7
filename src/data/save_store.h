#pragma once

#include <cstdint>
#include <functional>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.h"
#include "engine/io/atomic_write.h"

// The record byte form of an account record.
std::vector<std::uint8_t> encodeSaveBytes(const std::shared_ptr<DataManager::GameData>& data);
// The save text: Base64 of the record byte form of an account record.
std::string encodeSave(const std::shared_ptr<DataManager::GameData>& data);
// The account record behind a save text, or null with the reason in error.
std::shared_ptr<DataManager::GameData> decodeSave(std::string_view text, std::string& error);
// Another account's save text (its cloud copy) read as a load from disk reads a save: decoded, then
// migrated and repaired on that record alone (the live record, the save file and what the
// migrations note beside the record stay as they were); its characters are marked not the
// player's own (isMine false, isOtherUser true). A text that does not decode, a newer version or a
// failed repair gives null with the reason in error. The record never becomes live.
std::shared_ptr<DataManager::GameData> readOtherUserCopy(std::string_view text, std::string& error);

// One save file on disk and the copies that keep it safe: every write goes to a temporary file that
// is checked and synced before it replaces the save, the replaced save stays as the backup, and a
// file that cannot be read is moved aside, never deleted or written over.
class SaveStore {
public:
    // The steps of a write, in order (Length counts them); a fault hook may stop the write before
    // any of them, and a load before it moves a file aside.
    enum class WriteStep {
        Verify,
        CreateTemporary,
        WriteFirstHalf,
        WriteSecondHalf,
        SyncTemporary,
        LinkBackup,
        ReplaceBackup,
        ReplaceSave,
        SyncFolder,
        Length,
        // Not a write step: a load moving an unreadable file aside.
        MoveAside,
    };
    // What a fault hook does to a step: nothing, make it fail (the write cleans up and reports it),
    // or stop the write on the spot as if the process had died.
    enum class Fault { None, Fail, Crash };
    using FaultHook = std::function<Fault(WriteStep)>;

    // How a load ended.
    enum class LoadOutcome {
        // The save was read.
        Loaded,
        // No save and no backup: a first start.
        NoSave,
        // The save could not be read (it was moved aside) or was missing; the backup was read.
        RestoredFromBackup,
        // Neither the save nor the backup could be read; both were moved aside.
        Unreadable,
    };
    struct LoadResult {
        LoadOutcome outcome = LoadOutcome::NoSave;
        std::shared_ptr<DataManager::GameData> data;
        // The files moved aside by this load.
        std::vector<std::string> keptAside;
        // Why the save (and the backup) could not be read.
        std::string error;
    };

    SaveStore(std::string folder, std::string fileName);

    const std::string& folder() const { return m_folder; }
    std::string savePath() const { return m_folder + "/" + m_fileName; }
    std::string backupPath() const { return savePath() + ".bak"; }
    std::string temporaryPath() const { return savePath() + ".tmp"; }

    // Reads the save, falling back on the backup; never writes over or deletes a file.
    LoadResult load();
    // Replaces the save with the text after checking that it decodes to an account record; on any
    // failure the previous save stays as it was and error says why.
    bool write(std::string_view text, std::string* error = nullptr);
    // Copies the current save to savePath() + suffix (replacing an older copy of that name); true
    // when there was nothing to copy or the copy is on disk.
    bool copyAside(std::string_view suffix, std::string* error = nullptr);
    // Removes the temporary files of this store's writes that other processes left behind (a
    // process that died in the middle of a write); returns their paths. Only for a caller that
    // holds the data folder's lock, so that no other process is writing here.
    std::vector<std::string> removeStaleTemporaries();
    // True when the temporary file name is one of this store's writes (the save's, the backup's or
    // a copy's beside them).
    bool isOwnTarget(const engine::AtomicWrite::TemporaryName& name) const;
    // True when the save or the backup is there: a load would not start a new account.
    bool holdsAnyFile() const;

    // Replaces the fault hook of every store (tests); empty removes it. The hook runs on the thread
    // that writes.
    static void setFaultHook(FaultHook hook);

private:
    // The tag of a broken file's new name: "<path>.broken-<ticks>", with a counter on a clash.
    std::string asideTag() const;
    bool moveAside(const std::string& path, LoadResult& result);

    std::string m_folder;
    std::string m_fileName;
    // Set when a broken file could not be moved aside: writing would replace it.
    bool m_writeBlocked = false;
};
