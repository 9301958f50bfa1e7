#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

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

}  // namespace
