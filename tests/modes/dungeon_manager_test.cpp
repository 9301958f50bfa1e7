/*
 * Tests parts of the dungeon mode that need little set up: field names, the delayed end of a run,
 * the lookup of the current record and the respawn time. The run state is static, so the tests set
 * it directly and the lookup test resets it before and after. For the delayed end, recording
 * versions of the dungeon and tower managers write their end steps to a log, which shows what ran
 * and how often.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/fever_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_mode_ends.h"
#include "world/world_manager.h"

namespace {

// The name is put together from world and number, so it has to match the name of the field
// template letter for letter.
TEST(DungeonManager, DungeonStageTemplateNames) {
    EXPECT_EQ(DungeonManager::getDungeonStageFieldPrefabName(WorldManager::WorldType::Rirozu, 2), "@Dungeon_Rirozu_2");
    EXPECT_EQ(DungeonManager::getDungeonStageFieldPrefabName(WorldManager::WorldType::Cruzna, 3), "@Dungeon_Cruzna_3");
}

class DungeonManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The recording managers write through this shared pointer to the fixture's own log.
        test::modeEndLog() = &log;
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<test::RecordingDungeon>();
        managers.addComponent<test::RecordingTower>();
    }
    void TearDown() override {
        // Cleared before the fixture and its log go away, so that the pointer does not outlive
        // what it points to.
        test::modeEndLog() = nullptr;
        HeadlessTest::TearDown();
    }
    test::Log log;
};

// Dungeon and tower share one rule, so pointers to their flag and clear method run the same steps
// for both. The flag falls at once and the end step follows one second later.
TEST_F(DungeonManagerTest, LeavingADungeonOrTowerEndsItOnceOneSecondLater) {
    struct Case {
        bool* playing;
        void (*clear)(bool);
        std::string expected;
    };
    for (const Case& c : {Case{&DungeonManager::isPlayingDungeon, &DungeonManager::dungeonClear, "dungeonClearStep leave"},
                          Case{&ChalangeTopManager::isPlayingChalangeTop, &ChalangeTopManager::chalangeTopClear, "towerEnd leave"}}) {
        SCOPED_TRACE(c.expected);
        log.clear();
        c.clear(false);  // nothing runs
        *c.playing = true;
        c.clear(false);
        EXPECT_FALSE(*c.playing);
        c.clear(false);  // already ended
        // The second ends between frame 50 and frame 70. One line after three calls shows that the
        // call with nothing running and the repeated call queued no end of their own.
        frames(50);
        EXPECT_TRUE(log.lines.empty());
        frames(20);
        EXPECT_EQ(log.lines, (std::vector<std::string>{c.expected}));
    }
}

}  // namespace

namespace {

TEST(DungeonManager, TheCurrentDungeonRecordIsTheOneOfWorldAndIndex) {
    // This test has no fixture to clean up after it, so it resets the static state itself, here
    // and at the end.
    engine::StaticReset::resetAll();
    auto me = std::make_shared<DataManager::CharacterData>();
    auto list = DataManager::CharacterData::newList<DataManager::DungeonData>();
    for (int index : {1, 2, 3}) {
        auto dungeon = std::make_shared<DataManager::DungeonData>();
        dungeon->worldType = WorldManager::WorldType::Trabian;
        dungeon->dungeonIndex = index;
        list->push_back(dungeon);
    }
    (*me->dungeonData)[WorldManager::WorldType::Trabian] = list;
    (*DataManager::currentGameData->characterDataList)[0] = me;
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    DungeonManager::currentWorldType = WorldManager::WorldType::Trabian;
    DungeonManager::currentDungeonIndex = 2;
    // Dungeon indexes start at 1 and list positions at 0, so index 2 is position 1. The same
    // object has to come back, not an equal one, as changes made through it belong in the
    // character's record.
    EXPECT_EQ(DungeonManager::currentDungeonData(), (*list)[1]);
    // A cleared dungeon's stages move through the portals only.
    (*list)[1]->isClear = true;
    DungeonManager::currentDungeonStage = 1;
    DungeonManager::nextDungeonStage(false);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 1);
    DungeonManager::currentWorldType = WorldManager::WorldType::Demos;
    // The index is still 2, but this world has no such record, so the answer is null and not the
    // record of another world.
    EXPECT_EQ(DungeonManager::currentDungeonData(), nullptr);
    engine::StaticReset::resetAll();
}

}  // namespace

namespace {

class DungeonRespawnTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene().createObject("Managers").addComponent<BalanceManager>();
    }
    static void setFeverValue(FeverManager::FeverType feverType, double value) {
        // Taken by reference, so that a map made here becomes part of the balance data.
        auto& fevers = BalanceManager::currentBalanceData()->feverData;
        if (fevers == nullptr)
            fevers = std::make_shared<record::OrderedMap<FeverManager::FeverType, std::shared_ptr<BalanceManager::FeverData>>>();
        auto row = std::make_shared<BalanceManager::FeverData>();
        row->feverType = feverType;
        row->feverValue = value;
        (*fevers)[feverType] = row;
    }
};

// The time is 10 seconds less Sweep's value in percent: 25 gives 7.5 and 30 gives 7. It is
// shortened while Sweep is the running fever, not because its row exists.
TEST_F(DungeonRespawnTest, FreeHuntRespawnsAfterTenSecondsShortenedBySweep) {
    using Fever = FeverManager::FeverType;
    struct Case {
        Fever running;
        double sweepValue;
        float seconds;
    };
    // NormalFever gets a value of 50 as well, so its case would show 5 seconds if the kind of
    // fever were ignored.
    setFeverValue(Fever::NormalFever, 50.0);
    for (const Case& c : {Case{Fever::None, 50.0, 10.0f}, Case{Fever::Sweep, 50.0, 5.0f}, Case{Fever::Sweep, 25.0, 7.5f}, Case{Fever::Sweep, 30.0, 7.0f},
                          Case{Fever::Sweep, 0.0, 10.0f}, Case{Fever::NormalFever, 50.0, 10.0f}}) {
        setFeverValue(Fever::Sweep, c.sweepValue);
        FeverManager::currentPlayingFeverType = c.running;
        EXPECT_FLOAT_EQ(DungeonManager::monsterResapwnTime(), c.seconds)
            << static_cast<int>(c.running) << " with Sweep " << c.sweepValue;
    }
    // With no rows at all the time must fall back to the full 10 seconds instead of reading a
    // missing row.
    BalanceManager::currentBalanceData()->feverData->clear();
    FeverManager::currentPlayingFeverType = Fever::Sweep;
    EXPECT_FLOAT_EQ(DungeonManager::monsterResapwnTime(), 10.0f) << "Sweep without a balance row";
}

}  // namespace
