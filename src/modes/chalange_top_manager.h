#pragma once

#include <functional>
#include <memory>

#include "core/singleton.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "monsters/monster_manager_types.h"
#include "units/moving_object.h"

class MonsterObject;
class MonsterSpawner;

// The challenge tower: the current character climbs its next floor in waves that come in from the
// tower field's two spawners; a clear pays the floor's table once per character.
class ChalangeTopManager : public Singleton<ChalangeTopManager> {
    VELOR_CLASS(ChalangeTopManager)
public:
    // Waves are running: from startWave (1) until the clear or failure step.
    static inline bool isPlayingChalangeTop = false;
    // The floor of the run (kept after it for the result and the HUD) and its current wave (from 1).
    static inline int currentPlayingFloor = 0;
    static inline int currentWave = 0;
    // The floor's waves, its monsters (per wave x waves), those not yet killed, and the spawned
    // monsters of the current wave still alive.
    static inline int totalWave = 0;
    static inline int totalMonsterCount = 0;
    static inline int currentRemainMonsterCount = 0;
    static inline int currentRemainMonsterForWave = 0;
    // Game seconds since the last spawn tick, and the monsters spawned in the current wave.
    static inline float m_timerForSpawnMonster = 0.0f;
    static inline int m_createdMonsterCount = 0;
    // The character's HP and mana shares and its position on the field when the run began.
    static inline double m_prevCharacterHP = 0.0;
    static inline double m_prevCharacterMana = 0.0;
    static inline engine::Vector3 m_prevCharacterPosition{};

    // The tower field's first (left) and second (right) monster spawner, and the side of the last
    // spawn.
    engine::Ref<MonsterSpawner> leftSpawner;
    engine::Ref<MonsterSpawner> rightSpawner;
    MovingObject::Direction lastSpawnedDirection = MovingObject::Direction::Left;

    // ---- the run ----
    // Pays the entry (a ticket, else a rewarded advert after the question) and starts the floor.
    // A floor below 1, above the top or without a row, or a start while a run plays, shows
    // "YOU_HAVE_CLEARED_ALL_TOP" and changes nothing.
    void chalangeTopStart(int floor);
    // Starts a wave, or past the last one clears the floor.
    static void startWave(int wave);
    // The spawn ticks and the waves.
    void onFrame() override;
    // A monster died in the tower.
    static void onMonsterDead(MonsterObject* monster);
    // Ends the running floor once: the playing flag drops at once, the clear or failure step
    // (chalangeTopFinish) follows 1 second later. Nothing when no floor runs.
    static void chalangeTopClear(bool isClear);
    // The clear or failure step: in tower mode only, pauses, books a first clear (the account's best
    // floor, the reward, a forced save) and opens the result window.
    virtual void chalangeTopFinish(bool isClear);
    // Leaves the tower for the field after the result window: the stored HP (when above 0), mana
    // and position come back.
    virtual void chalangeTopEnd();
    // Forgets both spawners.
    void clearSpawner();

    // ---- records and rewards ----
    // Books a floor clear on a record and pays the row's clear table to it (mail past the
    // inventory's capacity, no save). Nothing when isClear is false or the floor is cleared already.
    static void chalangeTopClearEvent(DataManager::CharacterData& targetCharacterData,
                                      const std::shared_ptr<DataManager::ChalangeTopData>& targetFloorData, bool isClear);
    // The account's once-only items: from the clear tables of floors 1 to the account's best floor,
    // removes every entry whose reward type's name holds neither "Exp_" nor "Gold". The rows stay
    // trimmed in memory until the tables are loaded again.
    static void refreshChalangeTopReward();
    // Gives the record one uncleared floor record for every floor from 1 to topMaxFloor it lacks.
    static void refreshChalangeTopData(DataManager::CharacterData& targetCharacterData);

    // ---- queries ----
    // The number of tower floors: the rows of the balance table.
    static int topMaxFloor();
    // The floor the record plays next: one above its cleared floors, at most topMaxFloor.
    static int getTargetChalangeTopFloor(const DataManager::CharacterData& targetCharacterData);
    // The record's floor record, or null.
    static std::shared_ptr<DataManager::ChalangeTopData> getChalangeTopData(const DataManager::CharacterData& targetCharacterData, int floor);
    // The current character's record and the balance row of currentPlayingFloor, or null.
    static std::shared_ptr<DataManager::ChalangeTopData> currentChalangeTopData();
    static std::shared_ptr<BalanceManager::ChalangeTopData> currentChalangeTopBalanceData();
    // The waves of a floor (0 without a row).
    static int getTotalWave(int floor);
    // A kind drawn uniformly from the floor's normal list (None without a row or kinds).
    static MonsterManagerTypes::MonsterType getRandomNormalMonster(int floor);
    // Seconds between two spawn ticks.
    static float getChalangeTopSpawnTime() { return 1.5f; }
    // The floor's recommended fighting power: its first normal kind at the last wave, x 2.4 for a
    // world boss as the floor's boss (else x 1.3), x 0.513; 0 without a row or kinds.
    static double getChalangeTopFightingPower(int floor);

private:
    // The start once the entry is paid: behind the cover, the tower field with its two spawners.
    void startSequence(int floor);
    void enterTower(int floor);
    // One spawn tick.
    void spawnTick(const BalanceManager::ChalangeTopData& row);
    // The rest of chalangeTopEnd once the cover is up.
    void leaveTower();
};
