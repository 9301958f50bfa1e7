// The backend calls of the server manager: the cloud copy of the account.

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/core/static_reset.h"
#include "online/cloud_payload.h"
#include "online/server_manager.h"
#include "platform/backend.h"

ServerManager::ServerData ServerManager::serverData;

namespace {

// Which pieces of the load in progress have arrived, by chunk number - 1.
std::vector<bool>& receivedChunks() {
    static std::vector<bool> received;
    return received;
}

const bool serverDataReset = engine::StaticReset::add([] {
    ServerManager::serverData = {};
    receivedChunks().clear();
});

// The local stand-in answers one frame after the call, as a hosted backend would answer later.
void scheduleLocalAnswers() {
    auto* local = dynamic_cast<platform::LocalBackend*>(&platform::Backend::current());
    if (local == nullptr || !local->autoDeliver) return;
    GameManager* host = GameManager::instance();
    if (host == nullptr || !host->isActiveAndEnabled()) {
        local->deliver();
        return;
    }
    Util::waitFrame(1, [] {
        if (auto* backend = dynamic_cast<platform::LocalBackend*>(&platform::Backend::current())) backend->deliver();
    });
}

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
    ServerManager::serverData.currentSavingCount = static_cast<int>(chunks.size());
    // Answered once: by the first chunk that fails, or by the last one stored.
    const auto answer = answerOnce(response);
    for (const CloudPayload::Chunk& chunk : chunks) {
        platform::Backend::current().setValue(chunk.key, chunk.value, false, [answer](bool isSuccess) {
            if (!isSuccess) {
                DebugManager::LogError("A chunk of the cloud copy was not stored");
                answer(false);
                return;
            }
            if (--ServerManager::serverData.currentSavingCount <= 0) answer(true);
        });
    }
    scheduleLocalAnswers();
}

void assembleOwnCopy(const std::function<void(bool)>& response) {
    std::string text;
    for (const std::string& part : ServerManager::serverData.totalLoadedString) text += part;
    std::string error;
    std::shared_ptr<DataManager::GameData> loaded = decodeSave(text, error);
    if (!loaded) {
        DebugManager::LogError("The cloud copy does not decode: " + error);
        if (response) response(false);
        return;
    }
    DataManager::currentGameData = std::move(loaded);
    DataManager::saveData(true);
    if (response) response(true);
}

// Each answer is read as the chunk of the key that was asked: the count only from key 1, piece d
// only from key d, each piece once and no longer than a chunk, so a load reads at most
// maxChunks keys and holds at most maxChunks pieces; anything else answers false.
void cloudLoad(int chunkNumber, const std::function<void(bool)>& response) {
    const std::string key = ServerManager::userID + "_" + std::to_string(chunkNumber);
    platform::Backend::current().getValue(key, [response, chunkNumber](bool isSuccess, std::string value) {
        const auto refuse = [&response](const std::string& why) {
            DebugManager::LogError(why);
            if (response) response(false);
        };
        if (!isSuccess) {
            if (response) response(false);
            return;
        }
        auto& data = ServerManager::serverData;
        const CloudPayload::Parsed chunk = CloudPayload::parseChunk(value);
        if (chunk.text.size() > static_cast<std::size_t>(CloudPayload::chunkSize))
            return refuse("A cloud chunk is longer than any chunk");
        switch (chunk.kind) {
            case CloudPayload::ChunkKind::First: {
                if (chunkNumber != 1) return refuse("A later cloud chunk announces a count");
                data.totalLoadedString.assign(static_cast<std::size_t>(chunk.number), std::string());
                receivedChunks().assign(static_cast<std::size_t>(chunk.number), false);
                data.totalLoadedString[0] = chunk.text;
                data.targetLoadCount = chunk.number - 1;
                if (data.targetLoadCount <= 0) {
                    assembleOwnCopy(response);
                    return;
                }
                // The remaining chunks answer the load once between them.
                const auto answer = answerOnce(response);
                for (int d = 2; d <= chunk.number; ++d)
                    ServerManager::callAPI(ServerManager::APIType::CloudLoad, d, answer, true);
                return;
            }
            case CloudPayload::ChunkKind::Next: {
                const auto slot = static_cast<std::size_t>(chunk.number) - 1;
                if (chunkNumber < 2 || chunk.number != chunkNumber || slot >= data.totalLoadedString.size() ||
                    slot >= receivedChunks().size())
                    return refuse("A cloud chunk answers for another key than the one asked");
                if (receivedChunks()[slot]) return refuse("A cloud chunk arrived twice");
                receivedChunks()[slot] = true;
                data.totalLoadedString[slot] = chunk.text;
                if (--data.targetLoadCount <= 0) assembleOwnCopy(response);
                return;
            }
            case CloudPayload::ChunkKind::Invalid:
                return refuse("A cloud chunk has no valid number");
            case CloudPayload::ChunkKind::Other:
                return refuse("A cloud chunk has no chunk prefix");
        }
    });
    scheduleLocalAnswers();
}

}  // namespace

void ServerManager::callAPI(APIType apiType, std::any parameter, std::function<void(bool)> response, bool /*withLoadingUI*/) {
    (void)serverDataReset;
    switch (apiType) {
        case APIType::CloudSave:
            if (const auto* p = std::any_cast<CloudSaveParameter>(&parameter)) {
                cloudSave(*p, response);
                return;
            }
            break;
        case APIType::CloudLoad:
            if (const auto* n = std::any_cast<int>(&parameter)) {
                cloudLoad(*n, response);
                return;
            }
            break;
        default:
            DebugManager::LogError("This backend call is not available on this platform");
            if (response) response(false);
            return;
    }
    DebugManager::LogError("A backend call got a parameter of the wrong kind");
    if (response) response(false);
}
