#include "platform/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "support/file_size_limit.h"
#include "support/fixture_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Tracker = platform::AnalyticsTracker;

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The lines of a JSON-lines file, each parsed (a line that is no JSON object fails the test).
std::vector<Json> linesOf(const std::string& path) {
    std::vector<Json> out;
    std::istringstream in(test::readFixture(path));
    for (std::string line; std::getline(in, line);) {
        Json json = Json::parse(line, nullptr, false);
        EXPECT_TRUE(json.is_object()) << line;
        out.push_back(std::move(json));
    }
    return out;
}

// What a line says without its time: its kind and the field given.
std::vector<std::string> labels(const std::vector<Json>& lines, const char* field) {
    std::vector<std::string> out;
    for (const Json& line : lines) out.push_back(line.value("kind", "?") + " " + line.value(field, "?"));
    return out;
}

class AnalyticsTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::setDataPath(folder.path());
        tracker.warn = [this](const std::string& message) { warnings.push_back(message); };
    }
    void TearDown() override { engine::Files::setDataPath(""); }
    std::string file() const { return folder / Tracker::kFileName; }
    std::string pending() const { return folder / Tracker::kPendingFileName; }
    // A tracker as the game starts one, with the earlier run's pending lines first.
    void start() {
        tracker.dispatchPending();
        tracker.startTracking();
    }

    test::TempFolder folder;
    Tracker tracker;
    std::vector<std::string> warnings;
};

TEST_F(AnalyticsTrackerTest, EachSendIsOneLineWithItsTimeAndKindOnlyWhileTracking) {
    tracker.sendEvent("Ads", "Rebirth", "", 0);
    EXPECT_FALSE(fs::exists(file())) << "written before tracking";
    EXPECT_EQ(tracker.pendingCount(), 1u);
    start();
    tracker.sendTransaction({"T-1", "GooglePlay", 11000.0, 1000.0, 0.0, "KRW"});
    tracker.sendItem({"T-1", "Diamond_100", "store.diamond.100", "", 11000.0, 1, "KRW"});
    platform::UsageReports(&tracker).reportPurchase({11000.0, "KRW", true, "Diamond_100", "Cash", "T-1"});
    tracker.stopTracking();
    tracker.sendEvent("Gold", "SkillLevel", "after", 0);

    const std::vector<Json> lines = linesOf(file());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(labels(lines, "kind"), (std::vector<std::string>{"event event", "transaction transaction", "item item", "purchase purchase"}));
    for (const Json& line : lines) EXPECT_TRUE(line["time"].get<std::string>().ends_with(" UTC")) << line;
    EXPECT_EQ(lines[0]["category"], "Ads");
    EXPECT_EQ(lines[0]["action"], "Rebirth");
    EXPECT_EQ(lines[0]["label"], "");
    EXPECT_EQ(lines[0]["value"], 0);
    EXPECT_EQ(lines[1]["tax"], 1000.0);
    EXPECT_EQ(lines[2]["quantity"], 1);
    EXPECT_EQ(lines[3]["item_id"], "T-1");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(tracker.pendingCount(), 1u) << "a line after the stop waits for the next start";
    EXPECT_EQ(labels(linesOf(pending()), "action"), std::vector<std::string>{"event SkillLevel"});
}

TEST_F(AnalyticsTrackerTest, AnEarlierRunsPendingLinesGoFirstAndOnce) {
    // Two lines an earlier run could not write, a damaged one among them, and a line of this run sent
    // before the start.
    writeText(pending(), R"({"kind":"event","action":"First"})" "\nnot json\n" R"({"kind":"event","action":"Second"})" "\n");
    tracker.sendEvent("Ads", "Third", "", 0);
    start();
    tracker.sendEvent("Ads", "Fourth", "", 0);
    EXPECT_EQ(labels(linesOf(file()), "action"),
              (std::vector<std::string>{"event First", "event Second", "event Third", "event Fourth"}));
    EXPECT_FALSE(fs::exists(pending()));

    // A new start finds nothing pending.
    tracker.reset();
    start();
    EXPECT_EQ(linesOf(file()).size(), 4u);

    // A run that wrote its pending lines and ended before removing the file: they are not written twice.
    const std::string written = R"({"kind":"event","action":"Fifth"})" "\n";
    writeText(file(), test::readFixture(file()) + written);
    writeText(pending(), written);
    tracker.reset();
    start();
    EXPECT_EQ(labels(linesOf(file()), "action"),
              (std::vector<std::string>{"event First", "event Second", "event Third", "event Fourth", "event Fifth"}));
    EXPECT_FALSE(fs::exists(pending()));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AnalyticsTrackerTest, AFileThatCannotBeWrittenKeepsItsLinesPendingAndIsToldOnce) {
    // No folder to write in: every line waits, told once.
    const fs::path missing = folder / "missing";
    engine::Files::setDataPath(missing.string());
    start();
    for (const char* action : {"One", "Two", "Three"}) tracker.sendEvent("Gold", action, "", 0);
    EXPECT_EQ(tracker.pendingCount(), 3u);
    EXPECT_EQ(warnings.size(), 1u);
    // The folder comes back: the next line goes after the waiting ones.
    ASSERT_TRUE(engine::Files::createDirectories(missing.string()));
    tracker.sendEvent("Gold", "Four", "", 0);
    EXPECT_EQ(labels(linesOf((missing / Tracker::kFileName).string()), "action"),
              (std::vector<std::string>{"event One", "event Two", "event Three", "event Four"}));
    EXPECT_EQ(tracker.pendingCount(), 0u);
    EXPECT_FALSE(fs::exists(missing / Tracker::kPendingFileName));
    engine::Files::setDataPath(folder.path());

    // A write cut short leaves no part of a line; the lines wait in the pending file and go at the
    // next start of a new run.
    warnings.clear();
    tracker.reset();
    tracker.warn = [this](const std::string& message) { warnings.push_back(message); };
    start();
    tracker.sendEvent("Gold", "Kept", std::string(400, 'x'), 0);
    const std::string before = test::readFixture(file());
    {
        // Room for the pending file, not for the analytics file's next line.
        test::FileSizeLimit limit(before.size() + 20);
        tracker.sendEvent("Gold", "CutShort", "a label long enough to pass the limit", 0);
        tracker.sendEvent("Gold", "AlsoWaits", "", 0);
        tracker.stopTracking();
    }
    EXPECT_EQ(test::readFixture(file()), before);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(labels(linesOf(pending()), "action"), (std::vector<std::string>{"event CutShort", "event AlsoWaits"}));
    Tracker next;
    next.dispatchPending();
    next.startTracking();
    EXPECT_EQ(labels(linesOf(file()), "action"), (std::vector<std::string>{"event Kept", "event CutShort", "event AlsoWaits"}));
    EXPECT_FALSE(fs::exists(pending()));
}

TEST_F(AnalyticsTrackerTest, TheOfferWallTakesOnlyAWellFormedKeyAndNeverWritesIt) {
    start();
    platform::OfferWall wall(&tracker);
    const std::string key(platform::OfferWall::kKeyLength, 'k');
    struct Case {
        std::string key;
        bool ok;
    };
    const Case cases[] = {{"", false},
                          {key.substr(1), false},
                          {key + "k", false},
                          {key.substr(1) + "-", false},
                          {key.substr(2) + "\n\n", false},
                          {"Ab_9" + key.substr(4), true}};
    for (const Case& c : cases) EXPECT_EQ(platform::OfferWall::isWellFormedKey(c.key), c.ok) << c.key;
    wall.setPushSenderId("1234");
    wall.setPushEnabled(true);
    wall.setAppDataVersion("7");
    EXPECT_FALSE(wall.connect("short"));
    EXPECT_FALSE(wall.isConnected());
    EXPECT_TRUE(wall.connect(key));
    EXPECT_TRUE(wall.isConnected());
    const std::vector<Json> lines = linesOf(file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["kind"], "offerwall");
    EXPECT_EQ(lines[1]["connected"], true);
    EXPECT_EQ(lines[1]["sender_id"], "1234");
    EXPECT_EQ(lines[1]["push"], true);
    EXPECT_EQ(lines[1]["data_version"], "7");
    EXPECT_EQ(test::readFixture(file()).find(key), std::string::npos);
}

}  // namespace
