/*
 * Plays adverts through the local provider with a stepped clock and compares the answers heard,
 * the number still showing and the log file. Showing only registers a callback; answers arrive
 * when the provider is pumped after a frame, so time passes solely through the fixture's
 * half-second steps. The answers and the log are compared separately because their order and
 * wording differ.
 */
#include "platform/ad_provider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/time/time.h"
#include "support/temp_folder.h"

namespace {

using Outcome = platform::LocalAdProvider::Outcome;
using Result = platform::AdProvider::ShowResult;

// The local service on a fresh data folder, its clock the test's.
class LocalAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        engine::Files::setDataPath(folder.path());
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the data path is changed while the temporary
        // folder still exists.
        engine::Files::setDataPath("");
        engine::Time::reset();
    }
    // Frames of 0.5 s, the service pumped at the end of each.
    void seconds(double s) {
        // Time is rounded up to whole frames: 0.5 runs one, 4.0 runs eight, and 0.7 would run two.
        for (double t = 0.0; t < s - 1e-9; t += 0.5) {
            engine::Time::beginFrame(0.5f);
            adverts.pump();
        }
    }
    void show(const std::string& placement) {
        adverts.show(placement, [this, placement](Result r) {
            // Indexed by the enum's number, so the names must keep the order of ShowResult. The
            // placement is captured by value because the answer comes after show() has returned.
            const char* names[] = {"finished", "skipped", "failed"};
            heard.push_back(placement + " " + names[static_cast<int>(r)]);
        });
    }
    std::vector<std::string> logged() const {
        std::ifstream in(folder / platform::LocalAdProvider::kLogFile);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line);
            EXPECT_TRUE(json["time"].get<std::string>().ends_with(" UTC"));
            out.push_back(json["placement"].get<std::string>() + " " + json["result"].get<std::string>());
        }
        return out;
    }

    test::TempFolder folder;
    platform::LocalAdProvider adverts;
    std::vector<std::string> heard;
};

TEST_F(LocalAdProviderTest, EachPlacementPlaysItsOutcomeAndEachShowIsOneLine) {
    EXPECT_TRUE(adverts.isReady("rebirth"));
    EXPECT_FALSE(adverts.isReady(""));
    adverts.setReady("dungeonentry", false);
    EXPECT_FALSE(adverts.isReady("dungeonentry"));
    adverts.setOutcome("adsgold", Outcome::Skipped);
    adverts.setOutcome("adsdiamond", Outcome::Failed);
    // Never gives no answer at all, yet it is logged and is not counted as showing.
    adverts.setOutcome("worldmapwarp", Outcome::Never);
    adverts.setOutcome("chalangetopentry", Outcome::Finished);
    for (const char* placement : {"rebirth", "dungeonentry", "adsgold", "adsdiamond", "worldmapwarp", "chalangetopentry"}) show(placement);
    EXPECT_TRUE(heard.empty()) << "answered inside the call";
    seconds(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"dungeonentry failed", "adsgold skipped", "adsdiamond failed", "chalangetopentry finished"}));
    EXPECT_EQ(adverts.showingCount(), 1u);
    // The clock stands at 4.5 s after this step, short of the 5 s a watched advert takes, and at
    // 5.5 s after the next.
    seconds(4.0);
    EXPECT_EQ(heard.size(), 4u) << "the watched advert ended before its 5 s";
    seconds(1.0);
    EXPECT_EQ(heard.back(), "rebirth finished");
    EXPECT_EQ(adverts.showingCount(), 0u);
    // The Never line comes first though it was shown fifth, and an advert that was not ready is
    // logged as not-ready while its caller hears failed.
    EXPECT_EQ(logged(), (std::vector<std::string>{"worldmapwarp never", "dungeonentry not-ready", "adsgold skipped", "adsdiamond failed",
                                                  "chalangetopentry finished", "rebirth finished"}));
    adverts.reset();
    EXPECT_TRUE(adverts.isReady("dungeonentry"));
    EXPECT_EQ(adverts.outcome("adsgold"), Outcome::Watched);
}

}  // namespace
