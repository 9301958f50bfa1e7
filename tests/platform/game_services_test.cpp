/*
 * Drives LocalGameServices through sign-in, achievements, scores and its text screens, and reads
 * back the files it leaves in a temporary data folder. The fixture turns automatic delivery off,
 * so an answer waits until deliver() runs and a test can tell a queued answer from one given
 * inside the call. Tests that need a player go through signInAndDeliver, because progress does not
 * count before it. They steer the sign-in by writing the identity file beforehand, and see
 * complaints through the warn callback, which fills the warnings list.
 */
#include "platform/game_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A local services instance on a fresh data folder, answering only when told, with two
// achievements of 300 and 100 steps.
class LocalGameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the first sign-in, because the identity file, the log and the screen files
        // are looked for under this path.
        engine::Files::setDataPath(folder.path());
        services.autoDeliver = false;
        services.achievements = [] {
            return std::vector<std::pair<std::string, std::int64_t>>{{"watch", 300}, {"die", 100}};
        };
        services.warn = [this](const std::string& message) { warnings.push_back(message); };
    }
    void TearDown() override { engine::Files::setDataPath(""); }

    // Signs in, delivers, and gives the answers heard (each call's answer in order).
    std::vector<bool> signInAndDeliver() {
        std::vector<bool> heard;
        // The callback holds a reference to a local, so deliver() has to run before this method
        // returns; an answer left in the queue would later write to a vector that is gone.
        services.signIn([&heard](bool ok) { heard.push_back(ok); });
        EXPECT_TRUE(heard.empty()) << "answered inside the call";
        services.deliver();
        return heard;
    }

    std::string identityPath() const { return folder / platform::LocalGameServices::kIdentityFile; }
    // The names in the data folder that start with prefix.
    std::vector<std::string> entriesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(name);
        }
        return names;
    }

    test::TempFolder folder;
    platform::LocalGameServices services;
    std::vector<std::string> warnings;
};

TEST_F(LocalGameServicesTest, ANewcomerIsMadeOnceAndSignsIn) {
    EXPECT_EQ(signInAndDeliver(), std::vector<bool>{true});
    ASSERT_TRUE(services.isSignedIn());
    const std::string id = services.userId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_FALSE(services.userName().empty());
    const Json json = Json::parse(readText(identityPath()));
    EXPECT_EQ(json["user_id"], id);
    EXPECT_EQ(json["sign_in"], "ok");

    // Signing out and in again keeps the same player.
    services.signOut();
    EXPECT_FALSE(services.isSignedIn());
    EXPECT_EQ(services.userId(), "");
    EXPECT_EQ(signInAndDeliver(), std::vector<bool>{true});
    EXPECT_EQ(services.userId(), id);
    // The message is evaluated just when the check fails, so warnings[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

// The identity file's "sign_in" decides the answer; every sign-in is answered once.
TEST_F(LocalGameServicesTest, SignInAnswersAsTheIdentityFileSays) {
    struct Case {
        const char* signIn;
        bool signedIn;
        bool warned;
    };
    // "fail" and "cancel" are known refusals and pass without a warning. "maybe" is a word the
    // service does not know: it refuses the sign-in as well, but also warns.
    for (const Case& c : {Case{"ok", true, false}, Case{"fail", false, false}, Case{"cancel", false, false},
                          Case{"maybe", false, true}}) {
        SCOPED_TRACE(c.signIn);
        // Drops the player of the row before, so that a "fail" row cannot look signed in because
        // "ok" came first.
        services.signOut();
        warnings.clear();
        writeText(identityPath(), Json{{"user_id", "abc"}, {"name", "Tester"}, {"sign_in", c.signIn}}.dump());
        EXPECT_EQ(signInAndDeliver(), std::vector<bool>{c.signedIn});
        EXPECT_EQ(services.isSignedIn(), c.signedIn);
        EXPECT_EQ(services.userName(), c.signedIn ? "Tester" : "");
        EXPECT_EQ(!warnings.empty(), c.warned);
        // deliver() returns how many answers it handed out, so zero here means the queue was
        // emptied by the first delivery.
        EXPECT_EQ(services.deliver(), 0u) << "answered twice";
    }
}

// A damaged, oversize or id-less identity file is kept aside and a new player signs in.
TEST_F(LocalGameServicesTest, ADamagedIdentityFileIsKeptAsideForANewPlayer) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The last row is well-formed JSON with a usable id; its size alone rules it out, as the name
    // of 70 * 1024 = 71680 bytes exceeds 64 KiB, which is 65536.
    const std::vector<Case> cases = {
        {"not JSON", "{\"user_id\": \"abc\""},
        {"not an object", "[1, 2]"},
        {"no user id", R"({"name": "x", "sign_in": "ok"})"},
        {"an empty user id", R"({"user_id": ""})"},
        {"over 64 KiB", R"({"user_id": "abc", "name": ")" + std::string(70 * 1024, 'x') + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.signOut();
        // Copies from earlier rows are removed, so the single entry expected below can only come
        // from this row.
        for (const auto& name : entriesStartingWith("game-services.json.broken-")) fs::remove(folder / name);
        warnings.clear();
        writeText(identityPath(), c.text);
        EXPECT_EQ(signInAndDeliver(), std::vector<bool>{true});
        // A made id has 32 characters, so this also shows that the three-character "abc" from the
        // damaged file was not taken over.
        EXPECT_EQ(services.userId().size(), 32u);
        const auto aside = entriesStartingWith("game-services.json.broken-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(folder / aside[0]), c.text);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(aside[0]), std::string::npos) << warnings[0];
    }
}

// The user id becomes the backend identity: too long or not printable ASCII fails the sign-in.
TEST_F(LocalGameServicesTest, AnUnfitUserIdFailsTheSignIn) {
    struct Case {
        const char* what;
        std::string id;
        bool ok;
    };
    // The limit counts bytes and includes 128. Blanks and slashes are printable ASCII and pass,
    // while the last row is one character of three bytes outside ASCII and is refused.
    const std::vector<Case> cases = {
        {"128 bytes", std::string(128, 'a'), true},
        {"129 bytes", std::string(129, 'a'), false},
        {"a line feed", "ab\ncd", false},
        {"a slash and blanks", "a/b c", true},
        {"UTF-8", "\xed\x95\x9c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.signOut();
        // The line feed is written as a JSON escape and becomes a real one again on parsing, so
        // the check must look at the parsed id. With ASCII escaping off, the UTF-8 bytes go into
        // the file as they are.
        writeText(identityPath(), Json{{"user_id", c.id}, {"sign_in", "ok"}}.dump(-1, ' ', false, Json::error_handler_t::replace));
        EXPECT_EQ(signInAndDeliver(), std::vector<bool>{c.ok});
        EXPECT_EQ(services.userId(), c.ok ? c.id : "");
    }
}

TEST_F(LocalGameServicesTest, StepsStopAtTheTotalAndTheBestScoreIsKept) {
    // Nothing counts without sign-in.
    std::vector<bool> heard;
    // Both calls are answered false and leave no trace: the first count after sign-in below is
    // 100, not 200, and "power" has no best score until one is reported.
    services.incrementAchievement("watch", 100, [&heard](bool ok) { heard.push_back(ok); });
    services.reportScore("power", 10, [&heard](bool ok) { heard.push_back(ok); });
    services.deliver();
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));

    ASSERT_EQ(signInAndDeliver(), std::vector<bool>{true});
    // Four steps of 100 would make 400, but the total of "watch" is 300, so the fourth changes
    // nothing.
    for (const std::int64_t expected : {100, 200, 300, 300}) {
        services.incrementAchievement("watch", 100, nullptr);
        EXPECT_EQ(services.achievementSteps("watch"), expected);
    }
    // An id missing from the achievements list is ignored and gets no count of its own.
    services.incrementAchievement("unknown", 100, nullptr);
    EXPECT_EQ(services.achievementSteps("unknown"), 0);
    EXPECT_FALSE(services.bestScore("power"));
    for (const std::int64_t score : {10, 30, 20}) services.reportScore("power", score, nullptr);
    EXPECT_EQ(services.bestScore("power"), 30);

    // Kept across a sign-out and a new instance on the same folder.
    services.signOut();
    EXPECT_EQ(services.achievementSteps("watch"), 0);
    // The new instance shares just the data path and the achievements list, so it signs in from
    // the identity file and must take its counts from the folder.
    platform::LocalGameServices again;
    again.autoDeliver = false;
    again.achievements = services.achievements;
    again.signIn(nullptr);
    again.deliver();
    EXPECT_EQ(again.achievementSteps("watch"), 300);
    EXPECT_EQ(again.bestScore("power"), 30);
}

// Each report and screen is one JSON line; the screens write their text files.
TEST_F(LocalGameServicesTest, ReportsAndScreensAreLoggedAndWritten) {
    ASSERT_EQ(signInAndDeliver(), std::vector<bool>{true});
    services.incrementAchievement("die", 40, nullptr);
    services.reportScore("power", 77, nullptr);
    services.showAchievements();
    services.showLeaderboard("power");
    // Achievements appear in the order the callback lists them, also those without progress, each
    // as name, tab and steps out of the total.
    EXPECT_EQ(readText(folder / platform::LocalGameServices::kAchievementsFile), "watch\t0 / 300\ndie\t40 / 100\n");
    const std::string board = readText(folder / platform::LocalGameServices::kLeaderboardFile);
    EXPECT_EQ(board, "power\n1\t" + services.userName() + "\t77\n");

    std::istringstream log(readText(folder / platform::LocalGameServices::kLogFile));
    std::vector<std::string> events;
    for (std::string line; std::getline(log, line);) {
        // Parsing without exceptions turns a bad line into a discarded value, so the check below
        // can fail with that line as its message.
        const Json json = Json::parse(line, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << line;
        events.push_back(json.value("event", ""));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"sign_in", "increment_achievement", "report_score", "show_achievements",
                                                "show_leaderboard"}));

    // A full log moves aside whole before the next line.
    const std::string logPath = folder / platform::LocalGameServices::kLogFile;
    // One byte over the limit makes the next write move the log aside.
    const std::string full(platform::LocalGameServices::kMaxLogBytes + 1, 'x');
    writeText(logPath, full);
    // The score 1 does not beat 77, yet the report is still logged: the log records calls, not
    // improvements.
    services.reportScore("power", 1, nullptr);
    EXPECT_EQ(readText(logPath + ".1"), full);
    EXPECT_NE(readText(logPath).find("\"report_score\""), std::string::npos);
    // The new log must hold the fresh line without the old content, so it stays far smaller than
    // the full one.
    EXPECT_LT(readText(logPath).size(), 1024u);
}

}  // namespace
