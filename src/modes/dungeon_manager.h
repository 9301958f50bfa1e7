#pragma once

#include <string>

#include "core/singleton.h"
#include "world/world_manager.h"

// Dungeons and their stages.
class DungeonManager : public Singleton<DungeonManager> {
    VELOR_CLASS(DungeonManager)
public:
    // The dungeon being played and its stage (1 to 3).
    static inline WorldManager::WorldType currentWorldType = WorldManager::WorldType::None;
    static inline int currentDungeonStage = 1;
    // A dungeon run is being played.
    static inline bool isPlayingDungeon = false;

    // Ends the running dungeon once: the playing flag drops at once, the end steps follow 1 second
    // later; isClear false leaves without clearing. Nothing when no dungeon runs.
    static void dungeonClear(bool isClear);
    // The template name of a dungeon stage: "@Dungeon_", the world's name, "_" and the stage.
    static std::string getDungeonStageFieldTemplateName(WorldManager::WorldType worldType, int stage);
    // The last stage holds the boss.
    static bool isCurrentBossStage() { return currentDungeonStage > 2; }

    // The end steps and the result window, 1 second after dungeonClear.
    virtual void dungeonEnd(bool /*isClear*/) {}
};
