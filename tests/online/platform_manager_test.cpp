/*
 * Checks sign-in, score and achievement reports and the two screens against the local game
 * services, which keep their data in files. A test writes an identity file that fixes the sign-in
 * result, calls login and advances frames until the answer arrives; reports then go through
 * PlatformManager's static calls and are read back from the services. Whether a report goes out
 * also depends on the static guest flag and user id in ServerManager and on the account linked to
 * the current save.
 */
#include "online/platform_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "engine/io/files.h"
#include "modes/achievement_manager.h"
#include "online/server_manager.h"
#include "platform/game_services.h"
#include "support/compiled_balance_fixture.h"
#include "support/temp_folder.h"

namespace {

using Achievement = AchievementManager::AchievementType;
using Board = PlatformManager::LeaderBoardType;

// The balance tables, a GameManager to count frames and the PlatformManager on the local game
// services, in a data folder of the test's own, with a save linked to no account.
class PlatformManagerTest : public test::CompiledBalanceTest {
protected:
    void SetUp() override {
        // The data path is set before anything is created, so files read or written during set-up
        // already belong to the test's folder.
        engine::Files::setDataPath(folder.path());
        CompiledBalanceTest::SetUp();
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        platform = &managers.addComponent<PlatformManager>();
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        // One frame lets the new components start before a test uses the client.
        frames(1);
    }
    void TearDown() override {
        // The scene is torn down while the data path still points at the folder, so late writes
        // stay inside it.
        CompiledBalanceTest::TearDown();
        engine::Files::setDataPath("");
    }

    // Reaches the services behind PlatformManager, so that scores and steps are read from where
    // they are stored and not from the manager under test.
    platform::LocalGameServices& local() {
        auto* services = dynamic_cast<platform::LocalGameServices*>(PlatformManager::client);
        EXPECT_NE(services, nullptr);
        return *services;
    }
    void writeIdentity(const std::string& signIn) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a login reads it. The result is inserted without escaping and must hold no quotes or
        // backslashes.
        std::ofstream(folder / platform::LocalGameServices::kIdentityFile)
            << R"({"user_id": "player-1", "name": "Tester", "sign_in": ")" << signIn << "\"}";
    }
    // Signs in and waits two frames for the answer.
    void signIn() {
        platform->login(nullptr);
        frames(2);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(PlatformManager::isAuthenticated());
    }
    std::int64_t watchAdsSteps() { return local().achievementSteps(AchievementManager::achievementPlatformIds.at(Achievement::WatchAds)); }
    // Empty until a first score has been accepted, which differs from a best score of 0.
    std::optional<std::int64_t> best() { return local().bestScore(PlatformManager::fightingPowerLeaderBoardId); }

    test::TempFolder folder;
    PlatformManager* platform = nullptr;
};

// Only a signed-in, non-guest player whose backend id is the save's account reports.
TEST_F(PlatformManagerTest, ReportsGoOnlyToTheSavesAccount) {
    writeIdentity("ok");
    struct Case {
        bool signedIn;
        bool guest;
        const char* userId;
        const char* linked;
        bool reports;
    };
    // A row reports just where it is signed in, not a guest, and has two equal ids. Two rows
    // report, giving 100 and then 200 steps; a fourth reporting row would run into the 300 step
    // limit of WatchAds and fail.
    const Case cases[] = {
        {false, false, "", "", false},
        {false, false, "a", "a", false},
        {true, false, "a", "b", false},
        {true, false, "", "b", false},
        {true, true, "a", "a", false},
        {true, false, "a", "a", true},
        {true, false, "", "", true},
    };
    // Raised for every row, reported or not. Since only a better score replaces the best, a
    // repeated or lower value would make a working report look like a missing one: the sixth row
    // sends 1006, the seventh 1007.
    std::int64_t score = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signedIn ? "signed in" : "signed out") + (c.guest ? ", guest" : "") + ", id '" +
                     c.userId + "', save of '" + c.linked + "'");
        // Each row starts signed out, so the sign-in of an earlier row cannot count for it.
        PlatformManager::logout();
        if (c.signedIn) signIn();
        ServerManager::isGuest = c.guest;
        ServerManager::userID = c.userId;
        DataManager::currentGameData->linkedAccountId = c.linked;
        const std::int64_t stepsBefore = watchAdsSteps();
        const std::optional<std::int64_t> bestBefore = best();
        PlatformManager::setLeaderBoard(Board::FightingPower, static_cast<double>(++score));
        PlatformManager::completePlatformAchievement(Achievement::WatchAds);
        EXPECT_EQ(best(), c.reports ? std::optional<std::int64_t>(score) : bestBefore);
        EXPECT_EQ(watchAdsSteps(), stepsBefore + (c.reports ? 100 : 0));
    }
}

// Scores are truncated toward zero; the best is kept; steps stop at 100 x totalGrade.
TEST_F(PlatformManagerTest, ScoresTruncateAndStepsStopAtTheirTotal) {
    writeIdentity("ok");
    signIn();
    struct Case {
        double value;
        std::int64_t best;
    };
    // The rows share one board, so their order matters. -0.5 gives 0 where rounding down would
    // give -1, 20 leaves the earlier 30 standing, and 12345.9 gives 12345 where rounding would
    // give 12346.
    for (const Case& c : {Case{-0.5, 0}, Case{10, 10}, Case{30, 30}, Case{20, 30}, Case{12345.9, 12345}}) {
        SCOPED_TRACE(c.value);
        PlatformManager::setLeaderBoard(Board::FightingPower, c.value);
        EXPECT_EQ(best(), c.best);
    }
    // No leaderboard for other types, and a value beyond every score changes nothing.
    PlatformManager::setLeaderBoard(Board::None, 1e9);
    // C++ leaves the conversion of NaN to an integer undefined, so this value has to be turned
    // away before it.
    PlatformManager::setLeaderBoard(Board::FightingPower, std::nan(""));
    EXPECT_EQ(best(), 12345);

    // The steps below rest on this table row: 3 grades x 100 = 300, reached by the third call and
    // unchanged by the last two. A changed table stops the test here.
    ASSERT_EQ(BalanceManager::getAchievementData(Achievement::WatchAds)->totalGrade, 3);
    for (const std::int64_t expected : {100, 200, 300, 300, 300}) {
        PlatformManager::completePlatformAchievement(Achievement::WatchAds);
        EXPECT_EQ(watchAdsSteps(), expected);
    }
}

// Each sign-in is answered once, a frame after the call, as the identity file says.
TEST_F(PlatformManagerTest, SignInIsAnsweredOnceAFrameLater) {
    // "ok" comes last because it leaves the player signed in, and the part after the loop needs
    // that.
    for (const char* result : {"fail", "cancel", "ok"}) {
        SCOPED_TRACE(result);
        writeIdentity(result);
        std::vector<bool> heard;
        // The callback holds a reference to a vector that lives for one turn of the loop, so the
        // answer must arrive before the turn ends.
        platform->login([&heard](bool ok) { heard.push_back(ok); });
        EXPECT_TRUE(heard.empty()) << "answered inside the call";
        // More frames than the answer needs, so that a second answer would be seen.
        frames(3);
        EXPECT_EQ(heard, std::vector<bool>{std::string(result) == "ok"});
        EXPECT_EQ(PlatformManager::isAuthenticated(), std::string(result) == "ok");
    }
    // Signed in: true at once, and nothing more later.
    std::vector<bool> heard;
    platform->login([&heard](bool ok) { heard.push_back(ok); });
    EXPECT_EQ(heard, std::vector<bool>{true});
    frames(3);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(local().pendingCount(), 0u);
}

TEST_F(PlatformManagerTest, SignOutAndTheScreensNeedAUser) {
    // With no user, logout returns false and the screens do nothing. The local services show a
    // screen by writing a file, so a missing file proves that none opened.
    EXPECT_FALSE(PlatformManager::logout());
    PlatformManager::openAchievement();
    PlatformManager::openLeaderBoard();
    EXPECT_FALSE(engine::Files::exists(folder / platform::LocalGameServices::kAchievementsFile));
    EXPECT_FALSE(engine::Files::exists(folder / platform::LocalGameServices::kLeaderboardFile));

    writeIdentity("ok");
    signIn();
    PlatformManager::completePlatformAchievement(Achievement::WatchAds);
    PlatformManager::openAchievement();
    PlatformManager::openLeaderBoard();
    std::ifstream screen(folder / platform::LocalGameServices::kAchievementsFile);
    std::string first;
    std::getline(screen, first);
    // The screen lists the achievements in type order, each with its total of 100 per grade.
    const auto& row = *BalanceManager::getAchievementData(Achievement::GoldGain);
    EXPECT_EQ(first, AchievementManager::achievementPlatformIds.at(Achievement::GoldGain) + "\t0 / " +
                         std::to_string(100 * row.totalGrade));
    // No score was reported in this test, yet the leaderboard file is there.
    EXPECT_TRUE(engine::Files::exists(folder / platform::LocalGameServices::kLeaderboardFile));

    EXPECT_TRUE(PlatformManager::logout());
    EXPECT_FALSE(PlatformManager::isAuthenticated());
    // The first sign-out removed the user, so a second has nobody to sign out.
    EXPECT_FALSE(PlatformManager::logout());
}

// One platform id a type, each unique.
TEST(AchievementPlatformIds, OneUniqueIdPerType) {
    // insert reports false for an id already in the set, which names the duplicate. The size check
    // covers the other case: a type added to the enum without an id leaves the set smaller than
    // Length.
    std::set<std::string> ids;
    for (const auto& [type, id] : AchievementManager::achievementPlatformIds) EXPECT_TRUE(ids.insert(id).second) << id;
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(AchievementManager::AchievementType::Length));
}

}  // namespace
