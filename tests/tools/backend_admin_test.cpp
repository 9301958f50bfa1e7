#include "tools/admin/backend_admin.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "platform/local_backend_service.h"
#include "support/temp_folder.h"

namespace {

struct AdminRun {
    int status = 0;
    std::string out;
    std::string err;
};

class BackendAdminTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Files::setDataPath(""); }

    AdminRun admin(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data});
        std::ostringstream out;
        std::ostringstream err;
        const int status = admin::runBackendAdmin(args, out, err);
        return {status, out.str(), err.str()};
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Every file under the data folder with its bytes.
    std::vector<std::string> snapshot() {
        std::vector<std::string> files;
        if (!std::filesystem::exists(data)) return files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(data))
            files.push_back(e.path().string() + "=" + engine::Files::readAll(e.path().string()).value_or("?"));
        std::sort(files.begin(), files.end());
        return files;
    }

    test::TempFolder folder;
    std::string data = folder / "data";
    const std::string document = R"({"android_min_version":"1.0.0","notice":[{"body":"Hello, 여러분"}],"is_aos_safe_on":true})";
};

TEST_F(BackendAdminTest, GameInformationSetThenShowGivesTheSameDocument) {
    const std::string pretty = nlohmann::ordered_json::parse(document).dump(4) + "\n";
    const AdminRun set = admin({"game-info", "set", file("info.json", pretty)});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.err, "");
    const AdminRun show = admin({"game-info", "show"});
    ASSERT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out, document + "\n");
    EXPECT_EQ(nlohmann::json::parse(show.out), nlohmann::json::parse(pretty));

    const AdminRun get = admin({"kv", "get", "GAME_INFORMATION"});
    EXPECT_EQ(get.out, document + "\n");
    const AdminRun list = admin({"kv", "list"});
    EXPECT_EQ(list.out, "GAME_INFORMATION\t" + std::to_string(document.size()) + "\n");
    EXPECT_EQ(admin({"kv", "list", "GAME_"}).out, list.out);
    EXPECT_EQ(admin({"kv", "list", "NOTE"}).out, "");
    const AdminRun missing = admin({"kv", "get", "note"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "velor_admin: nothing is stored under 'note'\n");

    platform::LocalBackendService service(data + "/" + platform::LocalBackendService::kFileName);
    service.setPlayerInformation("u1", "Tessa", "en_US", 7);
    service.start("u1");
    std::string error;
    const auto players = service.players(error);
    ASSERT_TRUE(players && players->size() == 1) << error;
    EXPECT_EQ(admin({"players", "list"}).out, "u1\tTessa\ten_US\t7\t" + std::to_string((*players)[0].firstStart) + "\t" +
                                                  std::to_string((*players)[0].lastStart) + "\n");
}

// Bad input exits 2 with one line naming the argument and the reason, and writes nothing.
TEST_F(BackendAdminTest, BadInputIsRefusedAndWritesNothing) {
    ASSERT_EQ(admin({"game-info", "set", file("seed.json", document)}).status, 0);
    const std::vector<std::string> before = snapshot();
    const std::string big = "{\"a\":\"" + std::string(platform::LocalBackendService::kMaxValueBytes, 'x') + "\"}";
    struct Row {
        std::vector<std::string> args;
        std::string line;
    };
    const std::string folderPath = folder.path();
    const std::vector<Row> rows = {
        {{"frobnicate"}, "frobnicate: unknown command (game-info, kv, players, ranking)"},
        {{}, "COMMAND: missing; expected game-info, kv, players or ranking"},
        {{"--verbose", "kv", "list"}, "--verbose: unknown option (--data-dir DIR, and for ranking add --nickname N and --country C)"},
        {{"kv", "list", "--data-dir"}, "--data-dir: expected a folder after it, found nothing"},
        {{"game-info", "put"}, "game-info put: unknown command; expected game-info set FILE or show"},
        {{"game-info", "set"}, "game-info set: missing argument; the form is game-info set FILE"},
        {{"game-info", "show", "x"}, "x: unexpected argument; the form is game-info show"},
        {{"game-info", "set", folder / "none.json"}, folder / "none.json" + ": cannot be read"},
        {{"game-info", "set", folderPath}, folderPath + ": a folder, not a file"},
        {{"game-info", "set", file("list.json", "[1, 2]")}, folder / "list.json" + ": not one JSON object but an array"},
        {{"game-info", "set", file("number.json", "42")}, folder / "number.json" + ": not one JSON object but a single value"},
        {{"game-info", "set", file("big.json", big)}, folder / "big.json" + ": larger than 1 MiB"},
        {{"game-info", "set", file("latin1.json", "{\"body\":\"caf\xe9\"}")}, folder / "latin1.json" + ": not UTF-8 (byte 12)"},
        {{"game-info", "set", file("overlong.json", "{\"a\":\"\xc0\xaf\"}")}, folder / "overlong.json" + ": not UTF-8 (byte 6)"},
        // What the game's own reader cannot use.
        {{"game-info", "set", file("deep.json", "{\"a\":" + std::string(16, '[') + std::string(16, ']') + "}")},
         folder / "deep.json" + ": Cannot load Game Information: nested deeper than 16"},
        {{"game-info", "set", file("typed.json", "{\"is_android_maintenance\":1}")},
         folder / "typed.json" + ": Cannot load Game Information: \"is_android_maintenance\" is not true or false"},
        {{"game-info", "set", file("negative.json", "{\"exp_event_multiply\":-2}")},
         folder / "negative.json" + ": Cannot load Game Information: \"exp_event_multiply\" is negative"},
        {{"game-info", "set", file("refresh.json", "{\"boss_raid_ranking_refresh_time\":0}")},
         folder / "refresh.json" + ": Cannot load Game Information: \"boss_raid_ranking_refresh_time\" is not above 0"},
        {{"kv", "get"}, "kv get: missing argument; the form is kv get KEY"},
        {{"kv", "get", std::string(257, 'k')}, std::string(257, 'k') + ": a key is at most 256 bytes without control characters"},
        {{"kv", "get", "a\x1b[2J"}, "a\\x1b[2J: a key is at most 256 bytes without control characters"},
        {{"kv", "list", "a", "b"}, "b: unexpected argument; the form is kv list [PREFIX]"},
        {{"players"}, "players: unknown command; expected players list"},
        {{"ranking", "show", "t"}, "ranking show: unknown command; expected ranking add, list or clear"},
        {{"ranking", "add", "t", "u", "12"}, "ranking add: missing argument; the form is ranking add TABLE UUID SCORE PLAYERDATA [--nickname N] [--country C]"},
        {{"ranking", "add", "t", "u", "12.5", "A:B:C:D:E:F"}, "12.5: the score is a whole number in the 32-bit range"},
        {{"ranking", "add", "t", "u", "3000000000", "A:B:C:D:E:F"}, "3000000000: the score is a whole number in the 32-bit range"},
        {{"ranking", "add", "t", "u", "12", "A:B"}, "A:B: the player data is six pieces joined by ':'"},
        {{"ranking", "add", "t", "u", "12", "A:B:C:D:E:F:G"}, "A:B:C:D:E:F:G: the player data is six pieces joined by ':'"},
        {{"ranking", "add", "t\x01", "u", "12", "A:B:C:D:E:F"}, "t\\x01: a table id or uuid is 1 to 256 bytes without control characters"},
        {{"ranking", "list", "t", "--nickname", "N"}, "--nickname: only for ranking add"},
        {{"ranking", "add", "t", "u", "12", "A:B:C:D:E:F", "--country"}, "--country: expected a text after it, found nothing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const AdminRun run = admin(row.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "velor_admin: " + row.line + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(snapshot(), before);
    }
    // Not JSON: the parser's own words follow.
    const AdminRun broken = admin({"game-info", "set", file("broken.json", "{\"a\": ")});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err.rfind("velor_admin: " + folder / "broken.json" + ": not JSON: ", 0), 0u) << broken.err;
    EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(BackendAdminTest, RankingRowsAreAddedListedAndCleared) {
    const std::string data6 = "AOS:P:Hero:Warrior:Normal:1,000";
    ASSERT_EQ(admin({"ranking", "add", "raid_1", "QUFB", "5", data6, "--nickname", "Ann"}).status, 0);
    ASSERT_EQ(admin({"ranking", "add", "raid_1", "QkJC", "9", data6, "--country", "Korean"}).status, 0);
    ASSERT_EQ(admin({"ranking", "add", "raid_1", "QUFB", "3", data6}).status, 0);  // lower: the best stays
    const AdminRun list = admin({"ranking", "list", "raid_1"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "1\tQkJC\t9\tKorean\t\t" + data6 + "\n2\tQUFB\t5\tNone\tAnn\t" + data6 + "\n");
    EXPECT_EQ(admin({"ranking", "list", "raid_2"}).out, "");
    EXPECT_EQ(admin({"ranking", "clear", "raid_1"}).out, "removed 2\n");
    EXPECT_EQ(admin({"ranking", "list", "raid_1"}).out, "");
}

// A database the tool cannot use exits 1 and stays as it was.
TEST_F(BackendAdminTest, ADatabaseFailureExitsOne) {
    ASSERT_EQ(admin({"kv", "list"}).status, 0);
    const std::string path = data + "/" + platform::LocalBackendService::kFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::vector<std::string> before = snapshot();
    const AdminRun run = admin({"game-info", "set", file("info.json", document)});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("schema version 9"), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
