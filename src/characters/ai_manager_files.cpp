/*
 * Reads and writes the files of the simulated players as Base64 text and keeps the name list and
 * friend list in step with what is on disk. A load waits for pending saves, lists the save folder
 * once, puts readable records into totalAIPlayerData and fieldStayingData, moves unreadable files
 * aside and drops names without a file; friends without one are removed and refunded by mail. A
 * save takes a byte snapshot at once and hands it to the save writer, which reports the outcome
 * through a callback. Names become paths through getGameDataPath, which refuses unsafe ones.
 */
#include "characters/ai_manager.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "core/nrbf/base64.h"
#include "core/nrbf/document.h"
#include "core/nrbf/serializer.h"
#include "core/record/enum_names.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "data/save_writer.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/time/time.h"
#include "items/item_manager_types.h"
#include "online/post_box_manager.h"

namespace {

// The longest simulated player's file read: the Base64 form of the longest stream the record
// reader takes.
constexpr std::size_t kMaxFileBytes = (nrbf::Limits{}.maxBytes + 2) / 3 * 4 + 4096;

std::function<bool(const std::string&)>& writeFaultHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

const bool hookReset = engine::StaticReset::add([] { writeFaultHook() = nullptr; });

// A friend's place costs one Jewelry: each friend removed is refunded by one mail.
void postFriendRefund(int count) {
    // The count is the amount of Jewelry in a single mail: three friends removed give one mail
    // with 3.
    PostBoxManager::addPost(I18NManager::Get("FRIEND_REMOVE_TITLE"), I18NManager::Get("FRIEND_REMOVE_DESCRIPTION"),
                            ItemManagerTypes::ItemData(InventoryManagerTypes::InventoryEtcItemType::Jewelry, count), false);
}

std::int64_t nowTicks() { return engine::DateTime::fromTimePoint(engine::Time::utcNow()).ticks(); }

constexpr std::string_view kFilePrefix = "ai_user";

// What is at a path, for a word about an entry that is not a plain file.
std::string entryKind(const std::string& path) {
    struct stat info {};
    // lstat looks at the entry itself, so a link is reported as a link and not as what it points
    // to. A failed call gives a vague word, which is enough for a message.
    if (::lstat(path.c_str(), &info) != 0) return "an entry";
    if (S_ISLNK(info.st_mode)) return engine::Files::exists(path) ? "a link" : "a link to nothing";
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a pipe";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    return "a plain file";
}

// Moves a file that cannot be loaded aside as "<file>.broken-<ticks>", never to be written over;
// its new name, or empty with the failure added to the reason.
std::string keepAside(const std::string& path, std::string& reason) {
    std::string error;
    if (const auto aside = engine::Files::moveAside(path, "broken-" + std::to_string(nowTicks()), &error)) return *aside;
    // The earlier reason stays in front, so the log tells why the file was refused and why it
    // could not be moved.
    reason += "; " + error;
    return {};
}

// The record in the file of that name, or null with the reason. A file that cannot be loaded, or
// anything else at its place, is moved aside; kept gets its new name (empty when it stays).
AIManager::CharacterDataRef readRecord(const std::string& name, const std::string& path, std::string& reason, std::string& kept) {
    bool tooLarge = false;
    std::string stray;
    std::string readError;
    // Taken before the read, because a stray entry is moved away by it and nothing would be left
    // at the path to describe.
    const std::string kind = entryKind(path);
    const std::optional<std::string> text = engine::Files::readPlainFile(path, kMaxFileBytes, &tooLarge, &stray, &readError);
    if (!stray.empty()) {
        // Moved aside as it was found: nothing is read through it.
        reason = kind + ", not a plain file";
        kept = stray;
        return nullptr;
    }
    AIManager::CharacterDataRef record;
    try {
        if (!text) reason = tooLarge ? "the file is larger than any record" : readError;
        else record = AIManager::decodePlayerFile(*text, reason);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // The record must carry the name its file was looked up under: it is stored under that name,
    // and saveAIPlayerData finds it by characterName. A file copied to another player's name is
    // refused here.
    if (record != nullptr && record->characterName != name) {
        reason = "the file holds the record of '" + record->characterName + "'";
        record = nullptr;
    }
    // Reached after a failed read, a failed decode and a wrong name alike. If the move fails too,
    // kept stays empty and the file remains in place.
    if (record == nullptr && engine::Files::exists(path)) kept = keepAside(path, reason);
    return record;
}

bool isTableField(FieldManagerTypes::FieldType field) {
    // Length is the end mark and not a field itself; the first test catches negative values from a
    // stored record.
    return static_cast<int>(field) >= 0 && field < FieldManagerTypes::FieldType::Length;
}

// What a loaded record holds that the load's repairs bring back into range (fields outside the
// table, skin counts out of bounds), for a word; empty when nothing.
std::string outOfRangeValues(const DataManager::CharacterData& record) {
    std::string found;
    const auto add = [&found](const std::string& what) { found += (found.empty() ? "" : ", ") + what; };
    if (!isTableField(record.currentFieldType)) add("currentFieldType " + std::to_string(static_cast<int>(record.currentFieldType)));
    if (!isTableField(record.bestHighFieldType)) add("bestHighFieldType " + std::to_string(static_cast<int>(record.bestHighFieldType)));
    if (record.characterSkinDataList != nullptr)
        for (const auto& skin : *record.characterSkinDataList)
            if (skin != nullptr && (skin->count < 1 || skin->count > DataManager::CharacterSkinData::maxCount))
                add("a skin count of " + std::to_string(skin->count));
    return found;
}

std::string fieldName(FieldManagerTypes::FieldType field) {
    const std::string_view name = record::enumName(field);
    return name.empty() ? std::to_string(static_cast<int>(field)) : std::string(name);
}

// Up to five names and how many more, for one line about many.
std::string someNames(const std::vector<std::string>& names) {
    std::string text;
    // Seven names give the first five followed by " and 2 more"; exactly five are listed without a
    // tail.
    for (std::size_t i = 0; i < names.size() && i < 5; ++i) text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > 5) text += " and " + std::to_string(names.size() - 5) + " more";
    return text;
}

}  // namespace

// The hook is asked once for each save handed to the writer, with the file's path; true makes that
// save fail before the file is written. An empty function removes the hook.
void AIManager::setWriteFaultHook(std::function<bool(const std::string& path)> hook) {
    (void)hookReset;
    writeFaultHook() = std::move(hook);
}

std::string AIManager::getGameDataPath(std::string_view npcName) {
    // A name unfit as a path component gives an empty path, as does a failed join, so callers test
    // for empty before use. The name N1 gives ai_userN1 plus the extension.
    if (!engine::Files::isSafePathComponent(npcName)) return std::string();
    return engine::Files::join(DataManager::getDataFolderPath(), std::string(kFilePrefix) + std::string(npcName) + DataManager::gameDataExtension)
        .value_or(std::string());
}

bool AIManager::isPlayerFileName(std::string_view fileName) {
    const std::string_view extension = DataManager::gameDataExtension;
    // The size test demands at least one character between prefix and extension. It also keeps the
    // two from overlapping in a short name and the length in the substr below from wrapping round.
    if (fileName.size() <= kFilePrefix.size() + extension.size() || !fileName.starts_with(kFilePrefix) || !fileName.ends_with(extension))
        return false;
    return engine::Files::isSafePathComponent(fileName.substr(kFilePrefix.size(), fileName.size() - kFilePrefix.size() - extension.size()));
}

AIManager::CharacterDataRef AIManager::decodePlayerFile(std::string_view text, std::string& reason) {
    DataManager::registerSaveRecords(nrbf::Registry::game());
    return Util::DeserializeFromText<DataManager::CharacterData>(text, "the stored object is not a character record", reason);
}

std::string AIManager::encodePlayerFile(const CharacterDataRef& record) {
    DataManager::registerSaveRecords(nrbf::Registry::game());
    return Util::SerializeToText(record);
}

bool AIManager::checkDataPath(const std::string& npcName) {
    const std::string path = getGameDataPath(npcName);
    if (path.empty()) return false;
    // A file still with the writer counts as present, although the disk may not hold it yet.
    if (engine::Files::exists(path) || DataManager::saveWriter().isPending(path)) return true;
    DataManager::checkDataPath();
    return false;
}

AIManager::CharacterDataRef AIManager::getAIPlayerData(std::string_view npcName) {
    const auto found = totalAIPlayerData.find(npcName);
    return found != totalAIPlayerData.end() ? found->second : nullptr;
}

AIManager::CharacterDataRef AIManager::getAIPlayerData(const DataManager::CharacterData& record) {
    CharacterDataRef loaded = getAIPlayerData(record.characterName);
    // Compares the objects and not their contents: a copy of a loaded record, though it has the
    // same name, gives null.
    return loaded.get() == &record ? loaded : nullptr;
}

void AIManager::loadAllAIPlayerData() {
    // Emptied before the early return below, so without game data no player of an earlier load
    // remains.
    totalAIPlayerData.clear();
    // A file still on its way to the disk is read as it was last handed over.
    DataManager::waitForSaves();
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->totalUserNPCList == nullptr) return;
    auto& names = *data->totalUserNPCList;
    DataManager::checkDataPath();
    // The save folder is listed once; each name is looked up there (any entry counts, a link to
    // nothing too), so the load stays linear in the names listed.
    std::unordered_set<std::string> present;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DataManager::getDataFolderPath(), ec)) {
        std::string file = entry.path().filename().string();
        if (isPlayerFileName(file)) present.insert(std::move(file));
    }
    const auto hasFile = [&present](const std::string& name) {
        return engine::Files::isSafePathComponent(name) && present.contains(std::string(kFilePrefix) + name + DataManager::gameDataExtension);
    };
    // Starts from the names already noted, so a name dropped in an earlier load is not added
    // twice; the set gives quick lookup while the member list keeps the order.
    std::unordered_set<std::string> removeTargets(m_removeTargetAIList.begin(), m_removeTargetAIList.end());
    const auto dropName = [&removeTargets](const std::string& name) {
        if (removeTargets.insert(name).second) m_removeTargetAIList.push_back(name);
    };

    // Names whose file was unreadable and moved aside in this load: listed without a record, not missing.
    std::unordered_set<std::string> unreadable;
    std::unordered_set<std::string> seen;
    std::vector<std::string> kept;
    kept.reserve(names.size());
    std::vector<std::string> repeated;
    std::size_t missing = 0;
    for (std::string& name : names) {
        if (!seen.insert(name).second) {
            repeated.push_back(name);
            continue;
        }
        // Such a name stays on the list but gets no record, and it is not counted as missing.
        if (!engine::Files::isSafePathComponent(name)) {
            DebugManager::LogError("The simulated player '" + name + "' has a name that cannot be a file name: skipped");
            kept.push_back(std::move(name));
            continue;
        }
        if (!hasFile(name)) {
            dropName(name);
            ++missing;
            continue;
        }
        const std::string path = getGameDataPath(name);
        std::string reason;
        std::string aside;
        // The guard covers the repair as well as the read, so one bad file costs one player and
        // the loop goes on.
        try {
            const CharacterDataRef record = readRecord(name, path, reason, aside);
            if (record != nullptr) {
                // Collected before refreshCharacterData, which brings the values into range and
                // would leave nothing to report.
                const std::string outOfRange = outOfRangeValues(*record);
                DataManager::refreshCharacterData(*record);
                if (!outOfRange.empty())
                    DebugManager::LogWarning("The file of the simulated player " + name + " holds " + outOfRange +
                                             ": brought back into range, it stands on " + fieldName(record->currentFieldType));
                auto& staying = fieldStayingData[record->currentFieldType];
                if (std::find(staying.begin(), staying.end(), record) == staying.end()) staying.push_back(record);
                // The name serves as the key before it is moved into kept; in the other order the
                // record would be stored under a moved-from string.
                totalAIPlayerData[name] = record;
                kept.push_back(std::move(name));
                continue;
            }
        } catch (const std::exception& e) {
            reason = e.what();
            // An exception from the steps after the read finds the file still in place, so it is
            // put aside here; the test on aside avoids a second move.
            if (aside.empty() && engine::Files::exists(path)) aside = keepAside(path, reason);
        }
        // One line a file: what was wrong with it and where it went.
        if (!aside.empty())
            DebugManager::LogError("The unreadable file of the simulated player " + name + " was kept as " + aside + ": " + reason);
        else
            DebugManager::LogError("The file of the simulated player " + name + " cannot be loaded and stays where it is: " + reason);
        unreadable.insert(name);
        kept.push_back(std::move(name));
    }
    // The old strings may have been moved from, so the list is replaced before anything reads it
    // again.
    names = std::move(kept);
    if (!repeated.empty()) {
        // A name listed three times enters repeated twice; sorting brings the copies together so
        // that unique can leave one.
        std::sort(repeated.begin(), repeated.end());
        repeated.erase(std::unique(repeated.begin(), repeated.end()), repeated.end());
        DebugManager::LogWarning("The simulated players " + someNames(repeated) + " were listed more than once: each is kept once");
    }
    if (missing == 1) DebugManager::LogWarning("1 listed simulated player had no file: its name was dropped from the list");
    if (missing > 1)
        DebugManager::LogWarning(std::to_string(missing) + " listed simulated players had no file: their names were dropped from the list");

    if (data->friendList == nullptr) return;
    auto& friends = *data->friendList;
    std::string refunded;
    std::unordered_set<std::string> unfriended;
    int count = 0;
    for (auto it = friends.begin(); it != friends.end();) {
        // A null entry or one without a name becomes an empty name, which the size test in
        // isPlayerFileName keeps out of present, so such an entry is removed and refunded as well.
        const std::string name = *it != nullptr ? (*it)->userName.value_or(std::string()) : std::string();
        // present was listed before files were moved, so a friend whose file was put aside in this
        // load keeps its place. Being on the name list is not required.
        if (hasFile(name) || unreadable.contains(name)) {
            ++it;
            continue;
        }
        dropName(name);
        unfriended.insert(name);
        it = friends.erase(it);
        refunded += (count++ == 0 ? "" : ", ") + name;
    }
    if (count == 0) return;
    // Names without a file are gone already; this catches a friend whose name cannot be a file
    // name and was therefore kept on the list above.
    std::erase_if(names, [&unfriended](const std::string& name) { return unfriended.contains(name); });
    postFriendRefund(count);
    DebugManager::LogWarning("The friends " + refunded + " had no file: removed, and " + std::to_string(count) +
                             " Jewelry refunded by mail");
}

void AIManager::saveAIPlayerData(const std::string& npcName) {
    const CharacterDataRef record = getAIPlayerData(npcName);
    // Without a loaded record nothing is written, so a listed name with an unreadable file does
    // not get a new file in its place.
    if (record == nullptr) return;
    const std::string path = getGameDataPath(npcName);
    if (path.empty()) {
        DebugManager::LogError("The simulated player '" + npcName + "' has a name that cannot be a file name: not saved");
        return;
    }
    // The snapshot is the record's byte form, taken now; the writer makes the text and writes it.
    DataManager::registerSaveRecords(nrbf::Registry::game());
    std::vector<std::uint8_t> snapshot = nrbf::write(record, nrbf::Registry::game());
    // Called for its effect and not its answer: for a player without a file it runs
    // DataManager::checkDataPath before the write.
    checkDataPath(npcName);
    const auto& fault = writeFaultHook();
    // The hook is asked here and its answer captured by value, so the write job does not touch the
    // hook when it runs.
    const bool failing = fault && fault(path);
    DataManager::saveWriter().submit(
        path,
        [path, failing, snapshot = std::move(snapshot)](std::string& error) {
            if (failing) {
                error = "the write failed (simulated fault)";
                return false;
            }
            return Util::saveFile(path, nrbf::toBase64(snapshot), &error);
        },
        [npcName](const SaveWriter::Outcome& outcome) {
            // A failure not marked as new passes without a line, which keeps repeats out of the
            // log.
            if (!outcome.written && outcome.isNewFailure)
                DebugManager::LogError("The file of the simulated player " + npcName + " could not be written (the old one is kept): " +
                                       outcome.error);
        });
}

void AIManager::saveAIPlayerData(const DataManager::CharacterData& targetCharacterData) {
    // Saves the loaded record of that name and not the object passed in; changes made to a
    // separate copy are not written.
    saveAIPlayerData(targetCharacterData.characterName);
}

void AIManager::saveAllAIPlayerData() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->totalUserNPCList == nullptr) return;
    // A copy, so the loop does not depend on the game data's list staying the same during the
    // saves.
    const std::vector<std::string> names = *data->totalUserNPCList;
    for (const std::string& name : names) saveAIPlayerData(name);
}

void AIManager::clearBrokenAIData() {
    const auto& data = DataManager::currentGameData;
    if (m_removeTargetAIList.empty() || data == nullptr || data->friendList == nullptr) return;
    int removed = 0;
    while (!data->friendList->empty()) {
        data->friendList->erase(data->friendList->begin());
        ++removed;
    }
    // One mail covers the whole count, and an empty friend list sends none.
    if (removed > 0) postFriendRefund(removed);
}

void AIManager::clearBrokenAIData(const std::string& aiName) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->friendList == nullptr) return;
    auto& friends = *data->friendList;
    // A null entry is skipped, and a friend without a name matches nothing, since an empty
    // optional differs from any string. The first match is taken.
    const auto found = std::find_if(friends.begin(), friends.end(), [&](const auto& f) { return f != nullptr && f->userName == aiName; });
    // Without a match nothing is refunded, so calling again after the removal does not pay twice
    // for one friend.
    if (found == friends.end()) return;
    friends.erase(found);
    postFriendRefund(1);
}
