/*
 * Checks how AIManager turns the time a simulated player was away into kills, rewards and a queue
 * of steps worked off one per frame. The fixture fixes the clock and the integer draws, so the
 * elapsed time and the random choices are known in advance. A hunt credits its rewards at once,
 * while the drops and the closing step wait in MultiTaskingManager's list until runTasks takes
 * them out. The closing step sets the hunt time, runs the callback and removes the player from the
 * begun ones. That list decides whether the next hunt is penalised, so the order of hunts matters.
 * Kill counts also draw from engine::Random, which must be reseeded before a hunt whose count was
 * predicted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/multi_tasking_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "items/drop_item_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_manager.h"
#include "support/ai_grow_fixture.h"
#include "support/stand_in_call_log_fixture.h"
#include "units/unit_stat_data.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Job = CharacterManagerTypes::CharacterType;
using Monster = MonsterManagerTypes::MonsterType;
using Stat = StatManagerTypes::StatType;

// The engine seed both the probe of a hunt's count and the hunt itself start from.
constexpr std::uint32_t kSeed = 7;

// Simulated players on the compiled balance tables with a clock the test sets and the integer
// draws forced: no death, no new pet, every other draw its lowest value.
class AIBackgroundHuntTest : public test::AIGrowTest {
protected:
    // The base comes first because it provides the scene that the two managers are added to.
    void SetUp() override {
        AIGrowTest::SetUp();
        scene().createObject("DropItemManager").addComponent<DropItemManager>();
        scene().createObject("GameResourcesManager").addComponent<GameResourcesManager>();
        // The lambda reads the clock member on each call, so a test that changes the member
        // changes the time at once.
        engine::Time::setUtcSource([this] { return clock; });
        AIManager::setRandomSource([this](int min, int max) {
            // Draws are told apart by their upper bound. This one is the death roll: it gives 0, a
            // death, while deathRolls is above zero, and after that the highest value, which
            // spares the player.
            if (max == 100000000) return deathRolls-- > 0 ? 0 : max - 1;
            if (max == 10000) return max - 1;
            // The upper bound is exclusive, so the forced pick is held within min..max - 1. With
            // pick 0 a draw from 5..9 gives 5.
            return std::clamp(pick, min, max - 1);
        });
        // The list is static and could still hold tasks from an earlier test, which would upset
        // the size checks.
        MultiTaskingManager::totalTaskList().clear();
    }
    // Both sources capture this fixture, so they are replaced before it goes away, and queued
    // tasks are discarded for the same reason. The base is torn down last, mirroring the setup.
    void TearDown() override {
        MultiTaskingManager::totalTaskList().clear();
        AIManager::setRandomSource(nullptr);
        engine::Time::setUtcSource(nullptr);
        AIGrowTest::TearDown();
    }

    engine::DateTime now() const { return engine::DateTime::fromTimePoint(clock); }

    // A level-50 warrior on Field1_3 last hunting `away` seconds ago; unpenalised unless asked.
    DataManager::CharacterData& hunter(const std::string& name, double away, bool penalised = false) {
        auto& record = player(name, Job::Warrior, 50);
        // A negative `away` puts the last hunt into the future.
        record.lastBackgroundHuntTime = now().addSeconds(-away);
        // Being listed here is what spares the next hunt the penalty. A penalised hunter is simply
        // left out.
        if (!penalised) AIManager::m_backgroundChekcedList.push_back(AIManager::getAIPlayerData(name));
        return record;
    }

    // Seconds away that give about `kills` unpenalised kills; the count the hunt makes after
    // engine::Random::setSeed(kSeed) is the one returned in `count`.
    static double secondsFor(const DataManager::CharacterData& record, double kills, int& count) {
        const UnitStatData stats = CharacterManager::getCharacterStat(record);
        // A long probe gives the rate with little rounding. If 1.0e7 seconds make 5,000,000 kills,
        // a kill takes 2 seconds and 2500 kills need 5000.
        constexpr double probe = 1.0e7;
        engine::Random::setSeed(kSeed);
        const int probed = AIManager::getCalculatedHuntMonsterCount(record, probe, stats, false);
        EXPECT_GT(probed, 0);
        const double seconds = probe / probed * kills;
        // Seeded again so that the count starts from the same state as the hunt will. It lies near
        // `kills` without having to match it, which is why the tests assert a range.
        engine::Random::setSeed(kSeed);
        count = AIManager::getCalculatedHuntMonsterCount(record, seconds, stats, false);
        return seconds;
    }

    // Runs the queued tasks, one a frame, until none is left; how many ran.
    static int runTasks() {
        int ran = 0;
        auto& tasks = MultiTaskingManager::totalTaskList();
        // The limit ends the loop should tasks keep queueing new ones for ever.
        while (!tasks.empty() && ran < 10000) {
            // The task is moved out and removed before it runs, because running it can add the
            // next step to the same list.
            auto task = std::move(tasks.front());
            tasks.pop_front();
            if (task) task();
            ++ran;
        }
        return ran;
    }

    static std::int64_t bootyOf(const DataManager::CharacterData& record) {
        std::int64_t total = 0;
        for (const auto& item : *record.etcInventoryData)
            if (item != nullptr && MonsterManager::isMonsterBooty(item->currentEtcType)) total += item->count;
        return total;
    }
    // Soul stones are recognised by the prefix of their enum name, so all kinds are added up.
    static std::int64_t soulStonesOf(const DataManager::CharacterData& record) {
        std::int64_t total = 0;
        for (const auto& item : *record.etcInventoryData)
            if (item != nullptr && std::string(record::enumName(item->currentEtcType)).starts_with("SoulStone_")) total += item->count;
        return total;
    }
    static std::int64_t huntsOf(const DataManager::CharacterData& record) {
        std::int64_t total = 0;
        for (const auto& [kind, entry] : *record.monsterCollectionData)
            if (entry != nullptr) total += entry->huntCount;
        return total;
    }
    // Compares addresses, so it is this very record that must be listed and not one with equal
    // contents.
    static bool isIn(const std::vector<AIManager::CharacterDataRef>& list, const DataManager::CharacterData& record) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &record; });
    }
    static std::size_t queuedSteps(const DataManager::CharacterData& record) {
        // Looks the player up with find, as the index operator would create an entry and spoil the
        // checks that the map is empty.
        const auto found = AIManager::m_backgroundHuntCalculateTotalActionData.find(AIManager::getAIPlayerData(record.characterName));
        return found == AIManager::m_backgroundHuntCalculateTotalActionData.end() ? 0 : found->second.size();
    }

    // Fixed, so the elapsed time is exactly what a test sets and does not grow while it runs.
    std::chrono::system_clock::time_point clock = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 56);
    // How many of the coming death rolls are fatal.
    int deathRolls = 0;
    // The value wanted from all other draws, clamped into their range.
    int pick = 0;
};

TEST_F(AIBackgroundHuntTest, AHuntOfNoKillEndsWithNothingQueuedAndTheTimeKept) {
    struct Case {
        const char* name;
        double away;
        bool penalised;
    };
    // A penalised single kill keeps at most 35 percent of it, rounded down.
    for (const Case& c : {Case{"AwayNoTime", 0.0, false}, Case{"BackFromTheFuture", -60.0, false}, Case{"PenalisedSingleKill", 0.001, true}}) {
        SCOPED_TRACE(c.name);
        auto& record = hunter(c.name, c.away);
        // The helper listed the player as begun; emptying the list makes this hunt a penalised
        // one. A single kill at 35 percent is 0.35, which rounds down to 0.
        if (c.penalised) AIManager::m_backgroundChekcedList.clear();
        const engine::DateTime before = record.lastBackgroundHuntTime;
        const double gold = record.gold;
        bool ended = false;
        AIManager::checkBackgroundHunt(record, [&ended] { ended = true; }, false, true);
        // None of the places that track a running hunt may keep the player, or its next hunt would
        // be taken for a second one.
        EXPECT_FALSE(AIManager::isCalculatingBackgroundHunt(record));
        EXPECT_TRUE(AIManager::m_backgroundHuntCalculateTotalActionData.empty());
        EXPECT_TRUE(AIManager::backgroundHuntCheckingList.empty());
        EXPECT_TRUE(MultiTaskingManager::totalTaskList().empty());
        EXPECT_EQ(record.lastBackgroundHuntTime, before);
        EXPECT_EQ(record.gold, gold);
        EXPECT_EQ(bootyOf(record), 0);
        // The callback belongs to the closing step, which is never queued here.
        EXPECT_FALSE(ended);
        // It stays among the begun ones: its next hunt is unpenalised.
        EXPECT_TRUE(isIn(AIManager::m_backgroundChekcedList, record));
    }
}

TEST_F(AIBackgroundHuntTest, TwoThousandFiveHundredKillsMakeAThousandAttemptsAndBootyKillsTimesAThousand) {
    test::StandInCallLogFixture log;
    // Starts with no time away, because the record's stats are needed first to work out how long
    // 2500 kills take.
    auto& record = hunter("Rook", 0.0);
    int count = 0;
    const double seconds = secondsFor(record, 2500.0, count);
    ASSERT_GE(count, 2000);
    ASSERT_LT(count, 3000);
    record.lastBackgroundHuntTime = now().addSeconds(-seconds);
    const double gold = record.gold;
    const double exp = record.exp;
    const std::int64_t level = record.characterLevel;
    int ended = 0;
    // Puts the generator back to where the predicted count started; without it the hunt could make
    // another number of kills.
    engine::Random::setSeed(kSeed);
    AIManager::checkBackgroundHunt(record, [&ended] { ++ended; }, false, true);

    // Every reward is credited at once; the drops of the first 50 kills and the last step wait.
    EXPECT_EQ(huntsOf(record), 1000);
    // A thousand hunts are booked for some 2500 kills, and each booked one brings 1000 booty. The
    // 200000 soul stones come to 200 per booked hunt on average.
    EXPECT_EQ(bootyOf(record), 1000 * 1000);
    EXPECT_EQ(soulStonesOf(record), 200000);
    EXPECT_GT(record.gold, gold);
    // A level-up can leave less experience than before, so experience is compared only if the
    // level stayed the same.
    EXPECT_TRUE(record.characterLevel > level || (record.characterLevel == level && record.exp > exp));
    // Fifty drop steps and the closing step make 51.
    EXPECT_EQ(queuedSteps(record), 51u);
    EXPECT_TRUE(AIManager::isCalculatingBackgroundHunt(record));
    // Although 51 steps wait, the task list holds a single task: a step puts the next one in when
    // it is done.
    EXPECT_EQ(MultiTaskingManager::totalTaskList().size(), 1u);
    EXPECT_EQ(ended, 0);

    // One step a frame: 50 drop steps, the last step, nothing more.
    EXPECT_EQ(runTasks(), 51);
    EXPECT_EQ(ended, 1);
    // The hunt time moves with the closing step and not when the rewards are credited.
    EXPECT_EQ(record.lastBackgroundHuntTime, now());
    EXPECT_FALSE(AIManager::isCalculatingBackgroundHunt(record));
    EXPECT_FALSE(isIn(AIManager::m_backgroundChekcedList, record));
    int drops = 0;
    int bosses = 0;
    for (const std::string& call : log.calls()) {
        if (!call.starts_with("DropItemManager::getMonsterDropItemTypeList(")) continue;
        ++drops;
        // The log writes a call as text with its arguments, so the last ones can be checked by the
        // ending. Calls whose last two arguments are both true are counted as bosses.
        EXPECT_TRUE(call.ends_with(", true)")) << call;
        if (call.ends_with(", true, true)")) ++bosses;
    }
    EXPECT_EQ(drops, 50);
    EXPECT_LE(bosses, 2);
}

TEST_F(AIBackgroundHuntTest, AForcedHuntWorksOffEveryStepAtOnce) {
    auto& record = hunter("Wren", 3600.0);
    int ended = 0;
    // The third argument forces the hunt: all steps run inside this call, so the results below
    // hold without runTasks.
    AIManager::checkBackgroundHunt(record, [&ended] { ++ended; }, true, true);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(record.lastBackgroundHuntTime, now());
    EXPECT_GT(huntsOf(record), 0);
    EXPECT_FALSE(AIManager::isCalculatingBackgroundHunt(record));
    EXPECT_TRUE(MultiTaskingManager::totalTaskList().empty());
}

TEST_F(AIBackgroundHuntTest, ASecondHuntWhileStepsAreQueuedDoesNothing) {
    auto& record = hunter("Moss", 3600.0);
    AIManager::checkBackgroundHunt(record, nullptr, false, true);
    ASSERT_TRUE(AIManager::isCalculatingBackgroundHunt(record));
    const std::size_t steps = queuedSteps(record);
    const std::int64_t booty = bootyOf(record);
    // Another hour away gives the second hunt something to kill. If it still changes nothing, the
    // queued steps are the reason and not a lack of time.
    record.lastBackgroundHuntTime = record.lastBackgroundHuntTime.addSeconds(-3600.0);
    // Even a forced hunt is turned away while steps are queued.
    AIManager::checkBackgroundHunt(record, nullptr, true, true);
    EXPECT_EQ(queuedSteps(record), steps);
    EXPECT_EQ(bootyOf(record), booty);
    EXPECT_EQ(MultiTaskingManager::totalTaskList().size(), 1u);
    // The player must not be listed twice, or one entry would remain after the first hunt has
    // ended.
    EXPECT_EQ(std::count(AIManager::backgroundHuntCheckingList.begin(), AIManager::backgroundHuntCheckingList.end(),
                         AIManager::getAIPlayerData("Moss")),
              1);
}

TEST_F(AIBackgroundHuntTest, TheQueuedStepsOfAPlayerNoLongerLoadedAreDropped) {
    auto& record = hunter("Fern", 3600.0);
    // Keeps the record alive after it is erased below; `record` is a reference to it and would
    // otherwise dangle.
    const auto held = AIManager::getAIPlayerData("Fern");
    const engine::DateTime before = record.lastBackgroundHuntTime;
    bool ended = false;
    AIManager::checkBackgroundHunt(record, [&ended] { ended = true; }, false, true);
    ASSERT_TRUE(AIManager::isCalculatingBackgroundHunt(record));
    AIManager::totalAIPlayerData.erase("Fern");
    // The first task finds the player gone and drops the whole queue, so one task runs and not 51.
    EXPECT_EQ(runTasks(), 1);
    EXPECT_FALSE(ended);
    // The closing step never ran, so the time is unchanged, yet the player is still taken off the
    // lists.
    EXPECT_EQ(held->lastBackgroundHuntTime, before);
    EXPECT_FALSE(AIManager::isCalculatingBackgroundHunt(*held));
    EXPECT_FALSE(isIn(AIManager::m_backgroundChekcedList, *held));
}

TEST_F(AIBackgroundHuntTest, ADeathSendsItToTownAndTheOtherAttemptsStillKill) {
    auto& record = hunter("Ash", 0.0);
    int count = 0;
    record.lastBackgroundHuntTime = now().addSeconds(-secondsFor(record, 2500.0, count));
    // At least a thousand kills are needed for the full thousand attempts that the numbers below
    // build on.
    ASSERT_GE(count, 1000);
    // Exactly one roll is fatal. Of 1000 attempts 999 still kill, and booty falls by one attempt's
    // 1000.
    deathRolls = 1;
    engine::Random::setSeed(kSeed);
    AIManager::checkBackgroundHunt(record, nullptr, false, true);
    EXPECT_EQ(record.currentFieldType, Field::World_1);
    // The field it died on is kept as the previous one, while the current one becomes the town.
    EXPECT_EQ(record.prevFieldType, Field::Field1_3);
    EXPECT_EQ(huntsOf(record), 999);
    EXPECT_EQ(bootyOf(record), 999 * 1000);
    // The death takes no drop step away: 50 and the closing step remain.
    EXPECT_EQ(queuedSteps(record), 51u);
}

TEST_F(AIBackgroundHuntTest, AHuntIsUnpenalisedOnlyAfterOneThatEndedEarly) {
    auto& record = hunter("Sage", 0.0, true);
    for (const Monster kind : {static_cast<Monster>(0), static_cast<Monster>(1)}) PetManager::obtainPet(record, kind);
    ASSERT_EQ(record.petDataList->size(), 2u);
    // With two pets owned, a forced pick of 1 chooses the second. Pet 1 being worn thus shows that
    // the random choice of a penalised hunt took place.
    pick = 1;
    // Penalised: a random pet is put on, and the hunt ends early for lack of kills.
    AIManager::checkBackgroundHunt(record, nullptr, false, true);
    EXPECT_EQ(record.equippedPetType, static_cast<Monster>(1));
    EXPECT_TRUE(isIn(AIManager::m_backgroundChekcedList, record));
    // Unpenalised after it: the pet stays; it hunts and, worked off, leaves the begun ones.
    record.equippedPetType = static_cast<Monster>(0);
    record.lastBackgroundHuntTime = now().addSeconds(-3600.0);
    AIManager::checkBackgroundHunt(record, nullptr, false, true);
    EXPECT_EQ(record.equippedPetType, static_cast<Monster>(0));
    EXPECT_GT(huntsOf(record), 0);
    EXPECT_TRUE(isIn(AIManager::m_backgroundChekcedList, record));
    runTasks();
    EXPECT_FALSE(isIn(AIManager::m_backgroundChekcedList, record));
    // So the next one is penalised again.
    AIManager::checkBackgroundHunt(record, nullptr, true, true);
    // The last hunt ended at the present time, so no time has passed, but the pet is changed all
    // the same: the choice comes before the kills are counted.
    EXPECT_EQ(record.equippedPetType, static_cast<Monster>(1));
}

TEST_F(AIBackgroundHuntTest, TheKillCountIsZeroWithoutDamageSpeedOrMonsterAndAtMostABillion) {
    auto& record = hunter("Reed", 0.0);
    // Taken once on the normal field and reused, so a row differs from the real case in just the
    // one value it changes.
    const UnitStatData real = CharacterManager::getCharacterStat(record);
    // If the real speed were already zero, the row without attack speed would prove nothing.
    ASSERT_GT(real.getValue(Stat::CurrentAttackSpeed), 0.0);
    UnitStatData noSpeed = real;
    noSpeed.setValue(Stat::CurrentAttackSpeed, 0.0);
    UnitStatData noDamage = real;
    noDamage.setValue(Stat::PhysicalDamage, 0.0);
    struct Case {
        const char* name;
        Field field;
        const UnitStatData* stats;
        double seconds;
        double atLeast;
        double atMost;
    };
    const UnitStatData none;
    constexpr double kNever = 6.0e10;  // from the default date to now, about
    const Case cases[] = {
        {"NoStats", Field::Field1_3, &none, 3600.0, 0, 0},
        {"NoDamage", Field::Field1_3, &noDamage, 3600.0, 0, 0},
        {"NoAttackSpeed", Field::Field1_3, &noSpeed, 3600.0, 0, 0},
        {"NotAField", Field::None, &real, 3600.0, 0, 0},
        {"NoTime", Field::Field1_3, &real, 0.0, 0, 0},
        {"NegativeTime", Field::Field1_3, &real, -3600.0, 0, 0},
        {"UndefinedTime", Field::Field1_3, &real, std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {"InfiniteTime", Field::Field1_3, &real, std::numeric_limits<double>::infinity(), 1.0e9, 1.0e9},
        {"SinceTheDefaultDate", Field::Field1_3, &real, kNever, 1.0e9, 1.0e9},
        {"AnHour", Field::Field1_3, &real, 3600.0, 1, 1.0e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count reads the field from the record, not from an argument, so it is set for each
        // row.
        record.currentFieldType = c.field;
        for (const bool penalised : {false, true}) {
            const int count = AIManager::getCalculatedHuntMonsterCount(record, c.seconds, *c.stats, penalised);
            // Under the penalty the bounds shrink with the share kept: a billion becomes 9,900,000
            // to 350,000,000. For an hour with at least one kill the lower bound rounds down to 0,
            // so a penalised hour may give none.
            EXPECT_GE(count, penalised ? std::floor(c.atLeast * 0.0099) : c.atLeast);
            EXPECT_LE(count, penalised ? std::floor(c.atMost * 0.35) : c.atMost);
        }
    }
}

}  // namespace
