/*
 * Tests the daily quests of a character: goals and texts of the kinds, counted progress, the daily
 * refresh, the random draw, claims and the chest for a full set. Most tests write a quest list
 * straight into the character record with give(), set the clock or the stored day, call a static
 * method of DailyQuestManager and read the same record back. The clock is held at kDay, so a day
 * changes where a test moves the clock or the stored day of year. The last two tests go through
 * real objects instead, the frame hook and the window, and both end in the same refresh.
 */
#include "modes/daily_quest_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "characters/character_manager.h"
#include "core/server_time_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/render/sprite_atlas.h"
#include "engine/util/random.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "support/game_information_clock.h"
#include "support/inventory_fixture.h"
#include "support/recording_saves.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/items/ui_window_daily_quest.h"
#include "world/field_manager.h"

namespace {

using Type = DailyQuestManager::DailyQuestType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Resource = GameResourcesManagerTypes::GameResourceType;
using engine::DateTime;

// Noon on the server clock, day of year 152.
const DateTime kDay(2026, 6, 1, 12, 0, 0);

// An inventory test with a save recorder, the character, resource and field managers, and a clock
// that SetUp puts at kDay. The scene owns the components, and saves is a plain pointer to one of
// them.
class DailyQuestTest : public test::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        engine::GameObject& managers = scene().createObject("GameManagers");
        managers.addComponent<CharacterManager>();
        managers.addComponent<GameResourcesManager>();
        managers.addComponent<FieldManager>();
        clock.setNow(kDay);
    }

    // The character's quests: kind, progress and claim.
    static void give(DataManager::CharacterData& who, const std::vector<std::tuple<Type, double, bool>>& quests) {
        // A new list replaces the old one, so nothing of an earlier case stays. With no quests
        // given the list is empty but not null; the chest test needs both states.
        who.dailyQuestDataList = DataManager::CharacterData::newList<DataManager::DailyQuestData>();
        for (const auto& [type, value, clear] : quests) {
            auto quest = std::make_shared<DataManager::DailyQuestData>();
            quest->questType = type;
            quest->value = value;
            quest->isClear = clear;
            who.dailyQuestDataList->push_back(quest);
        }
    }
    // Kinds in slot order with duplicates kept, so a test can compare single slots as well as the
    // whole set. The list must exist: after a reset() it can be read once a refresh has made a new
    // one.
    static std::vector<Type> kinds(const DataManager::CharacterData& who) {
        std::vector<Type> out;
        for (const auto& quest : *who.dailyQuestDataList) out.push_back(quest->questType);
        return out;
    }
    static double gold(DataManager::CharacterData& who) { return GameResourcesManager::getGameResource(who, Resource::Gold); }

    test::GameInformationClock clock;
    test::RecordingSaves* saves = nullptr;
};

// The factor multiplies what a claim pays: at level 1 HuntBoss with 5.5 gives 2970 gold where
// HuntMonster with 1 gives 540.
TEST_F(DailyQuestTest, EachKindHasItsGoalFactorAndTexts) {
    struct Row {
        Type type;
        double goal;
        double factor;
    };
    // The last three rows are no real quests. None, Length and 42, a number outside the named
    // kinds, must all give goal 0 and factor 0, so an unknown kind has defined values.
    const Row rows[] = {{Type::HuntMonster, 100, 1},  {Type::GoldGain, 2000, 1},      {Type::EquipmentLevelUp, 15, 1},
                        {Type::HuntMiniBoss, 1, 2.5}, {Type::HuntBoss, 1, 5.5},        {Type::ObtainEquipment, 10, 1.5},
                        {Type::MultipleKill, 7, 1},   {Type::PetTryCatch, 3, 1.5},     {Type::UseFever, 2, 2.5},
                        {Type::None, 0, 0},           {Type::Length, 0, 0},            {static_cast<Type>(42), 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(DailyQuestManager::getDailyQuestGoalValue(row.type), row.goal);
        EXPECT_EQ(DailyQuestManager::getDailyQuestDifficulty(row.type), row.factor);
    }
    EXPECT_EQ(DailyQuestManager::getDailyQuestDescriptionString(Type::GoldGain), "Pick up 2,000 gold.");
    EXPECT_EQ(DailyQuestManager::getDailyQuestTitleString(Type::UseFever), "Fever Time");
    // The icons are the atlas rows, one per kind.
    std::string error;
    // The atlas has to be loaded before setDefaultSprites() takes its icons from it. A load error
    // stops the test here with its text, because the icon checks below would have nothing to find.
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    DailyQuestManager::setDefaultSprites();
    ASSERT_EQ(DailyQuestManager::totalDailyQuestSpriteList.size(), 9u);
    EXPECT_NE(DailyQuestManager::getDailyQuestIcon(Type::UseFever), nullptr);
    EXPECT_EQ(DailyQuestManager::getDailyQuestIcon(Type::UseFever)->name, "DailyQuestIcon_UseFever");
    EXPECT_EQ(DailyQuestManager::getDailyQuestIcon(Type::None), nullptr);
}

// An amount is added to the quest of the counted kind and cut at its goal: 1990 + 500 would be
// 2490 and is stored as 2000. A simulated player, a claimed quest, a kind not held and a negative
// amount leave the value as it was.
TEST_F(DailyQuestTest, ProgressCountsOnlyOwnOpenQuestsAndStopsAtTheGoal) {
    struct Case {
        const char* what;
        bool isMine;
        bool claimed;
        Type counted;
        double start;
        double amount;
        double after;
    };
    const Case cases[] = {
        {"a pick-up past the goal", true, false, Type::GoldGain, 1990, 500, 2000},
        {"a pick-up below the goal", true, false, Type::GoldGain, 10, 500, 510},
        {"a simulated player's", false, false, Type::GoldGain, 10, 500, 10},
        {"a claimed quest", true, true, Type::GoldGain, 2000, 500, 2000},
        {"a kind not held", true, false, Type::UseFever, 10, 1, 10},
        {"a negative amount", true, false, Type::GoldGain, 10, -5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        me->isMine = c.isMine;
        // The list holds this single quest in each case. With UseFever counted there is nothing to
        // raise, and the GoldGain value must stay at 10.
        give(*me, {{Type::GoldGain, c.start, c.claimed}});
        DailyQuestManager::increaseQuestValue(*me, c.counted, c.amount);
        EXPECT_EQ(DailyQuestManager::getDailyQuestData(me.get(), Type::GoldGain)->value, c.after);
    }
    // The lookup takes a pointer and answers null when there is no character.
    EXPECT_EQ(DailyQuestManager::getDailyQuestData(nullptr, Type::GoldGain), nullptr);
}

// A day is new when its day of year differs from the stored one. The year plays no part, so 1 June
// 2027, again day 152, counts as the same day as 1 June 2026. The -1 of a new character matches no
// day of year and so brings the first refresh.
TEST_F(DailyQuestTest, ARefreshReplacesAllButClaimableQuestsOnlyOnANewServerDay) {
    struct Case {
        const char* what;
        int storedDay;
        DateTime now;
        bool isNewDay;
    };
    // Eleven hours after noon is 23:00, still day 152, while one day later is day 153.
    const Case cases[] = {
        {"the next day", 152, kDay.addDays(1), true},
        {"the same day", 152, kDay.addHours(11), false},
        {"the same day of the year a year later", 152, DateTime(2027, 6, 1, 12, 0, 0), false},
        {"a new character", -1, kDay, true},
    };
    const std::vector<Type> before{Type::HuntMonster, Type::GoldGain, Type::EquipmentLevelUp, Type::PetTryCatch};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twenty seeds vary the draw, and a failure can be repeated because each pass sets its own
        // seed.
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::setSeed(seed);
            // Open, claimable, claimed, open.
            give(*me, {{Type::HuntMonster, 5, false}, {Type::GoldGain, 2000, false}, {Type::EquipmentLevelUp, 15, true}, {Type::PetTryCatch, 0, false}});
            me->dailyQuestDayOfYear = c.storedDay;
            // Set to true before each refresh so that both results show: a new day clears the
            // flag, which opens the chest again, and the same day leaves it set.
            me->isReceivedDailyQuestClearReward = true;
            clock.setNow(c.now);
            DailyQuestManager::refreshDailyQuest(*me);
            const std::vector<Type> after = kinds(*me);
            // An ASSERT, because the lines below index slots 0 to 3.
            ASSERT_EQ(after.size(), 4u);
            EXPECT_EQ(me->dailyQuestDayOfYear, c.now.dayOfYear());
            EXPECT_EQ(me->isReceivedDailyQuestClearReward, !c.isNewDay);
            // GoldGain stands at its goal of 2000 and is not claimed, so it keeps slot and value
            // even on a new day. Replacing it would take an earned reward from the player.
            EXPECT_EQ(after[1], Type::GoldGain);
            EXPECT_EQ(DailyQuestManager::getDailyQuestData(me.get(), Type::GoldGain)->value, 2000.0);
            if (!c.isNewDay) {
                EXPECT_EQ(after, before);
                continue;
            }
            // The three others are kinds the list did not hold, none twice, all open.
            const std::set<Type> distinct(after.begin(), after.end());
            EXPECT_EQ(distinct.size(), 4u);
            // Four of the nine kinds are held, which leaves at most five for these three slots. A
            // kind replaced in this refresh may not come back in it, not even in another slot.
            for (const int slot : {0, 2, 3}) {
                EXPECT_EQ(std::count(before.begin(), before.end(), after[slot]), 0) << static_cast<int>(after[slot]);
                EXPECT_EQ((*me->dailyQuestDataList)[slot]->value, 0.0);
                EXPECT_FALSE((*me->dailyQuestDataList)[slot]->isClear);
            }
        }
    }
}

// Filling up to four slots does not wait for a new day. On the stored day the one held quest stays
// in slot 0 and three more are drawn behind it, and a null list is made anew with four.
TEST_F(DailyQuestTest, MissingSlotsAreFilledOnAnyDayAndADamagedListEndsTheDraw) {
    me->dailyQuestDayOfYear = kDay.dayOfYear();
    give(*me, {{Type::UseFever, 1, false}});
    DailyQuestManager::refreshDailyQuest(*me);
    EXPECT_EQ(kinds(*me).size(), 4u);
    EXPECT_EQ(kinds(*me)[0], Type::UseFever);
    me->dailyQuestDataList.reset();
    DailyQuestManager::refreshDailyQuest(*me);
    EXPECT_EQ(kinds(*me).size(), 4u);

    // Every kind held (a damaged save): the draw finds none and each slot keeps its quest.
    std::vector<std::tuple<Type, double, bool>> all;
    for (int type = 0; type < 9; ++type) all.emplace_back(static_cast<Type>(type), 0.0, false);
    give(*me, all);
    // With yesterday stored, the refresh wants to replace all nine open quests. As the draw gives
    // null, a slot must keep its old quest instead of taking the null, and the list is not cut
    // down to four.
    me->dailyQuestDayOfYear = kDay.dayOfYear() - 1;
    EXPECT_EQ(DailyQuestManager::getRandomDailyQuestData(*me), nullptr);
    DailyQuestManager::refreshDailyQuest(*me);
    EXPECT_EQ(kinds(*me).size(), 9u);
    EXPECT_EQ(kinds(*me)[0], Type::HuntMonster);
}

// Main quest index and job decide which kinds can be drawn: HuntMiniBoss from index 51, HuntBoss
// from 75, and MultipleKill for an archer at job index 3 but not at 2. The cases stand on both
// sides of each limit.
TEST_F(DailyQuestTest, TheDrawLeavesOutKindsTheCharacterCannotDoYet) {
    struct Case {
        const char* what;
        CharacterManagerTypes::CharacterType job;
        int jobIndex;
        int questIndex;
        // Kinds that may not turn up in any draw, followed by those that must turn up at least
        // once. A kind in neither set is not checked.
        std::set<Type> never;
        std::set<Type> drawn;
    };
    using Job = CharacterManagerTypes::CharacterType;
    const Case cases[] = {
        {"main quest 50", Job::Warrior, 1, 50, {Type::HuntMiniBoss, Type::HuntBoss}, {Type::MultipleKill}},
        {"main quest 51", Job::Warrior, 1, 51, {Type::HuntBoss}, {Type::HuntMiniBoss}},
        {"main quest 74", Job::Warrior, 1, 74, {Type::HuntBoss}, {Type::HuntMiniBoss}},
        {"main quest 75", Job::Warrior, 1, 75, {}, {Type::HuntBoss, Type::HuntMiniBoss}},
        {"an archer at job 2", Job::Archer, 2, 75, {Type::MultipleKill}, {Type::HuntBoss}},
        {"an archer at job 3", Job::Archer, 3, 75, {}, {Type::MultipleKill}},
        {"a wizard at job 1", Job::Wizard, 1, 75, {}, {Type::MultipleKill}},
    };
    engine::Random::setSeed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeEmptyOwn(*me, c.job);
        me->jobIndex = c.jobIndex;
        QuestManager::getCurrentQuestData(*me)->currentQuestIndex = c.questIndex;
        // Held kinds are left out of the draw, so the list is emptied to let the counts show the
        // job and main quest rules alone.
        me->dailyQuestDataList = DataManager::CharacterData::newList<DataManager::DailyQuestData>();
        std::map<Type, int> counts;
        // The draw must return a quest without adding it to the list; otherwise the kinds would
        // run out after a few calls and a null would be read here. Nine kinds drawn evenly come
        // about 100 times each in 900, so a count of zero shows a kind that is left out.
        for (int draw = 0; draw < 900; ++draw) ++counts[DailyQuestManager::getRandomDailyQuestData(*me)->questType];
        for (const Type type : c.never) EXPECT_EQ(counts[type], 0) << static_cast<int>(type);
        for (const Type type : c.drawn) EXPECT_GT(counts[type], 0) << static_cast<int>(type);
    }
}

// Gold is one kill's gold times 180 times the factor. At level 1 that is 3 x 180 = 540, and 540 x
// 5.5 = 2970 for HuntBoss. Level 120 lies in the third started 50, so a kill gives 9, which makes
// 1620 and 8910.
TEST_F(DailyQuestTest, AClaimPaysItsLevelsExperienceAndGoldOnce) {
    struct Case {
        Type type;
        std::int64_t level;
        double gold;
    };
    // A kill's gold without spread: 3 per started 50 levels.
    const Case cases[] = {{Type::HuntMonster, 1, 540}, {Type::HuntBoss, 1, 2970}, {Type::HuntMonster, 120, 1620}, {Type::HuntBoss, 120, 8910}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at level " + std::to_string(c.level));
        makeEmptyOwn(*me, CharacterManagerTypes::CharacterType::Warrior);
        me->characterLevel = c.level;
        const double factor = DailyQuestManager::getDailyQuestDifficulty(c.type);
        const double exp = DailyQuestManager::getExpReward(*me, c.type);
        // Experience is worth thirty kills of a MuscleMushroom at the character's level, times the
        // same factor.
        EXPECT_DOUBLE_EQ(exp, factor * 30 * MonsterManager::getMonsterExp(MonsterManagerTypes::MonsterType::MuscleMushroom, c.level, 0.0, false, false));
        EXPECT_GT(exp, 0.0);
        EXPECT_DOUBLE_EQ(DailyQuestManager::getGoldReward(*me, c.type), c.gold);

        // Progress is put exactly at the goal, the least that can be claimed.
        give(*me, {{c.type, DailyQuestManager::getDailyQuestGoalValue(c.type), false}});
        const double goldBefore = gold(*me);
        const double expBefore = me->exp;
        saves->saves.clear();
        DailyQuestManager::completeQuest(*me, c.type);
        EXPECT_TRUE(DailyQuestManager::getDailyQuestData(me.get(), c.type)->isClear);
        EXPECT_DOUBLE_EQ(gold(*me) - goldBefore, c.gold);
        // The experience may lift the character over a level and leave exp lower than before, so a
        // higher level is accepted as proof as well.
        EXPECT_TRUE(me->characterLevel > c.level || me->exp > expBefore);
        EXPECT_FALSE(saves->saves.empty());
        // A claim asks for a save but does not force one.
        EXPECT_EQ(saves->forcedSaves(), 0);
        // A second claim pays nothing.
        const double goldAfter = gold(*me);
        DailyQuestManager::completeQuest(*me, c.type);
        EXPECT_EQ(gold(*me), goldAfter);
    }
    // An open quest or a kind not held cannot be claimed.
    give(*me, {{Type::GoldGain, 1999, false}});
    // The progress of 1999 is one short of the goal of 2000, and UseFever is not in the list, so
    // neither call below may change the gold.
    const double held = gold(*me);
    DailyQuestManager::completeQuest(*me, Type::GoldGain);
    DailyQuestManager::completeQuest(*me, Type::UseFever);
    EXPECT_EQ(gold(*me), held);
    EXPECT_FALSE(DailyQuestManager::getDailyQuestData(me.get(), Type::GoldGain)->isClear);
    EXPECT_FALSE(DailyQuestManager::isCanComplete(me.get(), Type::UseFever));
}

// The chest asks for a list with at least one quest, all of them claimed, room in the inventory
// and a flag not yet set. An empty list holds no unclaimed quest, so a plain loop over it would
// find nothing to refuse; it has to be turned down separately.
TEST_F(DailyQuestTest, TheAllClearChestNeedsEveryQuestClaimedAndComesOnceADay) {
    const auto chests = [this] { return InventoryManager::getConsumableItemCount(*me, Consumable::MaterialChest); };
    // No list yet, or an empty one: nothing.
    me->dailyQuestDataList.reset();
    EXPECT_FALSE(DailyQuestManager::tryObtainAllClearReward(*me));
    give(*me, {});
    EXPECT_FALSE(DailyQuestManager::tryObtainAllClearReward(*me));
    // PetTryCatch has reached its goal of 3 but is not claimed, and that alone holds the chest
    // back.
    give(*me, {{Type::HuntMonster, 100, true}, {Type::GoldGain, 2000, true}, {Type::UseFever, 2, true}, {Type::PetTryCatch, 3, false}});
    EXPECT_FALSE(DailyQuestManager::tryObtainAllClearReward(*me));
    EXPECT_EQ(chests(), 0);

    (*me->dailyQuestDataList)[3]->isClear = true;
    // A full inventory refuses and leaves the flag unset.
    fillTo(*me, me->inventorySlotCount);
    dialog->keys.clear();
    EXPECT_FALSE(DailyQuestManager::tryObtainAllClearReward(*me));
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"INVENTORY_FULL_DESCRIPTION"});
    // A flag set by a refused try would cost the player the chest for the day, even after making
    // room.
    EXPECT_FALSE(me->isReceivedDailyQuestClearReward);
    EXPECT_EQ(chests(), 0);

    // One entry less in the full inventory makes the room the chest needs.
    me->etcInventoryData->pop_back();
    dialog->close(true);
    dialog->keys.clear();
    EXPECT_TRUE(DailyQuestManager::tryObtainAllClearReward(*me));
    EXPECT_EQ(chests(), 1);
    EXPECT_TRUE(me->isReceivedDailyQuestClearReward);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"RECEIVED_MATERIAL_CHEST_BY_DAILY_QUEST"});
    EXPECT_FALSE(DailyQuestManager::tryObtainAllClearReward(*me));
    EXPECT_EQ(chests(), 1);
}

// onFrame() leaves the quests alone until the server time is known. Then it refreshes on a new day
// and has the window redraw.
TEST_F(DailyQuestTest, TheFrameHookRefreshesTheCurrentCharacterOnceTheServerClockIsKnown) {
    auto& manager = scene().createObject("Daily").addComponent<DailyQuestManager>();
    auto& window = scene().createObject("DailyQuestWindow").addComponent<UIWindowDailyQuest>();
    DataManager::isLoadedData = true;
    window.open(true);
    frames(1);
    // Set after the window was opened, because opening refreshes the character too and would
    // overwrite the old day and fill the list.
    me->dailyQuestDayOfYear = kDay.dayOfYear() - 1;
    give(*me, {{Type::HuntMonster, 3, false}});

    // Without the network time no day change is seen.
    manager.onFrame();
    // The day is old and three slots are missing, yet the list stays at one quest: without a known
    // time even the filling waits.
    EXPECT_EQ(kinds(*me).size(), 1u);

    // Noon on the server clock is 03:00 UTC, nine hours earlier, so the known time agrees with
    // kDay.
    Velor::Utils::ServerTimeManager::setKnownTime(kDay.addHours(-9).withKind(engine::DateTimeKind::Utc));
    ASSERT_TRUE(ServerManager::isCanUseServerTime());
    // The log starts here, after the window was opened, so that calls made while opening are not
    // counted.
    test::StandInCallLogFixture log;
    manager.onFrame();
    EXPECT_EQ(me->dailyQuestDayOfYear, kDay.dayOfYear());
    EXPECT_EQ(kinds(*me).size(), 4u);
    EXPECT_NE(kinds(*me)[0], Type::HuntMonster);
    EXPECT_EQ(log.calls(), std::vector<std::string>{"UIWindowDailyQuest::refreshUI()"});
    // The same day: nothing more.
    manager.onFrame();
    // The stored day now equals the current one, so this frame does not redraw the window again.
    EXPECT_EQ(log.calls().size(), 1u);
    // The flag is static and outlives the scene, so it is put back for the tests that follow.
    DataManager::isLoadedData = false;
}

// open() does the refresh itself: starting from a null list, the four quests and the stored day
// are there right after the call, with no frame run in between.
TEST_F(DailyQuestTest, OpeningTheWindowRefreshesTheCurrentCharacter) {
    auto& window = scene().createObject("DailyQuestWindow").addComponent<UIWindowDailyQuest>();
    me->dailyQuestDataList.reset();
    window.open(true);
    ASSERT_NE(me->dailyQuestDataList, nullptr);
    EXPECT_EQ(me->dailyQuestDataList->size(), 4u);
    EXPECT_EQ(me->dailyQuestDayOfYear, kDay.dayOfYear());
}

}  // namespace
