#include "characters/ai_manager.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "core/nrbf/document.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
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
    PostBoxManager::addPost(I18NManager::Get("FRIEND_REMOVE_TITLE"), I18NManager::Get("FRIEND_REMOVE_DESCRIPTION"),
                            ItemManagerTypes::ItemData(InventoryManagerTypes::InventoryEtcItemType::Jewelry, count), false);
}

std::int64_t nowTicks() { return engine::DateTime::fromTimePoint(engine::Time::utcNow()).ticks(); }

// Moves a file that cannot be loaded aside as "<file>.broken-<ticks>", never to be written over.
void keepBrokenFile(const std::string& name, const std::string& path) {
    std::string error;
    if (const auto aside = engine::Files::moveAside(path, "broken-" + std::to_string(nowTicks()), &error))
        DebugManager::LogError("The unreadable file of the simulated player " + name + " was kept as " + *aside);
    else
        DebugManager::LogError("The unreadable file of the simulated player " + name + " could not be moved aside: " + error);
}

// The record in the file of that name, or null with the reason.
AIManager::CharacterDataRef readRecord(const std::string& name, const std::string& path, std::string& reason) {
    bool tooLarge = false;
    std::string stray;
    const std::optional<std::string> text = engine::Files::readPlainFile(path, kMaxFileBytes, &tooLarge, &stray);
    if (!stray.empty()) DebugManager::LogWarning("Something other than a file was at " + path + "; it was moved aside as " + stray);
    if (!text) {
        reason = tooLarge ? "the file is larger than any record" : "the file cannot be read";
        return nullptr;
    }
    DataManager::registerSaveRecords(nrbf::Registry::game());
    auto record = Util::DeserializeFromText<DataManager::CharacterData>(*text, "the stored object is not a character record", reason);
    if (record != nullptr && record->characterName != name) {
        reason = "the file holds the record of '" + record->characterName + "'";
        return nullptr;
    }
    return record;
}

}  // namespace

void AIManager::setWriteFaultHook(std::function<bool(const std::string& path)> hook) {
    (void)hookReset;
    writeFaultHook() = std::move(hook);
}

std::string AIManager::getGameDataPath(std::string_view npcName) {
    if (!engine::Files::isSafePathComponent(npcName)) return std::string();
    return engine::Files::join(DataManager::getDataFolderPath(), "ai_user" + std::string(npcName) + DataManager::gameDataExtension)
        .value_or(std::string());
}

bool AIManager::checkDataPath(const std::string& npcName) {
    const std::string path = getGameDataPath(npcName);
    if (path.empty()) return false;
    if (engine::Files::exists(path)) return true;
    DataManager::checkDataPath();
    return false;
}

AIManager::CharacterDataRef AIManager::getAIPlayerData(std::string_view npcName) {
    const auto found = totalAIPlayerData.find(npcName);
    return found != totalAIPlayerData.end() ? found->second : nullptr;
}

AIManager::CharacterDataRef AIManager::getAIPlayerData(const DataManager::CharacterData& record) {
    CharacterDataRef loaded = getAIPlayerData(record.characterName);
    return loaded.get() == &record ? loaded : nullptr;
}

void AIManager::loadAllAIPlayerData() {
    totalAIPlayerData.clear();
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->totalUserNPCList == nullptr) return;
    auto& names = *data->totalUserNPCList;
    // Names whose file was unreadable and moved aside in this load: listed without a record, not missing.
    std::vector<std::string> unreadable;
    for (std::size_t i = 0; i < names.size();) {
        const std::string name = names[i];
        if (!engine::Files::isSafePathComponent(name)) {
            DebugManager::LogError("The simulated player '" + name + "' has a name that cannot be a file name: skipped");
            ++i;
            continue;
        }
        if (!checkDataPath(name)) {
            m_removeTargetAIList.push_back(name);
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        const std::string path = getGameDataPath(name);
        std::string reason;
        try {
            const CharacterDataRef record = readRecord(name, path, reason);
            if (record != nullptr) {
                DataManager::refreshCharacterData(*record);
                auto& staying = fieldStayingData[record->currentFieldType];
                if (std::find(staying.begin(), staying.end(), record) == staying.end()) staying.push_back(record);
                totalAIPlayerData[name] = record;
                continue;
            }
        } catch (const std::exception& e) {
            reason = e.what();
        }
        DebugManager::LogError(name + "'s data could not be loaded: " + reason);
        if (engine::Files::exists(path)) keepBrokenFile(name, path);
        unreadable.push_back(name);
    }

    if (data->friendList == nullptr) return;
    auto& friends = *data->friendList;
    std::string refunded;
    int count = 0;
    for (auto it = friends.begin(); it != friends.end();) {
        const std::string name = *it != nullptr ? (*it)->userName.value_or(std::string()) : std::string();
        if (checkDataPath(name) || std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end()) {
            ++it;
            continue;
        }
        if (std::find(m_removeTargetAIList.begin(), m_removeTargetAIList.end(), name) == m_removeTargetAIList.end())
            m_removeTargetAIList.push_back(name);
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
        it = friends.erase(it);
        refunded += (count++ == 0 ? "" : ", ") + name;
    }
    if (count == 0) return;
    postFriendRefund(count);
    DebugManager::LogWarning("The friends " + refunded + " had no file: removed, and " + std::to_string(count) +
                             " Jewelry refunded by mail");
}

void AIManager::saveAIPlayerData(const std::string& npcName) {
    const CharacterDataRef record = getAIPlayerData(npcName);
    if (record == nullptr) return;
    const std::string path = getGameDataPath(npcName);
    if (path.empty()) {
        DebugManager::LogError("The simulated player '" + npcName + "' has a name that cannot be a file name: not saved");
        return;
    }
    DataManager::registerSaveRecords(nrbf::Registry::game());
    const std::string text = Util::SerializeToText(record);
    checkDataPath(npcName);
    std::string error = "the write failed (simulated fault)";
    const auto& fault = writeFaultHook();
    if ((fault && fault(path)) || !Util::saveFile(path, text, &error))
        DebugManager::LogError("The file of the simulated player " + npcName + " could not be written (the old one is kept): " + error);
}

void AIManager::saveAIPlayerData(const DataManager::CharacterData& targetCharacterData) {
    saveAIPlayerData(targetCharacterData.characterName);
}

void AIManager::saveAllAIPlayerData() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->totalUserNPCList == nullptr) return;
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
    if (removed > 0) postFriendRefund(removed);
}

void AIManager::clearBrokenAIData(const std::string& aiName) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->friendList == nullptr) return;
    auto& friends = *data->friendList;
    const auto found = std::find_if(friends.begin(), friends.end(), [&](const auto& f) { return f != nullptr && f->userName == aiName; });
    if (found == friends.end()) return;
    friends.erase(found);
    postFriendRefund(1);
}
