// The backend calls of the server manager: the cloud copy of the account and other accounts' copies.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/debug_manager.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/core/static_reset.h"
#include "online/cloud_payload.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "platform/backend_client.h"

ServerManager::ServerData ServerManager::currentServerData;

namespace {

using APIType = ServerManager::APIType;

void openLoadingUI() {
    if (UIWindowLoading* loading = UIWindowLoading::instance()) loading->openLoadingUI();
}

// One cloud save. It answers once: false at the first value that fails or when a later save
// starts, true once every one of its own values is stored. Each value counts once, so a repeated
// answer changes nothing.
struct SaveTransfer {
    std::function<void(bool)> response;
    std::vector<bool> stored;
    int remaining = 0;
    bool answered = false;
};

// One load of a cloud copy: the player's own (it becomes live) or another account's (handed on).
// It answers once: false at the first chunk that fails, when a later load of its kind starts or
// when its time runs out; then the copy. A load that has answered takes no more chunks.
struct LoadTransfer {
    bool isOwn = true;
    // Whose keys it reads, fixed when it starts.
    std::string accountId;
    // Own: a bool; another's: false or the copy.
    std::function<void(std::any)> response;
    bool withLoadingUI = true;
    // The pieces by chunk number - 1, and which have arrived.
    std::vector<std::string> slots;
    std::vector<bool> received;
    int remaining = 0;
    // The copy's check, once its answer is in ("" for a copy stored without one).
    std::optional<std::string> check;
    bool answered = false;
};

struct Transfers {
    std::shared_ptr<SaveTransfer> save;
    std::shared_ptr<LoadTransfer> ownLoad;
    std::shared_ptr<LoadTransfer> otherLoad;
    // The load whose pieces currentServerData shows.
    std::weak_ptr<LoadTransfer> latestLoad;
};

Transfers& transfers() {
    static Transfers t;
    return t;
}

const bool serverDataReset = engine::StaticReset::add([] {
    ServerManager::currentServerData = {};
    ServerManager::m_isUpdatedTime = false;
    transfers() = {};
});

// ---- saving ----

void answerSave(const std::shared_ptr<SaveTransfer>& save, bool isSuccess) {
    if (save->answered) return;
    save->answered = true;
    if (transfers().save == save) transfers().save.reset();
    if (save->response) save->response(isSuccess);
}

void cloudSave(const ServerManager::CloudSaveParameter& parameter, std::function<void(bool)> response, bool withLoadingUI) {
    std::vector<CloudPayload::Chunk> values;
    if (parameter.data) {
        const std::string text = encodeSave(parameter.data);
        values = CloudPayload::makeChunks(parameter.targetId, text);
        // A load reads the chunks and the check within maxChunks reads.
        if (values.size() >= static_cast<std::size_t>(CloudPayload::maxChunks)) {
            DebugManager::LogError("The cloud copy is too large to be stored");
            if (response) response(false);
            if (withLoadingUI) ServerAnswer::closeLoadingUI();
            return;
        }
        values.push_back(CloudPayload::makeCheck(parameter.targetId, text, static_cast<int>(values.size())));
    } else {
        values.push_back(CloudPayload::emptiedMarker(parameter.targetId));
    }
    if (const std::shared_ptr<SaveTransfer> earlier = transfers().save) {
        DebugManager::LogError("A new cloud save replaces the one under way");
        answerSave(earlier, false);
    }
    auto save = std::make_shared<SaveTransfer>();
    save->response = std::move(response);
    save->stored.assign(values.size(), false);
    save->remaining = static_cast<int>(values.size());
    transfers().save = save;
    ServerManager::currentServerData.currentSavingCount = save->remaining;
    for (std::size_t i = 0; i < values.size(); ++i) {
        platform::BackendClient::current().storeValue(values[i].key, values[i].value, false, [save, i, withLoadingUI](const nlohmann::json& answer) {
            if (!save->answered && !save->stored[i]) {
                if (!platform::BackendClient::isSuccess(answer)) {
                    DebugManager::LogError("A chunk of the cloud copy was not stored");
                    answerSave(save, false);
                } else {
                    save->stored[i] = true;
                    --save->remaining;
                    if (transfers().save == save) ServerManager::currentServerData.currentSavingCount = save->remaining;
                    if (save->remaining <= 0) answerSave(save, true);
                }
            }
            if (withLoadingUI) ServerAnswer::closeLoadingUI();
        });
    }
}

// ---- loading ----

bool isLatest(const std::shared_ptr<LoadTransfer>& load) { return transfers().latestLoad.lock() == load; }

void answerLoad(const std::shared_ptr<LoadTransfer>& load, std::any result) {
    if (load->answered) return;
    load->answered = true;
    std::shared_ptr<LoadTransfer>& slot = load->isOwn ? transfers().ownLoad : transfers().otherLoad;
    if (slot == load) slot.reset();
    if (load->response) load->response(std::move(result));
}

void refuseLoad(const std::shared_ptr<LoadTransfer>& load, const std::string& why) {
    DebugManager::LogError(why);
    answerLoad(load, std::any(false));
}

// The own copy becomes live only after the repairs a load from disk runs; another account's is
// read the same way on its own record. One they refuse changes nothing, on disk or in memory.
void assemble(const std::shared_ptr<LoadTransfer>& load) {
    std::string text;
    for (const std::string& part : load->slots) text += part;
    if (!load->check->empty() &&
        *load->check != CloudPayload::checkValue(text, static_cast<int>(load->slots.size())))
        return refuseLoad(load, "The cloud copy's chunks come from different saves");
    std::string error;
    if (!load->isOwn) {
        std::shared_ptr<DataManager::GameData> copy = readOtherUserCopy(text, error);
        if (!copy) return refuseLoad(load, "Another account's cloud copy is refused: " + error);
        return answerLoad(load, std::any(std::move(copy)));
    }
    std::shared_ptr<DataManager::GameData> loaded = decodeSave(text, error);
    if (!loaded) return refuseLoad(load, "The cloud copy does not decode: " + error);
    if (!DataManager::adoptCloudCopy(std::move(loaded), error)) return refuseLoad(load, "The cloud copy is refused: " + error);
    DataManager::saveData(true);
    answerLoad(load, std::any(true));
}

void assembleWhenComplete(const std::shared_ptr<LoadTransfer>& load) {
    if (load->remaining <= 0 && load->check && !load->slots.empty()) assemble(load);
}

// The chunk numbers the load asks next, sent once the answer that led to them is handled; 0 is
// the check.
using Requests = std::vector<int>;

// Each answer is read as the chunk of the key that was asked: the count only from key 1, piece d
// only from key d, each piece once and no longer than a chunk, so a load reads at most maxChunks
// keys (its check included) and holds fewer than maxChunks pieces; anything else answers false.
void takeChunk(const std::shared_ptr<LoadTransfer>& load, int chunkNumber, const std::string& value, Requests& next) {
    auto& data = ServerManager::currentServerData;
    const CloudPayload::Parsed chunk = CloudPayload::parseChunk(value);
    if (chunk.text.size() > static_cast<std::size_t>(CloudPayload::chunkSize)) return refuseLoad(load, "A cloud chunk is longer than any chunk");
    switch (chunk.kind) {
        case CloudPayload::ChunkKind::First: {
            if (chunkNumber != 1) return refuseLoad(load, "A later cloud chunk announces a count");
            if (!load->slots.empty()) return refuseLoad(load, "A cloud chunk arrived twice");
            if (chunk.number >= CloudPayload::maxChunks) return refuseLoad(load, "A cloud copy announces more chunks than a copy holds");
            const auto count = static_cast<std::size_t>(chunk.number);
            load->slots.assign(count, std::string());
            load->received.assign(count, false);
            load->slots[0] = chunk.text;
            load->received[0] = true;
            load->remaining = chunk.number - 1;
            if (isLatest(load)) {
                data.totalLoadedString = load->slots;
                data.targetLoadCount = load->remaining;
            }
            for (int d = 2; d <= chunk.number; ++d) next.push_back(d);
            return assembleWhenComplete(load);
        }
        case CloudPayload::ChunkKind::Next: {
            const auto slot = static_cast<std::size_t>(chunk.number) - 1;
            if (chunkNumber < 2 || chunk.number != chunkNumber || slot >= load->slots.size())
                return refuseLoad(load, "A cloud chunk answers for another key than the one asked");
            if (load->received[slot]) return refuseLoad(load, "A cloud chunk arrived twice");
            load->received[slot] = true;
            load->slots[slot] = chunk.text;
            --load->remaining;
            if (isLatest(load)) {
                if (slot < data.totalLoadedString.size()) data.totalLoadedString[slot] = chunk.text;
                data.targetLoadCount = load->remaining;
            }
            return assembleWhenComplete(load);
        }
        case CloudPayload::ChunkKind::Invalid:
            return refuseLoad(load, "A cloud chunk has no valid number");
        case CloudPayload::ChunkKind::Other:
            return refuseLoad(load, "A cloud chunk has no chunk prefix");
    }
}

void takeCheck(const std::shared_ptr<LoadTransfer>& load, const std::string& value) {
    if (load->check) return refuseLoad(load, "The cloud copy's check arrived twice");
    load->check = value;
    assembleWhenComplete(load);
}

void requestKeys(const std::shared_ptr<LoadTransfer>& load, const Requests& chunkNumbers);

// Chunk number 0 asks for the check.
void requestKey(const std::shared_ptr<LoadTransfer>& load, int chunkNumber) {
    const std::string key = chunkNumber == 0 ? CloudPayload::checkKey(load->accountId) : load->accountId + "_" + std::to_string(chunkNumber);
    platform::BackendClient::current().loadValue(key, [load, chunkNumber](const nlohmann::json& answer) {
        Requests next;
        if (!load->answered) {
            const auto value = answer.find("value");
            if (!platform::BackendClient::isSuccess(answer)) {
                answerLoad(load, std::any(false));
            } else if (value == answer.end() || !value->is_string()) {
                refuseLoad(load, "A cloud chunk's answer holds no value");
            } else if (chunkNumber == 0) {
                takeCheck(load, value->get<std::string>());
            } else {
                takeChunk(load, chunkNumber, value->get<std::string>(), next);
            }
        }
        if (load->withLoadingUI) ServerAnswer::closeLoadingUI();
        if (!load->answered) requestKeys(load, next);
    });
}

// Each request opens the overlay; each answer closes it.
void requestKeys(const std::shared_ptr<LoadTransfer>& load, const Requests& chunkNumbers) {
    for (const int chunkNumber : chunkNumbers) {
        if (load->withLoadingUI) openLoadingUI();
        requestKey(load, chunkNumber);
    }
}

// A load starts at chunk 1 and replaces any load of its kind still under way, which answers false.
void cloudLoad(bool isOwn, std::string accountId, int chunkNumber, std::function<void(std::any)> response, bool withLoadingUI) {
    const auto refuse = [&response, withLoadingUI](const std::string& why) {
        DebugManager::LogError(why);
        if (response) response(std::any(false));
        if (withLoadingUI) ServerAnswer::closeLoadingUI();
    };
    if (chunkNumber != 1) return refuse("A cloud load starts at chunk 1");
    if (!isOwn && !ServerManager::isOtherUserUUID(accountId)) return refuse("Another account's id is not a backend id");
    std::shared_ptr<LoadTransfer>& slot = isOwn ? transfers().ownLoad : transfers().otherLoad;
    if (const std::shared_ptr<LoadTransfer> earlier = slot) {
        DebugManager::LogError("A new cloud load replaces the one under way");
        answerLoad(earlier, std::any(false));
    }
    auto load = std::make_shared<LoadTransfer>();
    load->isOwn = isOwn;
    load->accountId = std::move(accountId);
    load->response = std::move(response);
    load->withLoadingUI = withLoadingUI;
    slot = load;
    transfers().latestLoad = load;
    const std::weak_ptr<LoadTransfer> pending = load;
    Util::waitForSeconds(ServerManager::cloudLoadTimeLimit, [pending] {
        const std::shared_ptr<LoadTransfer> open = pending.lock();
        if (!open || open->answered) return;
        const int seconds = static_cast<int>(ServerManager::cloudLoadTimeLimit);
        refuseLoad(open, "The cloud copy did not arrive within " + std::to_string(seconds) + " s");
    });
    // The check and chunk 1 together; the frame opened the overlay.
    requestKeys(load, {0, 1});
}

}  // namespace

bool ServerManager::isOtherUserUUID(const std::string& uuid) {
    if (uuid.empty() || uuid.size() > 256) return false;
    for (const char c : uuid) {
        const bool base64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
        if (!base64) return false;
    }
    return true;
}

void ServerAnswer::callCloud(APIType apiType, std::any parameter, std::function<void(std::any)> response, bool withLoadingUI) {
    (void)serverDataReset;
    const auto* chunkNumber = std::any_cast<int>(&parameter);
    if (apiType == APIType::CloudSave) {
        if (const auto* p = std::any_cast<ServerManager::CloudSaveParameter>(&parameter))
            return cloudSave(*p, [response](bool stored) { if (response) response(std::any(stored)); }, withLoadingUI);
    } else if (apiType == APIType::CloudLoad && chunkNumber != nullptr) {
        return cloudLoad(true, ServerManager::userID, *chunkNumber, std::move(response), withLoadingUI);
    } else if (apiType == APIType::GetOtherUserGameData && chunkNumber != nullptr) {
        return cloudLoad(false, ServerManager::currentServerData.targetLoadOtherUserUUID, *chunkNumber, std::move(response), withLoadingUI);
    }
    DebugManager::LogError("A backend call got a parameter of the wrong kind");
    if (response) response(std::any(false));
    if (withLoadingUI) ServerAnswer::closeLoadingUI();
}
