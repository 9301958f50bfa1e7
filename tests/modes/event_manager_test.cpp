/*
 * Checks EventManager's timed events and its lunar soup feature against a faked server record and
 * a settable clock. A test stores a JSON record, moves the clock, then asks EventManager's static
 * methods and compares their answers, the account's counters, the posts, dialogs and saves. The
 * window tests come first, the drop tests reuse their fixture, and the craft and opening tests
 * stand on an inventory fixture with a player character. EventManager reads the stored record and
 * the clock at each question, so both must be set before asking, and some questions change the
 * record.
 */
#include "modes/event_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "support/game_information_clock.h"
#include "support/headless_fixture.h"
#include "support/inventory_fixture.h"
#include "support/recording_saves.h"
#include "ui/windows/ui_window_lunar_event.h"

namespace {

using Event = EventManager::EventType;
using Etc = InventoryManager::InventoryEtcItemType;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Resource = GameResourcesManagerTypes::GameResourceType;
using engine::DateTime;

const DateTime kStart(2026, 6, 1, 9, 0, 0);
const DateTime kEnd(2026, 6, 3, 9, 0, 0);
// The same two moments as kStart and kEnd in the record's text form. Tests set the clock from the
// DateTimes and store this text, so the three must be changed together.
constexpr const char* kWindow = "2026/06/01 09:00:00-2026/06/03 09:00:00";

// The prefix is spliced into the record's keys: "exp" gives is_exp_event_on, exp_event_date and
// exp_event_multiply.
struct EventKeys {
    Event type;
    const char* prefix;
};
// The order matters, as tests take the first three by index as the events with a multiplier and
// kEvents[3] as the lunar event.
constexpr EventKeys kEvents[] = {{Event::ExpEvent, "exp"}, {Event::GoldEvent, "gold"}, {Event::DropEvent, "drop"}, {Event::LunarEvent, "lunar"}};

// A record with only that event, its switch, multiplier (none for the lunar event) and window.
std::string recordOf(const EventKeys& event, bool on, const std::string& window, double multiply = 2.0) {
    // The object stays open here so that the multiplier can still be added; the closing brace
    // comes with the return.
    std::string json = std::string("{\"is_") + event.prefix + "_event_on\":" + (on ? "true" : "false") + ",\"" + event.prefix + "_event_date\":\"" +
                       window + "\"";
    // std::to_string writes six decimals, so 2.0 is stored as 2.000000.
    if (event.type != Event::LunarEvent) json += ",\"" + std::string(event.prefix) + "_event_multiply\":" + std::to_string(multiply);
    return json + "}";
}

// GoogleTest builds a new fixture, and so a new clock, for every test. Nothing is stored here: a
// test that needs a record stores its own.
class EventWindowTest : public test::HeadlessTest {
protected:
    test::GameInformationClock clock;
};

TEST_F(EventWindowTest, NoGameInformationLeavesEveryEventOffAtOne) {
    // The time lies inside the window the other tests use, so the answers here come from the
    // absent record and not from the hour. None and Length are asked too and must answer like a
    // stopped event.
    clock.setNow(kStart.addHours(1));
    for (const Event event : {Event::ExpEvent, Event::GoldEvent, Event::DropEvent, Event::LunarEvent, Event::None, Event::Length}) {
        EXPECT_FALSE(EventManager::isEventOn(event)) << static_cast<int>(event);
        EXPECT_EQ(EventManager::getEventMultiply(event), 1.0) << static_cast<int>(event);
    }
    EXPECT_TRUE(EventManager::getRunningEventTexts().empty());
}

TEST_F(EventWindowTest, AnEventRunsStrictlyInsideItsWindowWithItsSwitchSet) {
    struct Case {
        const char* what;
        bool on;
        DateTime now;
        bool runs;
    };
    // Both ends are exclusive, so the cases sit on each end and one tick inside it. The last case
    // has a good time and only the switch against it.
    const Case cases[] = {
        {"at the start", true, kStart, false},
        {"one tick after the start", true, kStart.addTicks(1), true},
        {"one tick before the end", true, kEnd.addTicks(-1), true},
        {"at the end", true, kEnd, false},
        {"a day after the end", true, kEnd.addDays(1), false},
        {"inside with the switch off", false, kStart.addHours(1), false},
    };
    for (const EventKeys& event : kEvents)
        for (const Case& c : cases) {
            // Stored anew for each case because the switch differs between cases, and because
            // asking about the lunar event at or after its end clears the switch in the record.
            test::GameInformationClock::store(recordOf(event, c.on, kWindow));
            clock.setNow(c.now);
            EXPECT_EQ(EventManager::isEventOn(event.type), c.runs) << event.prefix << " " << c.what;
            // 2.0 is recordOf's default multiplier. The lunar event has none and answers 1 even
            // while it runs, and a stopped event answers 1 whatever its record says.
            const double multiply = event.type == Event::LunarEvent || !c.runs ? 1.0 : 2.0;
            EXPECT_EQ(EventManager::getEventMultiply(event.type), multiply) << event.prefix << " " << c.what;
        }
}

TEST_F(EventWindowTest, AWindowWithoutItsDashOrEmptyIsClosed) {
    for (const EventKeys& event : kEvents)
        for (const char* window : {"", "2026/06/01 09:00:00"}) {
            // Whatever reading such a window logs is caught and dropped; this test makes no claim
            // about it.
            testing::internal::CaptureStderr();
            test::GameInformationClock::store(recordOf(event, true, window));
            testing::internal::GetCapturedStderr();
            // One time just after the only date given, one long before and one long after, so that
            // a window with no end cannot pass as open on either side.
            for (const DateTime now : {kStart.addHours(1), DateTime(1980, 1, 1), DateTime(2030, 1, 1)}) {
                clock.setNow(now);
                EXPECT_FALSE(EventManager::isEventOn(event.type)) << event.prefix << " '" << window << "'";
                EXPECT_EQ(EventManager::getEventMultiply(event.type), 1.0) << event.prefix << " '" << window << "'";
            }
        }
}

TEST_F(EventWindowTest, AMultiplierNotAboveZeroTurnsItsEventOffWithOneLogLine) {
    clock.setNow(kStart.addHours(1));
    for (const EventKeys& event : {kEvents[0], kEvents[1], kEvents[2]})
        for (const double bad : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
            // The reference is to the record EventManager reads, so a field written through it
            // counts at the next question.
            auto& record = test::GameInformationClock::store(recordOf(event, true, kWindow));
            // A negative multiplier never passes the reader; the one in use is set here as a later
            // copy might leave it.
            (event.type == Event::ExpEvent ? record.expEventMultiply : event.type == Event::GoldEvent ? record.goldEventMultiply : record.dropEventMultiply) = bad;
            testing::internal::CaptureStderr();
            // Six questions in all, by both methods, must leave a single line. Each of the twelve
            // pairs of event and value expects a line of its own, so the memory of having logged
            // cannot last for the whole run.
            for (int ask = 0; ask < 3; ++ask) {
                EXPECT_FALSE(EventManager::isEventOn(event.type)) << event.prefix << " " << bad;
                EXPECT_EQ(EventManager::getEventMultiply(event.type), 1.0) << event.prefix << " " << bad;
            }
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_NE(log.find(std::string(event.prefix) + "_event_multiply"), std::string::npos) << log;
        }
    // A record with 0 reads (only a negative value is refused) and keeps the event off.
    test::GameInformationClock::store(recordOf(kEvents[0], true, kWindow, 0.0));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(EventManager::isEventOn(Event::ExpEvent));
    testing::internal::GetCapturedStderr();
}

TEST_F(EventWindowTest, TheLunarSwitchSurvivesAQuestionBeforeTheStartAndIsClearedAfterTheEnd) {
    const EventKeys lunar = kEvents[3];
    // Kept as a reference so the switch itself can be looked at, apart from what isEventOn
    // answers.
    auto& record = test::GameInformationClock::store(recordOf(lunar, true, kWindow));
    clock.setNow(kStart.addHours(-3));
    EXPECT_FALSE(EventManager::isEventOn(Event::LunarEvent));
    // The start itself is still outside the window, but only the end may clear the switch;
    // clearing it at any closed moment would lose the event for good.
    clock.setNow(kStart);
    EXPECT_FALSE(EventManager::isEventOn(Event::LunarEvent));
    EXPECT_TRUE(record.is_lunar_event_on);
    clock.setNow(kStart.addTicks(1));
    EXPECT_TRUE(EventManager::isEventOn(Event::LunarEvent)) << "the event a player asked about before its start runs once it starts";

    clock.setNow(kEnd);
    // This question does the clearing, so the check of the switch has to follow it.
    EXPECT_FALSE(EventManager::isEventOn(Event::LunarEvent));
    EXPECT_FALSE(record.is_lunar_event_on);
    // The time is inside the window again, so the refusal can only come from the cleared switch.
    clock.setNow(kStart.addHours(1));
    EXPECT_FALSE(EventManager::isEventOn(Event::LunarEvent)) << "cleared until the record is read again";
    test::GameInformationClock::store(recordOf(lunar, true, kWindow));
    EXPECT_TRUE(EventManager::isEventOn(Event::LunarEvent));
}

// Lunar drops: the lunar event on around the clock, a receiver holding nothing.
class LunarDropTest : public EventWindowTest {
protected:
    void SetUp() override {
        EventWindowTest::SetUp();
        // dropLunarItem and getLunarItemDropChance give nothing while the lunar event is off, so
        // the record and the time must be in place before a test rolls.
        test::GameInformationClock::store(recordOf(kEvents[3], true, kWindow));
        clock.setNow(kStart.addHours(1));
        receiver.isMine = true;
        receiver.etcInventoryData->clear();
    }
    // Rolls that answer `rolls` in order, then the last one.
    static RandomRange scripted(std::vector<int> rolls) {
        // The position lives behind a shared pointer, so copies of the returned function carry on
        // from the same place, and the lambda can advance it without being mutable. scripted({5,
        // 7}) answers 5, 7, 7 and so on. The list needs at least one roll, as size() - 1 wraps
        // round on an empty one.
        auto at = std::make_shared<std::size_t>(0);
        return [rolls, at](int min, int max) {
            // Pins the range asked for: with ten million steps, one percent is 100000 of them,
            // which the chance test below relies on.
            EXPECT_EQ(min, 0);
            EXPECT_EQ(max, 10000000);
            const int roll = rolls[std::min(*at, rolls.size() - 1)];
            ++*at;
            return roll;
        };
    }
    // Besides collecting the types in order, checks that each drop is a single piece for the Etc
    // slot.
    static std::vector<Etc> typesOf(const std::vector<std::shared_ptr<DropItemManagerTypes::DropItemDataType>>& kinds) {
        std::vector<Etc> types;
        for (const auto& kind : kinds) {
            EXPECT_EQ(kind->inventorySlotType, InventoryManagerTypes::InventorySlotType::Etc);
            EXPECT_EQ(kind->resourcesValue, 1.0);
            types.push_back(kind->etcType);
        }
        return types;
    }
    DataManager::CharacterData receiver;
};

TEST_F(LunarDropTest, EachIngredientDropsBelowItsChanceOfTheKillsColumnAndNotAtIt) {
    struct Row {
        Etc type;
        double normal, miniBoss, boss;
    };
    // Chances in percent, one row per ingredient in the order they are rolled.
    const Row rows[] = {{Etc::DDuck, 0.8, 60, 100}, {Etc::Beef, 0.08, 50, 100},          {Etc::Egg, 0.266, 40, 100},
                        {Etc::SpringOnion, 0.266, 40, 100}, {Etc::SeaweedFlake, 0.8, 100, 100}, {Etc::Water, 0.16, 24, 100}};
    struct Column {
        const char* what;
        bool isMiniBoss, isBoss;
    };
    const Column columns[] = {{"normal", false, false}, {"mini-boss", true, false}, {"boss", false, true}, {"mini-boss and boss", true, true}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The script puts the roll under test at place i, so with another order the checks below
        // would look at the wrong ingredient; hence an assert.
        ASSERT_EQ(EventManager::lunarEventRequireData[i].type, rows[i].type) << "the rolls go in the ingredients' order";
        for (const Column& column : columns) {
            // A kill flagged as both counts as a mini-boss: the first row then expects 60 and not
            // 100.
            const double chance = column.isMiniBoss ? rows[i].miniBoss : column.isBoss ? rows[i].boss : rows[i].normal;
            EXPECT_EQ(EventManager::getLunarItemDropChance(rows[i].type, column.isMiniBoss, column.isBoss), chance) << i << column.what;
            // The roll at which the drop stops: 0.8 percent gives 80000, so 79999 drops and 80000
            // does not. Rounding is needed because a product such as 0.266 * 100000 may fall just
            // under 26600 in floating point, and a plain cast would cut it to 26599.
            const int at = static_cast<int>(std::llround(chance * 100000.0));
            for (const int roll : {at - 1, at}) {
                if (roll >= 10000000) continue;  // a roll never reaches 100 %
                // The other five get the highest roll, which still drops them where their chance
                // is 100 percent. That is why the result is searched for one type and not compared
                // as a whole list.
                std::vector<int> rolls(6, 9999999);
                rolls[i] = roll;
                const auto types = typesOf(EventManager::dropLunarItem(receiver, column.isMiniBoss, column.isBoss, scripted(rolls)));
                const bool dropped = std::find(types.begin(), types.end(), rows[i].type) != types.end();
                EXPECT_EQ(dropped, roll < at) << record::enumName(rows[i].type) << " " << column.what << " roll " << roll;
            }
        }
    }
    // Something that is no ingredient has no chance even from a boss, where every ingredient has
    // 100.
    EXPECT_EQ(EventManager::getLunarItemDropChance(Etc::Jewelry, false, true), 0.0);
}

TEST_F(LunarDropTest, AFullSoupsAmountOfAnIngredientStopsOnlyItsDrops) {
    const std::vector<Etc> all = {Etc::DDuck, Etc::Beef, Etc::Egg, Etc::SpringOnion, Etc::SeaweedFlake, Etc::Water};
    // Every roll is 0, below even the smallest threshold of 8000 for 0.08 percent, so only the
    // amount held can stop a drop.
    EXPECT_EQ(typesOf(EventManager::dropLunarItem(receiver, false, false, scripted({0}))), all);
    // Nine held is one short of the stopping amount, so the drops go on; at ten only this
    // ingredient leaves the list.
    receiver.etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::DDuck, 9));
    EXPECT_EQ(typesOf(EventManager::dropLunarItem(receiver, false, false, scripted({0}))), all);
    receiver.etcInventoryData->front()->count = 10;
    EXPECT_EQ(typesOf(EventManager::dropLunarItem(receiver, false, false, scripted({0}))),
              (std::vector<Etc>{Etc::Beef, Etc::Egg, Etc::SpringOnion, Etc::SeaweedFlake, Etc::Water}));
}

TEST_F(LunarDropTest, NothingDropsWhileTheLunarEventIsOff) {
    clock.setNow(kEnd.addHours(1));
    // Both boss flags and rolls of 0 would drop all six in a running event, so an empty result
    // shows that the event check decides.
    EXPECT_TRUE(EventManager::dropLunarItem(receiver, true, true, scripted({0})).empty());
    for (const auto& ingredient : EventManager::lunarEventRequireData)
        EXPECT_EQ(EventManager::getLunarItemDropChance(ingredient.type, false, true), 0.0);
}

// Crafting and opening soups: texts and balance loaded, the player's warrior "Velor" current, saves
// recorded, the lunar event allowing 10 soups, the server clock on 2026-06-01.
class LunarCraftTest : public test::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        characters = &scene().createObject("Characters").addComponent<CharacterManager>();
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        // The limit goes in right after the opening brace, and its trailing comma joins it to the
        // first key that recordOf wrote.
        record = &test::GameInformationClock::store(recordOf(kEvents[3], true, kWindow).insert(1, "\"lunar_event_reward_max_count\":10,"));
        clock.setNow(kStart.addHours(1));
        // The game data is static, so the mailbox is emptied for posts() to count from zero.
        DataManager::currentGameData->totalPostBoxDataList->clear();
    }
    static int held(const DataManager::CharacterData& who, Etc type) { return InventoryManager::getEtcItemCount(who, type); }
    // Ingredients for n soups.
    void giveSets(int n) {
        // Adds new stacks and leaves those already held alone, so a second call adds to the
        // amount.
        for (const auto& ingredient : EventManager::lunarEventRequireData)
            me->etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(ingredient.type, ingredient.amount * n));
    }
    // Counts come in the ingredients' order, so two snapshots can be compared directly.
    std::vector<std::int64_t> ingredientCounts() const {
        std::vector<std::int64_t> counts;
        for (const auto& ingredient : EventManager::lunarEventRequireData) counts.push_back(held(*me, ingredient.type));
        return counts;
    }
    static DataManager::GameData& account() { return *DataManager::currentGameData; }
    static std::size_t posts() { return account().totalPostBoxDataList->size(); }

    test::GameInformationClock clock;
    // Points at the stored record, so a test can change the limit without storing again. A later
    // store or reset should be taken as the end of its use.
    ServerManager::GameInformationData* record = nullptr;
    CharacterManager* characters = nullptr;
    test::RecordingSaves* saves = nullptr;
};

TEST_F(LunarCraftTest, ARefusedCraftShowsItsDialogAndConsumesAndCountsNothing) {
    // The account's counters before the craft, the sets given, the ingredient to take one piece
    // from, and the dialog expected.
    struct Case {
        const char* what;
        std::int64_t limit, total, daily, lastDay;
        int sets;
        Etc shortOf;
        const char* dialog;
    };
    // Set as the last craft day so that the daily reset stays out of the way; otherwise the case
    // with no craft left would be refilled to five.
    const int today = ServerManager::now().dayOfYear();
    // The first three cases hold enough for two soups, so their refusal comes from the counters. A
    // total equal to the limit already refuses, as 10 of 10 does, and so does a limit of -1 with
    // nothing crafted.
    const Case cases[] = {
        {"the account limit reached", 10, 10, 5, today, 2, Etc::None, "CANNOT_CREATE_LUNAR_EVENT"},
        {"a negative limit", -1, 0, 5, today, 2, Etc::None, "CANNOT_CREATE_LUNAR_EVENT"},
        {"no craft left today", 10, 3, 0, today, 2, Etc::None, "CANNOT_CREATE_LUNAR_EVENT_DAILY"},
        {"one water short", 10, 0, 5, today, 1, Etc::Water, "NOT_ENOUGH_LUNAR_MATERIAL"},
        {"one rice cake short", 10, 0, 5, today, 1, Etc::DDuck, "NOT_ENOUGH_LUNAR_MATERIAL"},
    };
    for (const Case& c : cases) {
        me->etcInventoryData->clear();
        giveSets(c.sets);
        if (c.shortOf != Etc::None) InventoryManager::consumeEtcItem(*me, c.shortOf, 1, false);
        record->lunar_event_reward_max_count = c.limit;
        account().totalLunarRewardCreateCount = c.total;
        account().dailyLunarRewardCreateRewardCount = c.daily;
        account().lunarRewardLastCreateDayOfYear = c.lastDay;
        // Taken after the shortage is made, and the recorded dialogs and saves are cleared next,
        // so that only the craft's own effects are judged.
        const auto before = ingredientCounts();
        dialog->keys.clear();
        saves->saves.clear();
        EXPECT_FALSE(EventManager::createLunarItem(*me)) << c.what;
        EXPECT_EQ(dialog->keys, std::vector<std::string>{c.dialog}) << c.what;
        dialog->close(true);
        EXPECT_EQ(ingredientCounts(), before) << c.what;
        EXPECT_EQ(account().totalLunarRewardCreateCount, c.total) << c.what;
        EXPECT_EQ(account().dailyLunarRewardCreateRewardCount, c.daily) << c.what;
        EXPECT_EQ(posts(), 0u) << c.what;
        EXPECT_TRUE(saves->saves.empty()) << c.what;
    }
    // Without the operator's record no craft is allowed.
    ServerManager::currentServerData.gameInformation.reset();
    dialog->keys.clear();
    // The last case left the player one ingredient short, so this dialog also shows that the limit
    // is checked before the ingredients.
    EXPECT_FALSE(EventManager::createLunarItem(*me));
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CANNOT_CREATE_LUNAR_EVENT"});
}

TEST_F(LunarCraftTest, ACraftConsumesOneSetCountsItAndPostsOneSoup) {
    // Two sets, so that exactly one left over proves a single set was taken; the jewelry is no
    // ingredient and must stay at four.
    giveSets(2);
    me->etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::Jewelry, 4));
    account().totalLunarRewardCreateCount = 2;
    hud->dotRefreshes.clear();
    ASSERT_TRUE(EventManager::createLunarItem(*me));
    std::vector<std::int64_t> oneSet;
    for (const auto& ingredient : EventManager::lunarEventRequireData) oneSet.push_back(ingredient.amount);
    EXPECT_EQ(ingredientCounts(), oneSet);
    EXPECT_EQ(held(*me, Etc::Jewelry), 4);
    EXPECT_EQ(account().totalLunarRewardCreateCount, 3);
    EXPECT_EQ(account().dailyLunarRewardCreateRewardCount, 4) << "the day's reset gave five, the craft took one";
    ASSERT_EQ(posts(), 1u);
    const auto& post = *account().totalPostBoxDataList->front();
    EXPECT_EQ(post.title, I18NManager::Get("LUNAR_REWARD_POST_TITLE"));
    EXPECT_EQ(post.description, I18NManager::Get("LUNAR_REWARD_POST_DESCRIPTION"));
    ASSERT_NE(post.rewardData, nullptr);
    EXPECT_EQ(post.rewardData->consumableType, Consumable::DDuckguk2019);
    EXPECT_EQ(post.rewardData->itemValue(), 1.0);
    EXPECT_FALSE(hud->dotRefreshes.empty()) << "the mailbox's dot is redrawn";
    EXPECT_EQ(saves->saves, std::vector<bool>{true}) << "one forced save, the ingredients consumed without their own";
    EXPECT_TRUE(dialog->keys.empty());
}

TEST_F(LunarCraftTest, FiveCraftsAServerDayAndTheResetComparesTheDayOfYearOnly) {
    // Twenty sets outlast the ten crafts that succeed here, so no refusal below comes from missing
    // ingredients.
    giveSets(20);
    for (int craft = 0; craft < 5; ++craft) EXPECT_TRUE(EventManager::createLunarItem(*me)) << craft;
    EXPECT_FALSE(EventManager::createLunarItem(*me));
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CANNOT_CREATE_LUNAR_EVENT_DAILY"});
    dialog->close(true);
    // The server day ends at midnight of the server clock.
    clock.setNow(DateTime(2026, 6, 1, 23, 59, 59));
    EXPECT_FALSE(EventManager::createLunarItem(*me));
    dialog->close(true);
    // One second later than the last refusal the day of year moves from 152 to 153, which brings
    // five new crafts and takes the total to the limit of 10.
    clock.setNow(DateTime(2026, 6, 2, 0, 0, 0));
    for (int craft = 0; craft < 5; ++craft) EXPECT_TRUE(EventManager::createLunarItem(*me)) << "next day " << craft;
    EXPECT_EQ(posts(), 10u);
    EXPECT_EQ(account().totalLunarRewardCreateCount, 10);

    // The same day of year a year later does not reset; the limit is raised so only the day counts.
    record->lunar_event_reward_max_count = 100;
    // Neither 2026 nor 2027 is a leap year, so 2 June is day 153 in both and the used-up count of
    // 0 stands, also after an explicit refresh.
    clock.setNow(DateTime(2027, 6, 2, 12, 0, 0));
    dialog->keys.clear();
    EXPECT_FALSE(EventManager::createLunarItem(*me));
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CANNOT_CREATE_LUNAR_EVENT_DAILY"});
    EventManager::refreshLunarEventState();
    EXPECT_EQ(account().dailyLunarRewardCreateRewardCount, 0);
}

TEST_F(LunarCraftTest, TheHudLinesNameTheRunningEventsWithTheirMultipliers) {
    // The gold event has a multiplier and an open window but its switch is off, so it gets no
    // line. Multipliers are written without trailing zeros: 2.5 as x2.5 and 2 as x2.
    test::GameInformationClock::store(std::string("{\"is_exp_event_on\":true,\"exp_event_multiply\":2.5,\"exp_event_date\":\"") + kWindow +
                                      "\",\"is_gold_event_on\":false,\"gold_event_multiply\":3,\"gold_event_date\":\"" + kWindow +
                                      "\",\"is_drop_event_on\":true,\"drop_event_multiply\":2,\"drop_event_date\":\"" + kWindow + "\"}");
    EXPECT_EQ(EventManager::getRunningEventTexts(), (std::vector<std::string>{"EXP x2.5 event on", "Drop rate x2 event on"}));
}

TEST_F(LunarCraftTest, TheOpenLunarWindowResetsTheDayEveryFrameAndItsButtonCraftsForTheCurrentCharacter) {
    auto& window = scene().createObject("Lunar").addComponent<UIWindowLunarEvent>();
    // Day 3 can't be the day of the June clock, so a refresh is sure to see a new day and turn the
    // 0 into 5.
    account().lunarRewardLastCreateDayOfYear = 3;
    account().dailyLunarRewardCreateRewardCount = 0;
    frames(2);
    EXPECT_EQ(account().lunarRewardLastCreateDayOfYear, 3) << "a closed window resets nothing";
    window.open();
    frames(1);
    EXPECT_EQ(account().lunarRewardLastCreateDayOfYear, ServerManager::now().dayOfYear());
    EXPECT_EQ(account().dailyLunarRewardCreateRewardCount, 5);
    // Five crafts are left by now, so the missing ingredients are what refuses the first click;
    // the same click works once a set is held.
    EXPECT_FALSE(window.onClickCreateButton());
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"NOT_ENOUGH_LUNAR_MATERIAL"});
    giveSets(1);
    EXPECT_TRUE(window.onClickCreateButton());
    EXPECT_EQ(posts(), 1u);
}

TEST_F(LunarCraftTest, CraftingAsksNothingOfTheEventsWindow) {
    giveSets(1);
    // Thirty days past the end drops have stopped, but a craft still goes by the record's limit,
    // the day's count and the ingredients alone.
    clock.setNow(kEnd.addDays(30));
    EXPECT_TRUE(EventManager::createLunarItem(*me));
}

TEST_F(LunarCraftTest, TheSoupsRewardsAreTheTwentyFourRowsInOrder) {
    using Item = ItemManagerTypes::ItemData;
    // The order is part of the contract, since a soup's draw is used as an index into this list:
    // moving a row changes what a given seed pays out.
    const std::vector<Item> want = {
        Item(Consumable::Money, 1), Item(Consumable::EquipmentChest_C, 100), Item(Consumable::EquipmentChest_B, 50),
        Item(Consumable::EquipmentChest_A, 10), Item(Consumable::EquipmentChest_S, 1), Item(Consumable::Pizza, 100),
        Item(Consumable::Lemonade, 100), Item(Consumable::WorldMapWarpScroll, 10), Item(Consumable::StarterHPPotion, 100),
        Item(Consumable::StarterMPPotion, 100), Item(Consumable::Megaphone, 10), Item(Consumable::SpecialPetSummonStone, 10),
        Item(Consumable::SpecialBossPetSummonStone, 5), Item(Etc::WeaponReinforcementScroll, 3), Item(Etc::ArmorReinforcementScroll, 3),
        Item(Etc::AccessoryReinforcementScroll, 3), Item(Etc::EquipmentAmplificationStone, 5), Item(Etc::Jewelry, 1),
        Item(Etc::PetScroll, 10), Item(Etc::WeaponPromotionStone, 15), Item(Etc::ArmorPromotionStone, 25),
        Item(Etc::AccessoryPromotionStone, 25), Item(Resource::Diamond, 50), Item(Resource::SkillPoint, 50),
    };
    auto list = EventManager::getTotalLunarEventRewardList();
    // An assert, because the loop indexes both lists by the wanted size.
    ASSERT_EQ(list.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // A row is described by three type fields and an amount, so all four are compared,
        // including the types a row does not use.
        EXPECT_EQ(list[i].consumableType, want[i].consumableType) << i;
        EXPECT_EQ(list[i].etcType, want[i].etcType) << i;
        EXPECT_EQ(list[i].gameResourceType, want[i].gameResourceType) << i;
        EXPECT_EQ(list[i].itemValue(), want[i].itemValue()) << i;
    }
    list.front().setItemValue(1000);
    EXPECT_EQ(EventManager::getTotalLunarEventRewardList().front().itemValue(), 1.0) << "a new list every call";
}

// The reward row a post carries, as an index of the list.
int rewardIndex(const DataManager::PostData& post) {
    const auto list = EventManager::getTotalLunarEventRewardList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (post.rewardData != nullptr && list[i].consumableType == post.rewardData->consumableType && list[i].etcType == post.rewardData->etcType &&
            list[i].gameResourceType == post.rewardData->gameResourceType && list[i].itemValue() == post.rewardData->itemValue())
            return static_cast<int>(i);
    return -1;
}

TEST_F(LunarCraftTest, OpeningSoupsDrawsTheStacksStreamAndForbidsAnOlderCloudLoad) {
    EXPECT_FALSE(EventManager::useLunarItem()) << "no soup held";
    EXPECT_EQ(posts(), 0u);
    EXPECT_TRUE(saves->saves.empty());

    auto soup = std::make_shared<DataManager::ConsumableInventoryData>(Consumable::DDuckguk2019, 2);
    soup->lotteryRandom.seed = 1234;
    me->consumableInventoryData->push_back(soup);
    // A copy, so the two draws expected below are worked out ahead without advancing the soup's
    // own stream. The bound of 24 is the number of reward rows.
    DataManager::RandomData stream = soup->lotteryRandom;
    const int first = static_cast<int>(stream.getRandomValue(0, 24));
    const int second = static_cast<int>(stream.getRandomValue(0, 24));
    // With equal draws the test could not tell a stream that moves on from one that starts over at
    // each opening.
    ASSERT_NE(first, second) << "a seed whose two draws differ";
    // The character's save as it stands before opening.
    DataManager::registerSaveRecords(nrbf::Registry::game());
    // Taken with both soups held and the stream not yet drawn from, which the reload at the end
    // depends on.
    const std::string saved = Util::SerializeToText(me);

    ASSERT_TRUE(EventManager::useLunarItem());
    dialog->close(true);
    ASSERT_TRUE(EventManager::useLunarItem());
    EXPECT_FALSE(EventManager::useLunarItem()) << "the stack is used up";
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::DDuckguk2019), 0);
    ASSERT_EQ(posts(), 2u);
    // Posts are added at the back, so the front one is from the first opening.
    const auto& post = *account().totalPostBoxDataList->front();
    EXPECT_EQ(post.title, I18NManager::Get("LUNAR_EVENT_REWARD_TITLE"));
    EXPECT_EQ(post.description, I18NManager::Get("LUNAR_EVENT_REWARD_DESCRIPTION"));
    EXPECT_EQ(rewardIndex(post), first);
    EXPECT_EQ(rewardIndex(*account().totalPostBoxDataList->back()), second);
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"LUNAR_EVENT_REWARD_USE_DESCRIPTION", "LUNAR_EVENT_REWARD_USE_DESCRIPTION"}));
    EXPECT_FALSE(account().isCanLoadFromCloud);
    EXPECT_EQ(account().canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::OpenedChest);
    // One forced save for each soup opened; the refused third attempt adds none.
    EXPECT_EQ(saves->saves, (std::vector<bool>{true, true}));

    // Reloading the save from before the opening repeats the first reward.
    std::string error;
    const auto reloaded = Util::DeserializeFromText<DataManager::CharacterData>(saved, "not a character", error);
    ASSERT_NE(reloaded, nullptr) << error;
    (*account().characterDataList)[0] = reloaded;
    ASSERT_TRUE(EventManager::useLunarItem());
    ASSERT_EQ(posts(), 3u);
    // The stream is saved with the stack, so going back to an older save cannot draw a different
    // reward.
    EXPECT_EQ(rewardIndex(*account().totalPostBoxDataList->back()), first);
}

}  // namespace
