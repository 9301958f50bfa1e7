#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "data/data_manager.h"
#include "world/world_manager.h"

// Dungeons and their stages.
class DungeonManager : public Singleton<DungeonManager> {
    VELOR_CLASS(DungeonManager)
public:
    // The dungeon being played and its stage (1 to 3; 4 once the boss stage is done).
    static inline WorldManager::WorldType currentWorldType = WorldManager::WorldType::None;
    static inline int currentDungeonStage = 1;
    // A dungeon run is being played.
    static inline bool isPlayingDungeon = false;
    // The dungeon of the world being played (1 to 11).
    static inline int currentDungeonIndex = 1;
    // Monsters of the stage still alive, and all of them.
    static inline int currentMonsterCount = 0;
    static inline int totalMonsterCount = 0;

    // The current character's record of the dungeon being played, or null.
    static std::shared_ptr<DataManager::DungeonData> currentDungeonData();
    // No monster of the stage is left.
    static bool isCanGoNextStage() { return currentMonsterCount < 1; }
    // Moves a cleared dungeon one stage forward (isIn) or back; with firstCall false only the stage
    // changes (and the monsters are recounted when a field exists).
    static void moveToField(bool isIn, bool firstCall);
    // In an uncleared dungeon, one stage forward; past the last stage (stage 4) the dungeon is
    // cleared. firstCall adds the game start in the new stage, which does nothing yet.
    static void nextDungeonStage(bool firstCall);
    // Counts the spawners of the current field as the stage's monsters and refreshes its portals.
    static void refreshMonsterCount();

    // Ends the running dungeon once: the playing flag drops at once, the end steps follow 1 second
    // later; isClear false leaves without clearing. Nothing when no dungeon runs.
    static void dungeonClear(bool isClear);
    // The template name of a dungeon stage: "@Dungeon_", the world's name, "_" and the stage.
    static std::string getDungeonStageFieldTemplateName(WorldManager::WorldType worldType, int stage);
    // The last stage holds the boss.
    static bool isCurrentBossStage() { return currentDungeonStage > 2; }

    // The end steps and the result window, 1 second after dungeonClear. Stand-in: does nothing yet
    // (comes with the dungeon mode).
    virtual void dungeonEnd(bool /*isClear*/) {}
};
