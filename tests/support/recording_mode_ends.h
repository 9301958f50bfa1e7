#pragma once

#include <string>

#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "support/headless_fixture.h"

namespace test {

// Where the recording mode managers below note their end steps ("dungeonClearStep clear",
// "dungeonEnd", "towerEnd leave", "towerLeave", "bossRaidEnd"); a test sets it for its life.
inline Log*& modeEndLog() {
    static Log* log = nullptr;
    return log;
}

inline std::string modeEnd(const char* step, bool isClear) { return std::string(step) + (isClear ? " clear" : " leave"); }

class RecordingDungeon : public DungeonManager {
    VELOR_CLASS(RecordingDungeon)
public:
    void dungeonClearStep(bool isClear) override { modeEndLog()->add(modeEnd("dungeonClearStep", isClear)); }
    void dungeonEnd() override { modeEndLog()->add("dungeonEnd"); }
};

class RecordingTower : public ChalangeTopManager {
    VELOR_CLASS(RecordingTower)
public:
    // The clear or failure step 1 s after the clear, and the leave the result window runs.
    void chalangeTopFinish(bool isClear) override { modeEndLog()->add(modeEnd("towerEnd", isClear)); }
    void chalangeTopEnd() override { modeEndLog()->add("towerLeave"); }
};

class RecordingBossRaid : public BossRaidManager {
    VELOR_CLASS(RecordingBossRaid)
public:
    void bossRaidEnd() override { modeEndLog()->add("bossRaidEnd"); }
};

}  // namespace test
