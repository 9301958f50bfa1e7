#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "world/world_manager.h"

class MonsterObject;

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
    // The boss of this run has been spawned.
    static inline bool isHuntBossSpawned = false;

    // The current character's record of the dungeon being played, or null.
    static std::shared_ptr<DataManager::DungeonData> currentDungeonData();
    // The balance row of the dungeon being played, or null.
    static std::shared_ptr<BalanceManager::DungeonData> currentDungeonBalanceData();
    // Seconds before a free hunt's spawner spawns again: 10, shortened by the Sweep fever's value
    // in percent while it runs.
    static float monsterResapwnTime();
    // No monster of the stage is left.
    static bool isCanGoNextStage() { return currentMonsterCount < 1; }
    // Moves a cleared dungeon one stage forward (isIn) or back; with firstCall false only the stage
    // changes (and the monsters are recounted when a field exists).
    static void moveToField(bool isIn, bool firstCall);
    // In an uncleared dungeon, one stage forward; past the last stage (stage 4) the dungeon is
    // cleared. Stand-in: the game start in the new stage that firstCall adds does nothing yet (comes
    // with the dungeon mode).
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

    // A monster died in the dungeon mode. Stand-in: does nothing yet (comes with the dungeon mode).
    static void onMonsterDead(MonsterObject* monster);
    // The experience of one kill in a free hunt. Stand-in: 0 yet (comes with the dungeon mode).
    static double getClearedDungeonMonsterExp(WorldManager::WorldType worldType, int monsterLevel, bool isMiniBoss,
                                              bool isBoss, bool isIncludeExtraExp);
    // The record's first dungeon not cleared, worlds first, then index; the last one when every
    // dungeon is cleared; null without dungeon records.
    static std::shared_ptr<DataManager::DungeonData> getCurrentClearTargetDungeonData(const DataManager::CharacterData& targetCharacterData);
    // Books a dungeon clear on a record and pays its first-clear reward. Stand-in: books and pays
    // nothing yet and reports no first clear (comes with the dungeon mode).
    static void dungeonClearEvent(DataManager::CharacterData& targetCharacterData,
                                  const std::shared_ptr<DataManager::DungeonData>& targetDungeonData, bool isClear,
                                  bool& isFirstClear);

    // The end steps and the result window, 1 second after dungeonClear. Stand-in: does nothing yet
    // (comes with the dungeon mode).
    virtual void dungeonEnd(bool /*isClear*/) {}
};
