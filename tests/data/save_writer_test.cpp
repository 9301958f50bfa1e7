#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/save_fixtures.h"
#include "data/save_store.h"
#include "data/save_writer.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using Step = SaveStore::WriteStep;

std::vector<std::uint8_t> snapshotWith(std::int64_t marker) {
    auto data = save_fixtures::smallAccount();
    data->currentInventoryItemIdex = marker;
    return encodeSaveBytes(data);
}

class SaveWriterTest : public ::testing::Test {
protected:
    void TearDown() override { SaveStore::setFaultHook(nullptr); }
    std::int64_t markerOnDisk() {
        auto r = SaveStore(folder.path(), "data.tavudata").load();
        return r.data ? r.data->currentInventoryItemIdex : -1;
    }
    test::TempFolder folder;
    std::shared_ptr<SaveStore> store = std::make_shared<SaveStore>(folder.path(), "data.tavudata");
};

// While one write runs, later snapshots queue as one: the newest replaces those not yet begun.
TEST_F(SaveWriterTest, TheNewestWaitingSnapshotWinsAndOnlyOneWriteRunsAtATime) {
    std::atomic<bool> release{false};
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    SaveStore::setFaultHook([&](Step step) {
        if (step == Step::Verify) {
            const int now = ++running;
            if (now > mostAtOnce) mostAtOnce = now;
            while (!release) std::this_thread::sleep_for(1ms);
        }
        if (step == Step::SyncFolder) --running;
        return SaveStore::Fault::None;
    });
    SaveWriter writer(store);
    const auto first = writer.submit(snapshotWith(1));
    while (running == 0) std::this_thread::sleep_for(1ms);  // the first write has begun
    writer.submit(snapshotWith(2));
    const auto last = writer.submit(snapshotWith(3));
    EXPECT_FALSE(writer.idle());
    release = true;
    ASSERT_TRUE(writer.waitIdle(10s));
    const auto outcomes = writer.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].ticket, first);
    EXPECT_EQ(outcomes[1].ticket, last);
    EXPECT_TRUE(outcomes[0].written && outcomes[1].written);
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(markerOnDisk(), 3);
    EXPECT_TRUE(writer.takeOutcomes().empty());
}

TEST_F(SaveWriterTest, AFailedWriteIsReportedWithItsReasonAndKeepsTheOldSave) {
    SaveWriter writer(store);
    writer.submit(snapshotWith(1));
    ASSERT_TRUE(writer.waitIdle(10s));
    SaveStore::setFaultHook([](Step step) { return step == Step::WriteSecondHalf ? SaveStore::Fault::Fail : SaveStore::Fault::None; });
    writer.takeOutcomes();
    const auto ticket = writer.submit(snapshotWith(2));
    ASSERT_TRUE(writer.waitIdle(10s));
    const auto outcomes = writer.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].ticket, ticket);
    EXPECT_FALSE(outcomes[0].written);
    EXPECT_NE(outcomes[0].error.find("simulated fault"), std::string::npos) << outcomes[0].error;
    EXPECT_EQ(markerOnDisk(), 1);

    // A snapshot that is no account record never replaces the save.
    SaveStore::setFaultHook(nullptr);
    writer.submit({1, 2, 3});
    ASSERT_TRUE(writer.waitIdle(10s));
    EXPECT_FALSE(writer.takeOutcomes().at(0).written);
    EXPECT_EQ(markerOnDisk(), 1);
}

// Ending the writer (as quitting does) finishes the write in progress and the one waiting.
TEST_F(SaveWriterTest, EndingTheWriterFinishesTheQueuedSave) {
    std::atomic<bool> slow{true};
    SaveStore::setFaultHook([&](Step step) {
        if (step == Step::SyncTemporary && slow) std::this_thread::sleep_for(50ms);
        return SaveStore::Fault::None;
    });
    {
        SaveWriter writer(store);
        writer.submit(snapshotWith(7));
        writer.submit(snapshotWith(8));
    }
    EXPECT_EQ(markerOnDisk(), 8);
}

// Files of other keys go through the same thread: one waiting write a file, the newest state of
// it winning, the writes of one file in the order given.
TEST_F(SaveWriterTest, EachFileKeepsItsOrderAndItsNewestStateWins) {
    std::atomic<bool> begun{false};
    std::atomic<bool> release{false};
    std::mutex mutex;
    std::vector<std::string> ran;
    const auto write = [&](const std::string& what, bool block = false) {
        return [&, what, block](std::string&) {
            begun = true;
            while (block && !release) std::this_thread::sleep_for(1ms);
            std::lock_guard lock(mutex);
            ran.push_back(what);
            return true;
        };
    };
    SaveWriter writer(nullptr, {.quiet = 0ms, .longestHold = 0ms});
    writer.submit("a", write("a1", true));
    while (!begun) std::this_thread::sleep_for(1ms);
    writer.submit("b", write("b1"));
    writer.submit("a", write("a2"));
    writer.submit("c", write("c1"));
    writer.submit("a", write("a3"));
    writer.submit("b", write("b2"));
    EXPECT_TRUE(writer.isPending("a") && writer.isPending("b") && writer.isPending("c"));
    EXPECT_FALSE(writer.isPending("d"));
    release = true;
    ASSERT_TRUE(writer.waitIdle(10s));
    // a2 and b1 were replaced before they began; a3 and b2 kept the places a2 and b1 held.
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b2", "a3", "c1"}));
    EXPECT_EQ(writer.takeOutcomes().size(), 4u);
    EXPECT_FALSE(writer.isPending("a"));
}

// A burst of saves (as a first start makes, one forced save for each simulated player made) costs
// a write at its start and one once it is over, each of the newest state.
TEST_F(SaveWriterTest, ABurstOfSavesCostsAWriteAtItsStartAndOneAfterIt) {
    std::atomic<int> writes{0};
    SaveStore::setFaultHook([&](Step step) {
        if (step == Step::Verify) ++writes;
        return SaveStore::Fault::None;
    });
    SaveWriter writer(store, {.quiet = 1500ms, .longestHold = 60s});
    for (int marker = 1; marker <= 40; ++marker) {
        writer.submit(snapshotWith(marker));
        std::this_thread::sleep_for(2ms);
    }
    // Nobody waits: the held save goes once the burst has been quiet for the time given.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!writer.idle() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(writer.idle());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(markerOnDisk(), 40);
    EXPECT_EQ(writer.takeOutcomes().size(), 2u);
}

// A failing file is told once for each reason until it is written again; a later failure after
// that is told anew. The failures in a row count every try.
TEST_F(SaveWriterTest, AFailingFileIsToldOnceForEachReasonUntilItIsWrittenAgain) {
    struct Try {
        const char* error;  // nullptr: the write succeeds
        bool told;
        int inRow;
    };
    const Try tries[] = {
        {"disk full", true, 1}, {"disk full", false, 2}, {"permission denied", true, 3}, {"disk full", false, 4},
        {nullptr, false, 0},    {"disk full", true, 1},
    };
    SaveWriter writer(nullptr, {.quiet = 0ms, .longestHold = 0ms});
    for (const Try& t : tries) {
        SCOPED_TRACE(t.error ? t.error : "written");
        writer.submit("file", [&t](std::string& error) {
            if (t.error == nullptr) return true;
            error = t.error;
            return false;
        });
        // The other file's failures are its own.
        writer.submit("other", [](std::string& error) {
            error = "disk full";
            return false;
        });
        ASSERT_TRUE(writer.waitIdle(10s));
        std::map<std::string, SaveWriter::Outcome> byKey;
        for (auto& outcome : writer.takeOutcomes()) byKey[outcome.key] = outcome;
        ASSERT_EQ(byKey.size(), 2u);
        EXPECT_EQ(byKey["file"].written, t.error == nullptr);
        EXPECT_EQ(byKey["file"].isNewFailure, t.told);
        EXPECT_EQ(byKey["file"].failuresInRow, t.inRow);
        EXPECT_EQ(byKey["other"].isNewFailure, &t == &tries[0]);
    }
}

// Each write's report runs on the thread that takes the outcomes, never for a replaced write.
TEST_F(SaveWriterTest, ReportsRunWhereTheOutcomesAreTakenAndNotForReplacedWrites) {
    std::atomic<bool> begun{false};
    std::atomic<bool> release{false};
    std::vector<std::uint64_t> reported;
    std::vector<std::thread::id> threads;
    const auto report = [&](const SaveWriter::Outcome& outcome) {
        reported.push_back(outcome.ticket);
        threads.push_back(std::this_thread::get_id());
    };
    SaveWriter writer(nullptr, {.quiet = 0ms, .longestHold = 0ms});
    const auto first = writer.submit("a", [&](std::string&) {
        begun = true;
        while (!release) std::this_thread::sleep_for(1ms);
        return true;
    }, report);
    while (!begun) std::this_thread::sleep_for(1ms);
    writer.submit("a", [](std::string&) { return true; }, report);
    const auto last = writer.submit("a", [](std::string&) { return true; }, report);
    release = true;
    ASSERT_TRUE(writer.waitIdle(10s));
    EXPECT_TRUE(reported.empty());
    writer.takeOutcomes();
    EXPECT_EQ(reported, (std::vector<std::uint64_t>{first, last}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
}

}  // namespace
