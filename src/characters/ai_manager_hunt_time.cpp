// How long each simulated player has stayed on its field.
#include <string>

#include "characters/ai_manager.h"
#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "data/save_records.h"

void AIManager::huntTimeUpdate() { startRoutine(huntTimeRoutine()); }

// Handles one listed player per frame and credits it with a whole round of time. With 50 players
// and frames of 0.02 seconds, each gets 1 second every 50 frames.
engine::Routine AIManager::huntTimeRoutine() {
    int count = static_cast<int>(totalAIPlayerData.size());
    int index = 0;
    for (;;) {
        co_await engine::nextFrame();
        if (GameManager::isPause || GameManager::currentGameMode == GameManager::GameModeType::BossRaid) continue;
        const auto& data = DataManager::currentGameData;
        const int listed = data != nullptr && data->totalUserNPCList != nullptr ? static_cast<int>(data->totalUserNPCList->size()) : 0;
        if (count != listed) count = listed;
        if (count <= 0 || GameSceneManager::currentSceneType != GameSceneManager::SceneType::Ingame) continue;
        // Also brings the index back into range after the list has shrunk.
        if (index >= count) index = 0;
        const CharacterDataRef record = getAIPlayerData((*data->totalUserNPCList)[static_cast<std::size_t>(index)]);
        if (record != nullptr && !isInParty(*record)) {
            record->huntTime += static_cast<float>(count) * GameManager::deltaTime();
            // The re-placement ends the stay: getCalculatedTargetAIFeild sets huntTime back to
            // zero and draws a new target time when it picks the next field.
            if (record->huntTime >= record->targetHuntTime) refreshAICharacter(record, false);
        }
        ++index;
    }
}
