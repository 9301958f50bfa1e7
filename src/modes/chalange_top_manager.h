#pragma once

#include <memory>

#include "core/singleton.h"
#include "data/data_manager.h"

class MonsterObject;

// The challenge tower. Stand-in: its floors are booked and paid nothing, as marked below (comes
// with the challenge tower).
class ChalangeTopManager : public Singleton<ChalangeTopManager> {
    VELOR_CLASS(ChalangeTopManager)
public:
    // A tower floor is being played.
    static inline bool isPlayingChalangeTop = false;
    // The floor of the run and its current wave (from 1).
    static inline int currentPlayingFloor = 0;
    static inline int currentWave = 0;

    // A monster died in the tower. Stand-in: does nothing yet (comes with the tower).
    static void onMonsterDead(MonsterObject* monster);
    // The number of tower floors: the rows of the balance table.
    static int topMaxFloor();
    // Gives the record one uncleared floor record for every floor from 1 to topMaxFloor it lacks.
    static void refreshChalangeTopData(DataManager::CharacterData& targetCharacterData);
    // The floor the record plays next: one above its cleared floors, at most topMaxFloor.
    static int getTargetChalangeTopFloor(const DataManager::CharacterData& targetCharacterData);
    // The record's floor record, or null.
    static std::shared_ptr<DataManager::ChalangeTopData> getChalangeTopData(const DataManager::CharacterData& targetCharacterData, int floor);
    // Books a floor clear on a record and pays its reward. Stand-in: books and pays nothing yet
    // (comes with the tower).
    static void chalangeTopClearEvent(DataManager::CharacterData& targetCharacterData,
                                      const std::shared_ptr<DataManager::ChalangeTopData>& targetFloorData, bool isClear);

    // Ends the running floor once: the playing flag drops at once, the end steps follow 1 second
    // later; isClear false leaves without clearing. Nothing when no floor runs.
    static void chalangeTopClear(bool isClear);

    // The end steps and the result window, 1 second after chalangeTopClear. Stand-in: does nothing yet
    // (comes with the challenge tower).
    virtual void chalangeTopEnd(bool /*isClear*/) {}
};
