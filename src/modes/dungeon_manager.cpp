#include "modes/dungeon_manager.h"

#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"

namespace {

const bool dungeonReset = engine::StaticReset::add([] {
    DungeonManager::currentWorldType = WorldManager::WorldType::None;
    DungeonManager::currentDungeonStage = 1;
    DungeonManager::isPlayingDungeon = false;
});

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
