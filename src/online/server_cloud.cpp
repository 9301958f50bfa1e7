// The backend calls of the server manager: the cloud copy of the account.

#include <any>
#include <memory>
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

// One load of the player's own copy. It answers once: false at the first chunk that fails, when a
// later load starts or when its time runs out, true once the copy is assembled and live. A load
// that has answered takes no more chunks, so a false answer changes nothing.
struct OwnLoad {
    std::function<void(bool)> response;
    // Which pieces have arrived, by chunk number - 1.
    std::vector<bool> received;
    bool answered = false;
};

std::shared_ptr<OwnLoad>& currentLoad() {
    static std::shared_ptr<OwnLoad> load;
    return load;
}

const bool serverDataReset = engine::StaticReset::add([] {
    ServerManager::currentServerData = {};
    ServerManager::m_isUpdatedTime = false;
    currentLoad().reset();
});

// A response that passes on only its first answer, for a call whose chunks answer separately.
std::function<void(bool)> answerOnce(std::function<void(bool)> response) {
    auto answered = std::make_shared<bool>(false);
    return [response = std::move(response), answered](bool isSuccess) {
        if (*answered) return;
        *answered = true;
        if (response) response(isSuccess);
    };
}

void cloudSave(const ServerManager::CloudSaveParameter& parameter, const std::function<void(bool)>& response) {
    std::vector<CloudPayload::Chunk> chunks;
    if (parameter.data) {
        chunks = CloudPayload::makeChunks(parameter.targetId, encodeSave(parameter.data));
    } else {
        chunks.push_back(CloudPayload::emptiedMarker(parameter.targetId));
    }
    ServerManager::currentServerData.currentSavingCount = static_cast<int>(chunks.size());
    // Answered once: by the first chunk that fails, or by the last one stored.
    const auto answer = answerOnce(response);
    for (const CloudPayload::Chunk& chunk : chunks) {
        platform::BackendClient::current().storeValue(chunk.key, chunk.value, false, [answer](const nlohmann::json& stored) {
            if (!platform::BackendClient::isSuccess(stored)) {
                DebugManager::LogError("A chunk of the cloud copy was not stored");
                answer(false);
                return;
            }
            if (--ServerManager::currentServerData.currentSavingCount <= 0) answer(true);
        });
    }
}

void answerLoad(const std::shared_ptr<OwnLoad>& load, bool isSuccess) {
    if (load->answered) return;
    load->answered = true;
    if (currentLoad() == load) currentLoad().reset();
    if (load->response) load->response(isSuccess);
}

// The copy becomes live only after the repairs a load from disk runs; one they refuse changes
// nothing, on disk or in memory.
void assembleOwnCopy(const std::shared_ptr<OwnLoad>& load) {
    std::string text;
    for (const std::string& part : ServerManager::currentServerData.totalLoadedString) text += part;
    std::string error;
    std::shared_ptr<DataManager::GameData> loaded = decodeSave(text, error);
    if (!loaded) {
        DebugManager::LogError("The cloud copy does not decode: " + error);
        return answerLoad(load, false);
    }
    if (!DataManager::adoptCloudCopy(std::move(loaded), error)) {
        DebugManager::LogError("The cloud copy is refused: " + error);
        return answerLoad(load, false);
    }
    DataManager::saveData(true);
    answerLoad(load, true);
}

void requestChunk(const std::shared_ptr<OwnLoad>& load, int chunkNumber);

// Each answer is read as the chunk of the key that was asked: the count only from key 1, piece d
// only from key d, each piece once and no longer than a chunk, so a load reads at most
// maxChunks keys and holds at most maxChunks pieces; anything else answers false.
void takeChunk(const std::shared_ptr<OwnLoad>& load, int chunkNumber, bool isSuccess, const std::string& value) {
    const auto refuse = [&load](const std::string& why) {
        DebugManager::LogError(why);
        answerLoad(load, false);
    };
    if (!isSuccess) return answerLoad(load, false);
    auto& data = ServerManager::currentServerData;
    const CloudPayload::Parsed chunk = CloudPayload::parseChunk(value);
    if (chunk.text.size() > static_cast<std::size_t>(CloudPayload::chunkSize)) return refuse("A cloud chunk is longer than any chunk");
    switch (chunk.kind) {
        case CloudPayload::ChunkKind::First: {
            if (chunkNumber != 1) return refuse("A later cloud chunk announces a count");
            data.totalLoadedString.assign(static_cast<std::size_t>(chunk.number), std::string());
            load->received.assign(static_cast<std::size_t>(chunk.number), false);
            data.totalLoadedString[0] = chunk.text;
            data.targetLoadCount = chunk.number - 1;
            if (data.targetLoadCount <= 0) return assembleOwnCopy(load);
            for (int d = 2; d <= chunk.number; ++d) requestChunk(load, d);
            return;
        }
        case CloudPayload::ChunkKind::Next: {
            const auto slot = static_cast<std::size_t>(chunk.number) - 1;
            if (chunkNumber < 2 || chunk.number != chunkNumber || slot >= data.totalLoadedString.size() || slot >= load->received.size())
                return refuse("A cloud chunk answers for another key than the one asked");
            if (load->received[slot]) return refuse("A cloud chunk arrived twice");
            load->received[slot] = true;
            data.totalLoadedString[slot] = chunk.text;
            if (--data.targetLoadCount <= 0) assembleOwnCopy(load);
            return;
        }
        case CloudPayload::ChunkKind::Invalid:
            return refuse("A cloud chunk has no valid number");
        case CloudPayload::ChunkKind::Other:
            return refuse("A cloud chunk has no chunk prefix");
    }
}

void requestChunk(const std::shared_ptr<OwnLoad>& load, int chunkNumber) {
    const std::string key = ServerManager::userID + "_" + std::to_string(chunkNumber);
    platform::BackendClient::current().loadValue(key, [load, chunkNumber](const nlohmann::json& answer) {
        if (load->answered) return;
        const bool isSuccess = platform::BackendClient::isSuccess(answer);
        const auto value = answer.find("value");
        if (isSuccess && (value == answer.end() || !value->is_string())) {
            DebugManager::LogError("A cloud chunk's answer holds no value");
            return answerLoad(load, false);
        }
        takeChunk(load, chunkNumber, isSuccess, isSuccess ? value->get<std::string>() : std::string());
    });
}

// A load starts at chunk 1 and replaces any load still under way, which answers false.
void cloudLoad(int chunkNumber, const std::function<void(bool)>& response) {
    if (chunkNumber != 1) {
        DebugManager::LogError("A cloud load starts at chunk 1");
        if (response) response(false);
        return;
    }
    if (const std::shared_ptr<OwnLoad> earlier = currentLoad()) {
        DebugManager::LogError("A new cloud load replaces the one under way");
        answerLoad(earlier, false);
    }
    auto load = std::make_shared<OwnLoad>();
    load->response = response;
    currentLoad() = load;
    const std::weak_ptr<OwnLoad> pending = load;
    Util::waitForSeconds(ServerManager::cloudLoadTimeLimit, [pending] {
        const std::shared_ptr<OwnLoad> open = pending.lock();
        if (!open || open->answered) return;
        const int seconds = static_cast<int>(ServerManager::cloudLoadTimeLimit);
        DebugManager::LogError("The cloud copy did not arrive within " + std::to_string(seconds) + " s");
        answerLoad(open, false);
    });
    requestChunk(load, 1);
}

}  // namespace

void ServerAnswer::callCloud(ServerManager::APIType apiType, std::any parameter, std::function<void(bool)> response) {
    (void)serverDataReset;
    if (apiType == ServerManager::APIType::CloudSave) {
        if (const auto* p = std::any_cast<ServerManager::CloudSaveParameter>(&parameter)) return cloudSave(*p, response);
    } else if (apiType == ServerManager::APIType::CloudLoad) {
        if (const auto* n = std::any_cast<int>(&parameter)) return cloudLoad(*n, response);
    }
    DebugManager::LogError("A backend call got a parameter of the wrong kind");
    if (response) response(false);
}
