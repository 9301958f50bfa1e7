/*
 * Tests a dungeon run from its start to its end: finding and unlocking dungeons, paying a ticket,
 * counting kills, booking a clear with its rewards, and going back to the field. A character
 * carries one record per dungeon, and the isClear flag in it decides between a staged run and a
 * timed free hunt. The state of the current run is static in DungeonManager and GameManager, so
 * playing() can put a test in the middle of a run without going through dungeonStart(). The order
 * of dungeons, by world and then by index, is behind unlocking as well as the account's best
 * clear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "modes/dungeon_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "support/inventory_fixture.h"
#include "support/recording_mode_ends.h"
#include "ui/windows/ui_window_dungeon_entry.h"

namespace {

using World = WorldManager::WorldType;
using Mode = GameManager::GameModeType;
using Etc = InventoryManager::InventoryEtcItemType;
using Resource = GameResourcesManagerTypes::GameResourceType;

// Eleven dungeon records a world, as the save loader makes them; those before (world, index) cleared.
void fillDungeons(DataManager::CharacterData& record, World clearedBeforeWorld = World::Rirozu, int clearedBeforeIndex = 1) {
    // Old records go first, so the function can be called again within a test to move the cleared
    // border.
    record.dungeonData->clear();
    for (int w = 0; w < static_cast<int>(World::Length); ++w) {
        auto list = DataManager::CharacterData::newList<DataManager::DungeonData>();
        for (int index = 1; index <= DungeonManager::dungeonMaxStagePerWorld; ++index) {
            auto dungeon = std::make_shared<DataManager::DungeonData>();
            dungeon->worldType = static_cast<World>(w);
            dungeon->dungeonIndex = index;
            // World counts before index. With (Trabian, 5) all of Rirozu and Trabian 1 to 4 are
            // cleared; with (Length, 1) each world lies before the border and everything is
            // cleared.
            dungeon->isClear = w < static_cast<int>(clearedBeforeWorld) ||
                               (w == static_cast<int>(clearedBeforeWorld) && index < clearedBeforeIndex);
            list->push_back(dungeon);
        }
        (*record.dungeonData)[static_cast<World>(w)] = list;
    }
}

// The balance tables and English texts, the current character "Velor" with its 55 dungeon records
// (none cleared) and a game in the field mode.
class DungeonRunTest : public test::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // The records go into the character that the base SetUp provides, so this has to follow
        // it.
        fillDungeons(*me);
        // A dungeon start is offered from the field mode, and the mode is static, so a value left
        // by an earlier test has to be replaced.
        GameManager::currentGameMode = Mode::Field;
    }
    // Returns the record held by the character, not a copy, so tests can set isClear through it.
    // The result is null where no such dungeon exists.
    std::shared_ptr<DataManager::DungeonData> dungeon(World world, int index) const {
        return DungeonManager::getDungeonData(*me, world, index);
    }
    // A run of (world, index) under way on a stage.
    static void playing(World world, int index, int stage) {
        // Sets the static state alone: no ticket is paid, and neither health nor the stored values
        // change.
        GameManager::currentGameMode = Mode::Dungeon;
        DungeonManager::isPlayingDungeon = true;
        DungeonManager::currentWorldType = world;
        DungeonManager::currentDungeonIndex = index;
        DungeonManager::currentDungeonStage = stage;
    }
    // The flags are set by hand and do not follow from the type, so a test can have a mini-boss
    // that is still a Mushroom.
    MonsterObject& monster(bool isMiniBoss, bool isBoss) {
        auto& m = scene().createObject("Monster").addComponent<MonsterObject>();
        m.currentMonsterType = isBoss ? MonsterManager::MonsterType::KingMushroom : MonsterManager::MonsterType::Mushroom;
        m.isMiniBoss = isMiniBoss;
        m.isBoss = isBoss;
        return m;
    }
};

TEST_F(DungeonRunTest, RecordsAreFoundByWorldAndIndexInTheOrderOfDungeons) {
    EXPECT_EQ(dungeon(World::Trabian, 4)->dungeonIndex, 4);
    EXPECT_EQ(dungeon(World::Trabian, 4)->worldType, World::Trabian);
    // Valid indexes run from 1 to 11. Zero, a negative index and 12 give null and not the nearest
    // dungeon.
    for (int index : {0, -1, 12}) EXPECT_EQ(dungeon(World::Rirozu, index), nullptr) << index;
    EXPECT_EQ(dungeon(World::ChalangeTop, 1), nullptr);

    struct Neighbours {
        World world;
        int index;
        World prevWorld;
        int prevIndex;
        World nextWorld;
        int nextIndex;
    };
    // Going back from the first dungeon of Trabian leads to the last one of Rirozu, and going on
    // from Demos 11 leads to Florans 1. World None in a row stands for no neighbour, expected at
    // the two ends, Rirozu 1 and Cruzna 11.
    for (const Neighbours& c : {Neighbours{World::Trabian, 1, World::Rirozu, 11, World::Trabian, 2},
                                Neighbours{World::Demos, 11, World::Demos, 10, World::Florans, 1},
                                Neighbours{World::Rirozu, 1, World::None, 0, World::Rirozu, 2},
                                Neighbours{World::Cruzna, 11, World::Cruzna, 10, World::None, 0}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.world)) + " " + std::to_string(c.index));
        const auto at = dungeon(c.world, c.index);
        const auto prev = DungeonManager::getPrevDungeonData(*me, *at);
        const auto next = DungeonManager::getNextDungeonData(*me, *at);
        EXPECT_EQ(prev, c.prevWorld == World::None ? nullptr : dungeon(c.prevWorld, c.prevIndex));
        EXPECT_EQ(next, c.nextWorld == World::None ? nullptr : dungeon(c.nextWorld, c.nextIndex));
        // A dungeon is the first or the last exactly when it has no neighbour on that side.
        EXPECT_EQ(DungeonManager::isFirstDungeon(*at), c.prevWorld == World::None);
        EXPECT_EQ(DungeonManager::isLastDungeon(*at), c.nextWorld == World::None);
    }
}

// The target is the first dungeon not yet cleared. It and the ones before it are open, and the
// ones behind it are locked, in the same world as in later ones.
TEST_F(DungeonRunTest, OnlyTheClearedDungeonsAndTheNextOneAreOpen) {
    fillDungeons(*me, World::Trabian, 5);
    EXPECT_EQ(DungeonManager::getCurrentClearTargetDungeonData(*me), dungeon(World::Trabian, 5));
    EXPECT_FALSE(DungeonManager::isLockedDungeon(*me, *dungeon(World::Rirozu, 7)));
    EXPECT_FALSE(DungeonManager::isLockedDungeon(*me, *dungeon(World::Trabian, 5)));
    EXPECT_TRUE(DungeonManager::isLockedDungeon(*me, *dungeon(World::Trabian, 6)));
    EXPECT_TRUE(DungeonManager::isLockedDungeon(*me, *dungeon(World::Cruzna, 1)));

    // Dungeon 5 while 4 is not cleared: the entry window refuses it and nothing is paid.
    fillDungeons(*me, World::Demos, 4);
    // A ticket is at hand, so the refusals below come from the dungeon itself: 5 is locked behind
    // 4, and 12 does not exist.
    InventoryManager::obtainEtcItem(*me, Etc::DungeonTicket, 1, false, true);
    auto& entry = scene().createObject("DungeonEntry").addComponent<UIWindowDungeonEntry>();
    EXPECT_FALSE(entry.startDungeon(World::Demos, 5));
    EXPECT_FALSE(entry.startDungeon(World::Demos, 12));
    EXPECT_FALSE(DungeonManager::isPlayingDungeon);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::DungeonTicket), 1);

    // Every dungeon cleared: the target is the last one, open for a free hunt.
    fillDungeons(*me, World::Length, 1);
    EXPECT_EQ(DungeonManager::getCurrentClearTargetDungeonData(*me), dungeon(World::Cruzna, 11));
    EXPECT_FALSE(DungeonManager::isLockedDungeon(*me, *dungeon(World::Cruzna, 11)));
    EXPECT_TRUE(entry.startDungeon(World::Cruzna, 11));
    EXPECT_TRUE(DungeonManager::isPlayingDungeon);
    // A cleared dungeon starts as a free hunt, so the start also has to fill the hunt clock.
    EXPECT_DOUBLE_EQ(DungeonManager::remainHuntTime, DungeonManager::clearedDungeonHuntTime);
}

TEST_F(DungeonRunTest, TitlesDescriptionsAndStageTargets) {
    EXPECT_EQ(DungeonManager::getDungeonTitleName(World::Rirozu, 3, 2), I18NManager::Get("DUNGEON_NAME_RIROZU_3") + " II");
    // The line before looks up the same key on both sides and would agree even on a wrong text, so
    // the real words are checked once too.
    EXPECT_EQ(DungeonManager::getDungeonTitleName(World::Rirozu, 3, 2), "Mossy Spring II");
    // A stage of -1 adds no numeral, but the space in front of it stays.
    EXPECT_EQ(DungeonManager::getDungeonTitleName(World::Cruzna, 11, -1), I18NManager::Get("DUNGEON_NAME_CRUZNA_11") + " ");
    EXPECT_EQ(DungeonManager::getDungeonDescription(World::Florans, 6), I18NManager::Get("DUNGEON_DESCRIPTION_FLORANS_6"));
    // The last number is the text size that goes into the size tag.
    EXPECT_EQ(DungeonManager::getDungeonFieldName(World::Trabian, 2, 1, 20),
              "<color=#FFC600>Trabian</color>\n<size=20>" + I18NManager::Get("DUNGEON_NAME_TRABIAN_2") + " I</size>");
    for (const char* key : {"NOT_ENOUGH_DUNGEON_TICKET", "DUNGEON_CLOSED", "DUNGEON_REQUIRED_LEVEL", "DUNGEON_NAME_CRUZNA_11",
                            "DUNGEON_DESCRIPTION_RIROZU_1"})
        EXPECT_TRUE(I18NManager::ContainsKey(key)) << key;
}

// Starting fills health and mana, so the old values of 40 and 30 must be stored before that.
// dungeonEnd() takes them from there when the run is left.
TEST_F(DungeonRunTest, ATicketPaysOneStartAndTheRunBeginsAtFullHealth) {
    InventoryManager::obtainEtcItem(*me, Etc::DungeonTicket, 2, false, true);
    me->hpProgress = 40.0;
    me->manaProgress = 30.0;
    DungeonManager::dungeonStart(World::Rirozu, 1);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::DungeonTicket), 1);
    EXPECT_TRUE(DungeonManager::isPlayingDungeon);
    EXPECT_EQ(GameManager::currentGameMode, Mode::Dungeon);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 1);
    EXPECT_EQ(DungeonManager::currentWorldType, World::Rirozu);
    EXPECT_DOUBLE_EQ(me->hpProgress, 100.0);
    EXPECT_DOUBLE_EQ(me->manaProgress, 100.0);
    EXPECT_DOUBLE_EQ(DungeonManager::m_prevCharacterHP, 40.0);
    EXPECT_DOUBLE_EQ(DungeonManager::m_prevCharacterMana, 30.0);
    // A second start while the run plays is ignored.
    DungeonManager::dungeonStart(World::Rirozu, 1);
    // A repeated start, such as a double click, must not cost the second ticket.
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::DungeonTicket), 1);
    EXPECT_TRUE(dialog->keys.empty());
}

// Without a ticket the start opens a question and changes nothing yet. The run would begin after
// an advert, so an advert that fails must leave mode and run as they were.
TEST_F(DungeonRunTest, WithoutATicketOnlyAWatchedAdvertStarts) {
    DungeonManager::dungeonStart(World::Rirozu, 1);
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"NOT_ENOUGH_DUNGEON_TICKET"}));
    EXPECT_FALSE(DungeonManager::isPlayingDungeon);
    // OK with no advert ready: the advert fails and nothing changes.
    dialog->OnClickYes();
    frames(2);
    EXPECT_FALSE(DungeonManager::isPlayingDungeon);
    EXPECT_EQ(GameManager::currentGameMode, Mode::Field);
    // Outside the field mode no start is offered at all.
    dialog->keys.clear();
    // Another mode ends the start before the ticket question, so the dialog stays silent.
    GameManager::currentGameMode = Mode::ChalangeTop;
    DungeonManager::dungeonStart(World::Rirozu, 1);
    EXPECT_TRUE(dialog->keys.empty());
}

// In stages 1 and 2 a normal monster or a mini-boss takes one off the count. In stage 3 normal
// kills do not count, and the death of the boss or of a mini-boss ends the run. A cleared dungeon
// and the field mode count nothing.
TEST_F(DungeonRunTest, StageKillsCountAndTheBossClears) {
    struct Case {
        const char* what;
        Mode mode;
        bool cleared;
        int stage;
        bool isMiniBoss;
        bool isBoss;
        int countAfter;
        bool playingAfter;
    };
    for (const Case& c : {Case{"stage 1, a normal monster", Mode::Dungeon, false, 1, false, false, 1, true},
                          Case{"stage 2, a mini-boss", Mode::Dungeon, false, 2, true, false, 1, true},
                          Case{"boss stage, a normal monster", Mode::Dungeon, false, 3, false, false, 2, true},
                          Case{"boss stage, the boss", Mode::Dungeon, false, 3, false, true, 1, false},
                          Case{"boss stage, the mini-boss in its place", Mode::Dungeon, false, 3, true, false, 1, false},
                          Case{"a free hunt", Mode::Dungeon, true, 1, false, false, 2, true},
                          Case{"the field mode", Mode::Field, false, 1, false, false, 2, true}}) {
        SCOPED_TRACE(c.what);
        playing(World::Rirozu, 2, c.stage);
        // Written after playing(), which sets the dungeon mode itself.
        GameManager::currentGameMode = c.mode;
        dungeon(World::Rirozu, 2)->isClear = c.cleared;
        // The count starts at 2, or at 1 when the boss or mini-boss of stage 3 is about to die. A
        // normal kill wrongly counted in the boss stage would therefore show as 1 instead of 2.
        DungeonManager::currentMonsterCount = c.stage == 3 ? 1 : 2;
        if (c.stage == 3 && !c.isBoss && !c.isMiniBoss) DungeonManager::currentMonsterCount = 2;
        DungeonManager::onMonsterDead(&monster(c.isMiniBoss, c.isBoss));
        EXPECT_EQ(DungeonManager::isPlayingDungeon, c.playingAfter);
        if (c.playingAfter) {
            EXPECT_EQ(DungeonManager::currentMonsterCount, c.countAfter);
        } else {
            // Stage 3 plus one: the stage moves past the boss stage when the run ends, and
            // countAfter is not looked at in these cases.
            EXPECT_EQ(DungeonManager::currentDungeonStage, 4) << "the boss stage is done";
        }
    }
}

// The best clear is compared by world first and by index second. Trabian 9 does not beat Demos 2
// although 9 is larger, while Florans 1 does because its world comes later.
TEST_F(DungeonRunTest, TheAccountKeepsItsBestClear) {
    auto& manager = scene().createObject("Dungeons").addComponent<DungeonManager>();
    struct Case {
        bool stored;
        World storedWorld;
        int storedIndex;
        World world;
        int index;
        World bestWorld;
        int bestIndex;
    };
    for (const Case& c : {Case{false, World::None, 0, World::Trabian, 3, World::Trabian, 3},
                          Case{true, World::Demos, 2, World::Trabian, 9, World::Demos, 2},
                          Case{true, World::Demos, 2, World::Demos, 5, World::Demos, 5},
                          Case{true, World::Demos, 2, World::Florans, 1, World::Florans, 1}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.world)) + " " + std::to_string(c.index));
        // Null stands for an account without a clear, and any first clear must then create the
        // entry.
        DataManager::currentGameData->maxDungeonClearData =
            c.stored ? std::make_shared<DataManager::DungeonMaxClearData>(c.storedWorld, c.storedIndex) : nullptr;
        // Stage 4 is where a beaten boss leaves the run.
        playing(c.world, c.index, 4);
        manager.dungeonClearStep(true);
        const auto& best = DataManager::currentGameData->maxDungeonClearData;
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->worldType, c.bestWorld);
        EXPECT_EQ(best->index, c.bestIndex);
        EXPECT_TRUE(dungeon(c.world, c.index)->isClear) << "the clear is booked";
    }
    // A failure books nothing.
    DataManager::currentGameData->maxDungeonClearData.reset();
    playing(World::Cruzna, 1, 2);
    manager.dungeonClearStep(false);
    EXPECT_EQ(DataManager::currentGameData->maxDungeonClearData, nullptr);
    EXPECT_FALSE(dungeon(World::Cruzna, 1)->isClear);
    // Once the game left the dungeon mode the step does nothing.
    playing(World::Cruzna, 1, 4);
    // The step comes with a delay, so the player may have left the mode by then. It has to check
    // the mode before it books anything.
    GameManager::currentGameMode = Mode::Field;
    manager.dungeonClearStep(true);
    EXPECT_FALSE(dungeon(World::Cruzna, 1)->isClear);
}

// Two limits apply: a dungeon pays one first clear per character, and the items in it are left out
// once the account's best clear has gone past that dungeon. Gold is paid on a character's first
// clear in both cases.
TEST_F(DungeonRunTest, FirstClearItemsArePaidOncePerAccount) {
    const auto first = dungeon(World::Rirozu, 1);
    const double gold = GameResourcesManager::getGameResource(*me, Resource::Gold);
    bool isFirstClear = false;
    DungeonManager::dungeonClearEvent(*me, first, true, isFirstClear);
    EXPECT_TRUE(isFirstClear);
    EXPECT_TRUE(first->isClear);
    const double goldAfterFirst = GameResourcesManager::getGameResource(*me, Resource::Gold);
    EXPECT_GT(goldAfterFirst, gold);
    EXPECT_DOUBLE_EQ(GameResourcesManager::getGameResource(*me, Resource::Diamond), 10.0);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::ArmorReinforcementScroll), 2);
    // The same character's second clear pays nothing.
    DungeonManager::dungeonClearEvent(*me, first, true, isFirstClear);
    // The variable was still true from the first clear, so the call must write false and not leave
    // it alone.
    EXPECT_FALSE(isFirstClear);
    EXPECT_DOUBLE_EQ(GameResourcesManager::getGameResource(*me, Resource::Gold), goldAfterFirst);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::ArmorReinforcementScroll), 2);

    // The account's best is Rirozu 3: a second own character and a simulated player get only the gold
    // (the diamonds are the account's: they stay as they are).
    DataManager::currentGameData->maxDungeonClearData = std::make_shared<DataManager::DungeonMaxClearData>(World::Rirozu, 3);
    // The reward tables take the best clear into account when they are refreshed, so this has to
    // follow the change above it. With Rirozu 3 as best, Rirozu 1 loses its items and Rirozu 4
    // keeps all three rewards.
    DungeonManager::refreshDungeonReward();
    for (const bool isMine : {true, false}) {
        SCOPED_TRACE(isMine ? "own" : "simulated");
        DataManager::CharacterData other;
        makeEmptyOwn(other, CharacterManagerTypes::CharacterType::Archer);
        other.isMine = isMine;
        fillDungeons(other);
        const auto theirs = DungeonManager::getDungeonData(other, World::Rirozu, 1);
        // Read before the clear, since the shared diamonds already hold the 10 from the first part
        // and a check against zero would fail.
        const double diamonds = GameResourcesManager::getGameResource(other, Resource::Diamond);
        DungeonManager::dungeonClearEvent(other, theirs, true, isFirstClear);
        EXPECT_TRUE(isFirstClear);
        EXPECT_TRUE(theirs->isClear);
        EXPECT_GT(GameResourcesManager::getGameResource(other, Resource::Gold), 0.0);
        EXPECT_DOUBLE_EQ(GameResourcesManager::getGameResource(other, Resource::Diamond), diamonds);
        EXPECT_EQ(InventoryManager::getEtcItemCount(other, Etc::ArmorReinforcementScroll), 0);
    }
    // Past the best the table is whole.
    EXPECT_EQ(BalanceManager::getDungeonData(World::Rirozu, 4)->currentFirstClearRewardDataList()->size(), 3u);
}

// The hunt clock goes on during a pause, so pausing cannot stretch a free hunt. When it runs out
// the hunt ends as a clear, with the step one second later.
TEST_F(DungeonRunTest, AFreeHuntRunsOutOnGameTimeEvenWhilePaused) {
    test::Log log;
    // The log is a local variable, so the shared pointer has to be set back to null before the
    // test returns.
    test::modeEndLog() = &log;
    scene().createObject("Managers2").addComponent<GameManager>();
    scene().createObject("Dungeons").addComponent<test::RecordingDungeon>();
    // The clear flag makes this run a free hunt; an uncleared dungeon would be a staged run.
    dungeon(World::Rirozu, 1)->isClear = true;
    playing(World::Rirozu, 1, 1);
    DungeonManager::remainHuntTime = 0.5;
    GameManager::setPause(true);
    // Twenty frames use up part of the half second, and the thirty after them use up the rest.
    frames(20);
    EXPECT_TRUE(DungeonManager::isPlayingDungeon);
    EXPECT_LT(DungeonManager::remainHuntTime, 0.5);
    frames(30);
    EXPECT_FALSE(DungeonManager::isPlayingDungeon);
    // Exactly 0: the clock is cut there and does not go below zero by part of a frame.
    EXPECT_DOUBLE_EQ(DungeonManager::remainHuntTime, 0.0);
    // Seventy frames cover the one second before the end step. The log must say clear, not leave.
    frames(70);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dungeonClearStep clear"}));
    test::modeEndLog() = nullptr;
}

TEST_F(DungeonRunTest, AFreeHuntKillIsWorthTheMushroomsExperienceScaledByWorld) {
    struct Case {
        World world;
        int level;
        bool isMiniBoss;
        bool isBoss;
    };
    for (const Case& c : {Case{World::Rirozu, 20, false, false}, Case{World::Demos, 40, true, false}, Case{World::Cruzna, 200, false, true}}) {
        const double mushroom = MonsterManager::getMonsterExp(MonsterManager::MonsterType::Mushroom, c.level, 0.0, c.isMiniBoss, c.isBoss);
        EXPECT_GT(mushroom, 0.0);
        // The factor grows by 0.23 per world. Rirozu, the first world with number 0, has 2.52, and
        // Cruzna, the fifth with number 4, has 4 x 0.23 + 2.52 = 3.44.
        EXPECT_DOUBLE_EQ(DungeonManager::getClearedDungeonMonsterExp(c.world, c.level, c.isMiniBoss, c.isBoss, false),
                         (static_cast<int>(c.world) * 0.23 + 2.52) * mushroom);
    }
}

TEST_F(DungeonRunTest, TheRecommendedPowerFallsOnceTheDungeonIsCleared) {
    // The power is compared for a dungeon whose boss entry really is a boss, so the test stops
    // here if the balance table says otherwise.
    ASSERT_TRUE(MonsterManager::isBossMonster(BalanceManager::getDungeonData(World::Rirozu, 1)->bossMonsterType));
    const double uncleared = DungeonManager::getDungeonFightingPower(World::Rirozu, 1);
    EXPECT_GT(uncleared, 0.0);
    dungeon(World::Rirozu, 1)->isClear = true;
    // The factor falls from 2.4 to 1.3, to about 54 percent. Dividing the two results removes the
    // monster's own values, so the check holds when the balance table changes.
    EXPECT_NEAR(DungeonManager::getDungeonFightingPower(World::Rirozu, 1) / uncleared, 1.3 / 2.4, 1e-9);
    // A dungeon that does not exist has power 0.
    EXPECT_EQ(DungeonManager::getDungeonFightingPower(World::Rirozu, 12), 0.0);
}

// A stored health of 0 means that nothing was stored. Giving it back would leave the character in
// the field with no health, so it ends at 100 instead.
TEST_F(DungeonRunTest, LeavingGivesBackTheStoredHealthAndMana) {
    struct Case {
        double storedHP;
        double hpAfter;
    };
    for (const Case& c : {Case{40.0, 40.0}, Case{0.0, 100.0}}) {
        SCOPED_TRACE(c.storedHP);
        playing(World::Rirozu, 1, 2);
        // Both values start full, so 40 and 25 can only come from the stored ones.
        me->hpProgress = me->manaProgress = 100.0;
        DungeonManager::m_prevCharacterHP = c.storedHP;
        DungeonManager::m_prevCharacterMana = 25.0;
        auto& manager = scene().createObject("Dungeons").addComponent<DungeonManager>();
        manager.dungeonEnd();
        EXPECT_DOUBLE_EQ(me->hpProgress, c.hpAfter);
        EXPECT_DOUBLE_EQ(me->manaProgress, 25.0);
        EXPECT_EQ(GameManager::currentGameMode, Mode::Field);
        EXPECT_EQ(DungeonManager::currentWorldType, World::None);
        // The stored health is cleared once used, so a later end cannot give back a value from
        // this run.
        EXPECT_DOUBLE_EQ(DungeonManager::m_prevCharacterHP, 0.0);
    }
}

}  // namespace
