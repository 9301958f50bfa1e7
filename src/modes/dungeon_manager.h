#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "engine/math/vector.h"
#include "world/world_manager.h"

class MonsterObject;

// Dungeons and their stages: entry by ticket or advert, two hunting stages and the boss stage of a
// dungeon not cleared yet, the timed free hunt of a cleared one, the first-clear rewards.
class DungeonManager : public Singleton<DungeonManager> {
    VELOR_CLASS(DungeonManager)
public:
    // Dungeons per world (indexes 1 to 11), the boss stage, and the seconds of a free hunt.
    static constexpr int dungeonMaxStagePerWorld = 11;
    static constexpr int dungeonBossStage = 3;
    static constexpr double clearedDungeonHuntTime = 1200.0;

    // The dungeon being played and its stage (1 to 3; 4 once the boss stage is done).
    static inline WorldManager::WorldType currentWorldType = WorldManager::WorldType::None;
    static inline int currentDungeonStage = 1;
    // A dungeon run is being played: from the entry fade until the clear or failure step.
    static inline bool isPlayingDungeon = false;
    // The dungeon of the world being played (1 to 11).
    static inline int currentDungeonIndex = 1;
    // Monsters of the stage still to kill, and all of them.
    static inline int currentMonsterCount = 0;
    static inline int totalMonsterCount = 0;
    // The boss of this run has been spawned.
    static inline bool isHuntBossSpawned = false;
    // Seconds left in a free hunt.
    static inline double remainHuntTime = 0.0;
    // The character's HP and mana shares and its place on the field at entry, given back on leaving.
    static inline double m_prevCharacterHP = 0.0;
    static inline double m_prevCharacterMana = 0.0;
    static inline engine::Vector3 m_prevCharacterPosition{};

    // The free-hunt timer.
    void onFrame() override;

    // Starts a run of the current character in that dungeon: one DungeonTicket is used, or without
    // one the player is asked to watch an advert. Nothing while a run plays or outside the field mode.
    static void dungeonStart(WorldManager::WorldType worldType, int dungeonIndex);

    // The current character's record of the dungeon being played, or null.
    static std::shared_ptr<DataManager::DungeonData> currentDungeonData();
    // The balance row of the dungeon being played, or null.
    static std::shared_ptr<BalanceManager::DungeonData> currentDungeonBalanceData();
    // Seconds before a free hunt's spawner spawns again: 10, shortened by the Sweep fever's value
    // in percent while it runs.
    static float monsterResapwnTime();
    // No monster of the stage is left.
    static bool isCanGoNextStage() { return currentMonsterCount < 1; }
    // Moves a cleared dungeon one stage forward (isIn) or back; firstCall also starts the dungeon
    // mode with the character at the in-portal. The monsters are recounted when a field exists.
    static void moveToField(bool isIn, bool firstCall);
    // In an uncleared dungeon, one stage forward; past the last stage (stage 4) the dungeon is
    // cleared. firstCall also starts the dungeon mode with the character at the in-portal.
    static void nextDungeonStage(bool firstCall);
    // Counts the spawners of the current field as the stage's monsters and refreshes its portals.
    static void refreshMonsterCount();
    // The last stage holds the boss.
    static bool isCurrentBossStage() { return currentDungeonStage > 2; }

    // A monster died in the dungeon mode: counts it towards the stage (every one on stages 1 and 2,
    // only the boss or mini-boss on the boss stage) and opens the way on when none is left.
    static void onMonsterDead(MonsterObject* monster);
    // Ends the running dungeon once: the playing flag drops at once, dungeonClearStep follows 1
    // second later; isClear false is a failure. Nothing when no dungeon runs.
    static void dungeonClear(bool isClear);
    // The clear or failure step: pause, on a clear the account's best, the booking and a forced
    // save, then the result window. Nothing once the game left the dungeon mode.
    virtual void dungeonClearStep(bool isClear);
    // Books a clear on a record and, at its first clear, pays the dungeon's first-clear table to
    // that character (no save); isFirstClear tells whether it was the first.
    static void dungeonClearEvent(DataManager::CharacterData& targetCharacterData,
                                  const std::shared_ptr<DataManager::DungeonData>& targetDungeonData, bool isClear,
                                  bool& isFirstClear);
    // Leaves the dungeon after the result window: back on the field it left with the HP and mana
    // the character had.
    virtual void dungeonEnd();
    // Removes from the first-clear tables of every dungeon up to the account's best clear all but
    // their experience and gold rows, so items and diamonds are paid once per account.
    static void refreshDungeonReward();

    // The record of a world's dungeon index (1 to 11); null when the world or index is missing.
    static std::shared_ptr<DataManager::DungeonData> getDungeonData(const DataManager::CharacterData& targetCharacterData,
                                                                    WorldManager::WorldType worldType, int index);
    // The record's first dungeon not cleared, worlds first, then index; the last one when every
    // dungeon is cleared; null without dungeon records.
    static std::shared_ptr<DataManager::DungeonData> getCurrentClearTargetDungeonData(const DataManager::CharacterData& targetCharacterData);
    // Neither cleared nor the clear target.
    static bool isLockedDungeon(const DataManager::CharacterData& targetCharacterData, const DataManager::DungeonData& dungeonData);
    // The dungeon before or after in the order of worlds and indexes; null at either end.
    static std::shared_ptr<DataManager::DungeonData> getPrevDungeonData(const DataManager::CharacterData& targetCharacterData,
                                                                        const DataManager::DungeonData& dungeonData);
    static std::shared_ptr<DataManager::DungeonData> getNextDungeonData(const DataManager::CharacterData& targetCharacterData,
                                                                        const DataManager::DungeonData& dungeonData);
    static bool isFirstDungeon(const DataManager::DungeonData& dungeonData);
    static bool isLastDungeon(const DataManager::DungeonData& dungeonData);
    // The dungeon's name text, a blank and the stage in letters I ("... II" for stage 2).
    static std::string getDungeonTitleName(WorldManager::WorldType worldType, int index, int stage);
    static std::string getDungeonDescription(WorldManager::WorldType worldType, int index);
    // The template name of a dungeon stage: "@Dungeon_", the world's name, "_" and the stage.
    static std::string getDungeonStageFieldPrefabName(WorldManager::WorldType worldType, int stage);
    // The stage's monster target: 1 on the boss stage, else its template's spawners; 0 without the template.
    static int getDungeonStageTotalMonsterSpawnerCount(const DataManager::DungeonData& dungeonData, int stage);
    // The banner text: the world's name in colour, then the title at that text size.
    static std::string getDungeonFieldName(WorldManager::WorldType worldType, int index, int stage, int size);
    // The recommended fighting power of a dungeon for the current character.
    static double getDungeonFightingPower(WorldManager::WorldType worldType, int index);
    // The experience of one kill in a free hunt.
    static double getClearedDungeonMonsterExp(WorldManager::WorldType worldType, int monsterLevel, bool isMiniBoss,
                                              bool isBoss, bool isIncludeExtraExp);

private:
    // The start once the ticket or advert is paid.
    static void startSequence(WorldManager::WorldType worldType, int dungeonIndex);
    // Counts the runs, so that a late clear step of an earlier run does nothing.
    static inline int m_runSerial = 0;
};
