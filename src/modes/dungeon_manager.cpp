#include "modes/dungeon_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/stand_in_call_log.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "modes/fever_manager.h"
#include "monsters/monster_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

const bool dungeonReset = engine::StaticReset::add([] {
    DungeonManager::currentWorldType = WorldManager::WorldType::None;
    DungeonManager::currentDungeonStage = 1;
    DungeonManager::isPlayingDungeon = false;
    DungeonManager::currentDungeonIndex = 1;
    DungeonManager::currentMonsterCount = 0;
    DungeonManager::totalMonsterCount = 0;
    DungeonManager::isHuntBossSpawned = false;
});

constexpr int kStagesPerDungeon = 3;
constexpr float kFreeHuntRespawnTime = 10.0f;

}  // namespace

void DungeonManager::dungeonClear(bool isClear) {
    (void)dungeonReset;
    if (!isPlayingDungeon) return;
    isPlayingDungeon = false;
    Util::waitForSeconds(1.0f, [isClear] {
        if (DungeonManager* manager = instance()) manager->dungeonEnd(isClear);
    });
}

std::string DungeonManager::getDungeonStageFieldTemplateName(WorldManager::WorldType worldType, int stage) {
    return "@Dungeon_" + std::string(record::enumName(worldType)) + "_" + std::to_string(stage);
}

std::shared_ptr<DataManager::DungeonData> DungeonManager::currentDungeonData() {
    const auto record = CharacterManager::currentCharacterGameData();
    if (record == nullptr || record->dungeonData == nullptr) return nullptr;
    const auto it = record->dungeonData->find(currentWorldType);
    if (it == record->dungeonData->end() || it->second == nullptr) return nullptr;
    for (const auto& dungeon : *it->second)
        if (dungeon != nullptr && dungeon->dungeonIndex == currentDungeonIndex) return dungeon;
    return nullptr;
}

std::shared_ptr<BalanceManager::DungeonData> DungeonManager::currentDungeonBalanceData() {
    return BalanceManager::getDungeonData(currentWorldType, currentDungeonIndex);
}

float DungeonManager::monsterResapwnTime() {
    using Fever = FeverManager::FeverType;
    if (!FeverManager::isPlayingFever(Fever::Sweep)) return kFreeHuntRespawnTime;
    return kFreeHuntRespawnTime * static_cast<float>(1.0 - FeverManager::getFeverValue(Fever::Sweep) / 100.0);
}

void DungeonManager::onMonsterDead(MonsterObject* monster) {
    StandInCallLog::record("DungeonManager::onMonsterDead",
                           monster != nullptr ? monster->currentMonsterType : MonsterManagerTypes::MonsterType::None);
}

double DungeonManager::getClearedDungeonMonsterExp(WorldManager::WorldType worldType, int monsterLevel, bool isMiniBoss,
                                                   bool isBoss, bool isIncludeExtraExp) {
    StandInCallLog::record("DungeonManager::getClearedDungeonMonsterExp", worldType, monsterLevel, isMiniBoss, isBoss,
                           isIncludeExtraExp);
    return 0.0;
}

std::shared_ptr<DataManager::DungeonData> DungeonManager::getCurrentClearTargetDungeonData(
    const DataManager::CharacterData& targetCharacterData) {
    const auto& worlds = targetCharacterData.dungeonData;
    if (worlds == nullptr) return nullptr;
    std::shared_ptr<DataManager::DungeonData> last;
    for (int world = 0; world < static_cast<int>(WorldManager::WorldType::Length); ++world) {
        const auto found = worlds->find(static_cast<WorldManager::WorldType>(world));
        if (found == worlds->end() || found->second == nullptr) continue;
        for (const auto& dungeon : *found->second) {
            if (dungeon == nullptr) continue;
            if (!dungeon->isClear) return dungeon;
            last = dungeon;
        }
    }
    return last;
}

void DungeonManager::dungeonClearEvent(DataManager::CharacterData& targetCharacterData,
                                       const std::shared_ptr<DataManager::DungeonData>& targetDungeonData, bool isClear,
                                       bool& isFirstClear) {
    isFirstClear = false;
    const auto world = targetDungeonData != nullptr ? targetDungeonData->worldType : WorldManager::WorldType::None;
    const int index = targetDungeonData != nullptr ? targetDungeonData->dungeonIndex : 0;
    StandInCallLog::record("DungeonManager::dungeonClearEvent", targetCharacterData.characterName, world, index, isClear);
}

void DungeonManager::moveToField(bool isIn, bool firstCall) {
    currentDungeonStage = std::clamp(currentDungeonStage + (isIn ? 1 : -1), 1, kStagesPerDungeon);
    if (!firstCall) {
        if (FieldManager* fields = FieldManager::instance(); fields != nullptr && fields->currentFieldObject) refreshMonsterCount();
    }
}

void DungeonManager::nextDungeonStage(bool firstCall) {
    if (const auto dungeon = currentDungeonData(); dungeon != nullptr && dungeon->isClear) return;
    // Past the boss stage (stage 4) the dungeon is cleared.
    if (++currentDungeonStage > kStagesPerDungeon) {
        dungeonClear(true);
        return;
    }
    // Field travel (firstCall false) does the game start in the new stage field itself. Stand-in:
    // the first call's game start (unpause, start the dungeon mode, place the character on the
    // in-portal) does nothing yet (comes with the dungeon mode).
    (void)firstCall;
}

void DungeonManager::refreshMonsterCount() {
    FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    if (field == nullptr) return;
    totalMonsterCount = currentMonsterCount = static_cast<int>(field->totalMonsterSpawnerList.size());
    field->refreshPortal();
}
