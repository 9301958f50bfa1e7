/*
 * Runs the admin command line in process, with string streams in place of the terminal, and checks
 * the exit status and the text of both streams. Each test has its own temporary folder, where
 * input files lie beside the data folder and not in it, so a snapshot of the data folder shows
 * only what the tool wrote. Accepted commands are checked by reading back through further
 * commands, refused ones by comparing snapshots. Status 0 means done, 1 that the store could not
 * do what was asked, and 2 that the arguments or the input were bad.
 */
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
#include "engine/time/date_time.h"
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
    // The data path is set through a static call and so outlives the fixture; it is reset here to
    // keep one test's folder from reaching the next.
    void TearDown() override { engine::Files::setDataPath(""); }

    AdminRun admin(std::vector<std::string> args) {
        // The folder option goes in front of the command, so every run in a test shares one store.
        // A row that tests --data-dir itself therefore gives the option a second time, at the end.
        args.insert(args.begin(), {"--data-dir", data});
        std::ostringstream out;
        std::ostringstream err;
        const int status = admin::runBackendAdmin(args, out, err);
        return {status, out.str(), err.str()};
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is handed to a run. Binary mode keeps line ends and invalid UTF-8 as
        // given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Every file under the data folder with its bytes.
    std::vector<std::string> snapshot() {
        std::vector<std::string> files;
        // A data folder that does not exist yet counts as one without files; iterating over a
        // missing folder would throw.
        if (!std::filesystem::exists(data)) return files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(data))
            files.push_back(e.path().string() + "=" + engine::Files::readAll(e.path().string()).value_or("?"));
        // Directory iteration has no fixed order, so without sorting two snapshots of the same
        // files could compare unequal.
        std::sort(files.begin(), files.end());
        return files;
    }

    // The run exits 2 with that one line and leaves the data folder as it was.
    void expectRefused(const std::vector<std::string>& args, const std::string& line, const std::vector<std::string>& before) {
        SCOPED_TRACE(line);
        const AdminRun run = admin(args);
        EXPECT_EQ(run.status, 2);
        // The whole text is compared, so a second line or a missing newline fails as well as a
        // wrong reason.
        EXPECT_EQ(run.err, "velor_admin: " + line + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(snapshot(), before);
    }

    // Must stay declared ahead of data, whose initializer uses it: members are initialized in the
    // order of declaration.
    test::TempFolder folder;
    std::string data = folder / "data";
    // Compact, with keys out of alphabetical order and text beyond ASCII, so a round trip shows a
    // change of spacing, key order or encoding.
    const std::string document = R"({"android_min_version":"1.0.0","notice":[{"body":"Hello, 여러분"}],"is_aos_safe_on":true})";
};

TEST_F(BackendAdminTest, GameInformationSetThenShowGivesTheSameDocument) {
    // ordered_json keeps the keys in their written order; the plain json type would sort them, and
    // the comparison with document below would fail.
    const std::string pretty = nlohmann::ordered_json::parse(document).dump(4) + "\n";
    const AdminRun set = admin({"game-info", "set", file("info.json", pretty)});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.err, "");
    const AdminRun show = admin({"game-info", "show"});
    ASSERT_EQ(show.status, 0) << show.err;
    // The file was indented by four spaces, yet show prints the compact form on one line, with the
    // keys in the order of the file.
    EXPECT_EQ(show.out, document + "\n");
    EXPECT_EQ(nlohmann::json::parse(show.out), nlohmann::json::parse(pretty));

    const AdminRun get = admin({"kv", "get", "GAME_INFORMATION"});
    EXPECT_EQ(get.out, document + "\n");
    const AdminRun list = admin({"kv", "list"});
    // The size is in bytes and not in characters: each Hangul syllable in the document counts as
    // three.
    EXPECT_EQ(list.out, "GAME_INFORMATION\t" + std::to_string(document.size()) + "\n");
    // The last argument is a prefix of the key, so "GAME_" finds the one entry; a prefix that
    // matches nothing gives empty output and is no error.
    EXPECT_EQ(admin({"kv", "list", "GAME_"}).out, list.out);
    EXPECT_EQ(admin({"kv", "list", "NOTE"}).out, "");
    // Unlike a listing that finds nothing, asking for one absent key is a failure, with status 1
    // because the arguments themselves were well formed.
    const AdminRun missing = admin({"kv", "get", "note"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "velor_admin: nothing is stored under 'note'\n");

    // Opens the same database file the tool uses, so the player is written by the game's service
    // and then read by the command.
    platform::LocalBackendService service(data + "/" + platform::LocalBackendService::kFileName);
    service.setPlayerInformation("u1", "Tessa", "en_US", 7);
    service.start("u1");
    std::string error;
    const auto players = service.players(error);
    // Stops the test before the indexing below if the read failed or the player is not there
    // exactly once.
    ASSERT_TRUE(players && players->size() == 1) << error;
    // Both start times come from the service's own record, since they depend on when the test runs
    // and cannot be written out here.
    EXPECT_EQ(admin({"players", "list"}).out, "u1\tTessa\ten_US\t7\t" + std::to_string((*players)[0].firstStart) + "\t" +
                                                  std::to_string((*players)[0].lastStart) + "\n");
}

// Bad input exits 2 with one line naming the argument and the reason, and writes nothing.
TEST_F(BackendAdminTest, BadInputIsRefusedAndWritesNothing) {
    // Stores a valid document first, so a refused set that still overwrote it would show in the
    // snapshot.
    ASSERT_EQ(admin({"game-info", "set", file("seed.json", document)}).status, 0);
    const std::vector<std::string> before = snapshot();
    // The wrapping adds eight bytes to a string that already fills the limit, so the file is just
    // over it.
    const std::string big = "{\"a\":\"" + std::string(platform::LocalBackendService::kMaxValueBytes, 'x') + "\"}";
    struct Row {
        std::vector<std::string> args;
        std::string line;
    };
    const std::string folderPath = folder.path();
    // Every file() call in the table runs while the table is built, before the first row is tried.
    // Byte positions count from zero: twelve bytes come before the bad one in latin1.json, six in
    // overlong.json. In deep.json sixteen arrays inside the object make seventeen levels, one over
    // the limit. A control byte in an argument is printed as text such as \x1b, so it can neither
    // break the single line nor act on a terminal. Player data is tried with two and seven pieces,
    // to either side of the six required.
    const std::vector<Row> rows = {
        {{"frobnicate"}, "frobnicate: unknown command (game-info, kv, players, mail, ranking, coupon)"},
        {{}, "COMMAND: missing; expected game-info, kv, players, mail, ranking or coupon"},
        {{"--verbose", "kv", "list"}, "--verbose: unknown option (--data-dir DIR, and for ranking add --nickname N and --country C)"},
        {{"--country", "X", "mail", "list"}, "--country: only for ranking add"},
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
    // All rows share one snapshot, so the first row that writes something fails and so do the rows
    // after it; look at the earliest failure.
    for (const Row& row : rows) expectRefused(row.args, row.line, before);
    // Not JSON: the parser's own words follow.
    const AdminRun broken = admin({"game-info", "set", file("broken.json", "{\"a\": ")});
    EXPECT_EQ(broken.status, 2);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the message is the JSON library's wording and is left open.
    EXPECT_EQ(broken.err.rfind("velor_admin: " + folder / "broken.json" + ": not JSON: ", 0), 0u) << broken.err;
    // The parser's words must not bring line breaks of their own: the one newline is that at the
    // end.
    EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1);
    EXPECT_EQ(snapshot(), before);
}

// Follows one table through its life. Each add names a player by the second argument, and a table
// keeps one row for each, so three adds leave two rows.
TEST_F(BackendAdminTest, RankingRowsAreAddedListedAndCleared) {
    const std::string data6 = "AOS:P:Hero:Warrior:Normal:1,000";
    ASSERT_EQ(admin({"ranking", "add", "raid_1", "QUFB", "5", data6, "--nickname", "Ann"}).status, 0);
    ASSERT_EQ(admin({"ranking", "add", "raid_1", "QkJC", "9", data6, "--country", "Korean"}).status, 0);
    ASSERT_EQ(admin({"ranking", "add", "raid_1", "QUFB", "3", data6}).status, 0);  // lower: the best stays
    const AdminRun list = admin({"ranking", "list", "raid_1"});
    ASSERT_EQ(list.status, 0) << list.err;
    // Rows come highest score first, with the rank in front. The player added twice keeps 5 over
    // the later 3, and the nickname Ann also stays though the second add gave none. A country left
    // out reads None, while a nickname left out is an empty column.
    EXPECT_EQ(list.out, "1\tQkJC\t9\tKorean\t\t" + data6 + "\n2\tQUFB\t5\tNone\tAnn\t" + data6 + "\n");
    EXPECT_EQ(admin({"ranking", "list", "raid_2"}).out, "");
    // The count is of rows removed, two here, and not of the three adds made.
    EXPECT_EQ(admin({"ranking", "clear", "raid_1"}).out, "removed 2\n");
    EXPECT_EQ(admin({"ranking", "list", "raid_1"}).out, "");
}

// A database the tool cannot use exits 1 and stays as it was.
TEST_F(BackendAdminTest, ADatabaseFailureExitsOne) {
    // Lets the tool set up its database first, so that the version written below lands in an
    // otherwise valid one.
    ASSERT_EQ(admin({"kv", "list"}).status, 0);
    const std::string path = data + "/" + platform::LocalBackendService::kFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // user_version is a number SQLite keeps in the file header for the application's own use.
    // Setting it to 9 gives the tool a schema version it has to turn down.
    sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Taken after the version was changed and the handle closed, so the comparison covers only
    // what the refused run does.
    const std::vector<std::string> before = snapshot();
    const AdminRun run = admin({"game-info", "set", file("info.json", document)});
    EXPECT_EQ(run.status, 1);
    // Only the part that names the version is checked, as the rest of the message is not this
    // test's concern.
    EXPECT_NE(run.err.find("schema version 9"), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(), before);
}

}  // namespace

namespace {

// mail add, list and remove; list shows every post with its uses, or those a player would get.
TEST_F(BackendAdminTest, MailIsAddedListedAndRemoved) {
    const AdminRun gold = admin({"mail", "add", "--all", "--item", "Gold", "--count", "5000", "--message", "Korean,골드,선물#English,Gold,A gift"});
    ASSERT_EQ(gold.status, 0) << gold.err;
    // add prints the new post's id and a newline; the last character is cut off so that the id can
    // be used as an argument and in expected lines.
    const std::string goldUid = gold.out.substr(0, gold.out.size() - 1);
    ASSERT_EQ(goldUid.size(), 32u) << gold.out;
    const AdminRun diamonds = admin({"mail", "add", "--to", "u1", "--item", "Diamond", "--count", "30", "--expire-sec", "20"});
    ASSERT_EQ(diamonds.status, 0) << diamonds.err;
    const std::string diamondUid = diamonds.out.substr(0, diamonds.out.size() - 1);
    ASSERT_EQ(admin({"mail", "add", "--to", "u2", "--item", "Sword:Ice:None:12:3:S:Epic", "--count", "1"}).status, 0);

    const AdminRun all = admin({"mail", "list"});
    ASSERT_EQ(all.status, 0) << all.err;
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_EQ(lines(all.out), 3);
    // A prefix test: the gold post was added first and must be listed first. Its recipient column
    // is * because it goes to all, and without --expire-sec its expiry reads never.
    EXPECT_EQ(all.out.rfind(goldUid + "\t*\tGold\t5000\tnever\t0\tKorean,골드,선물#English,Gold,A gift\n", 0), 0u) << all.out;
    // Checked only up to the count, because the expiry that follows depends on the time of the
    // run.
    EXPECT_NE(all.out.find(diamondUid + "\tu1\tDiamond\t30\t"), std::string::npos) << all.out;
    const AdminRun forU1 = admin({"mail", "list", "--to", "u1"});
    // Two lines: the post to all and the player's own. The one for u2 is left out.
    EXPECT_EQ(lines(forU1.out), 2);
    EXPECT_EQ(forU1.out.find("u2"), std::string::npos);

    EXPECT_EQ(admin({"mail", "remove", goldUid}).status, 0);
    // The id was valid a moment ago, so this shows that the first removal took effect, and that
    // removing an absent post is a failure with status 1 and not a silent success.
    const AdminRun again = admin({"mail", "remove", goldUid});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "velor_admin: no post '" + goldUid + "'\n");
    EXPECT_EQ(lines(admin({"mail", "list"}).out), 2);
}

// What the game would skip is refused before anything is written.
TEST_F(BackendAdminTest, MailTheGameWouldSkipIsRefused) {
    // A listing first, so that whatever the tool creates on opening its store is already in the
    // snapshot and is not taken for a write by a refused command.
    ASSERT_EQ(admin({"mail", "list"}).status, 0);
    const std::vector<std::string> before = snapshot();
    const std::vector<std::string> add = {"mail", "add", "--all", "--item", "Gold"};
    // Appends to a copy of the shared start, which lacks --count on purpose: rows supply it
    // themselves, and the row that adds nothing gets the error for its absence.
    const auto with = [&add](std::vector<std::string> more) {
        std::vector<std::string> args = add;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const std::string countRule = ": a count is a whole number from 1 to 2147483647";
    // Numbers are tried right outside their limits: 0 and 2147483648 for a count, 0 and 315360001
    // for an expiry, where ten years of 365 days are 315360000 seconds. Message entries are
    // numbered from 1, so "Korean,a,b#English,a,b,c" is refused for entry 2, which splits into
    // four pieces. Adding --to to the shared start gives both kinds of recipient, and the row with
    // neither gets the same line.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {with({"--count", "0"}), "0" + countRule},
        {with({"--count", "-5"}), "-5" + countRule},
        {with({"--count", "3.5"}), "3.5" + countRule},
        {with({"--count", "1e400"}), "1e400" + countRule},
        {with({"--count", "abc"}), "abc" + countRule},
        {with({"--count", "2147483648"}), "2147483648" + countRule},
        {with({"--count", "5", "--message", "Korean,제목"}), "--message: entry 1 has 2 pieces; each entry is LANGUAGE,TITLE,MESSAGE, entries joined by #"},
        {with({"--count", "5", "--message", "Korean,a,b#English,a,b,c"}),
         "--message: entry 2 has 4 pieces; each entry is LANGUAGE,TITLE,MESSAGE, entries joined by #"},
        {with({"--count", "5", "--message", "Korean,a,b\n"}), "--message: holds control characters"},
        {with({"--count", "5", "--expire-sec", "0"}), "0: an expiry is a whole number of seconds from 1 to 315360000 (ten years)"},
        {with({"--count", "5", "--expire-sec", "315360001"}), "315360001: an expiry is a whole number of seconds from 1 to 315360000 (ten years)"},
        {with({"--count", "5", "--to", "u1"}), "mail add: give exactly one of --to UUID and --all"},
        {with({"--count"}), "--count: expected a value after it, found nothing"},
        {with({}), "mail add: missing --count N"},
        {{"mail", "add", "--all", "--count", "5"}, "mail add: missing --item CODE"},
        {{"mail", "add", "--item", "Gold", "--count", "5"}, "mail add: give exactly one of --to UUID and --all"},
        {{"mail", "add", "--all", "--item", "Golden", "--count", "5"}, "Golden: no item code the game recognises"},
        {{"mail", "add", "--all", "--item", "None", "--count", "5"}, "None: no item code the game recognises"},
        {{"mail", "add", "--all", "--item", "Sword:Ice", "--count", "5"}, "Sword:Ice: no item code the game recognises"},
        {{"mail", "add", "--to", "a\x1b", "--item", "Gold", "--count", "5"}, "a\\x1b: a player id is 1 to 256 bytes without control characters"},
        {{"mail", "list", "--item", "Gold"}, "--item: unknown option; the form is mail list [--to UUID]"},
        {{"mail", "send"}, "mail send: unknown command; expected mail add, list or remove"},
        {{"mail", "remove"}, "mail remove: the form is mail remove UID"},
        {{"mail"}, "mail: missing; expected mail add, mail list or mail remove UID"},
    };
    for (const auto& row : rows) expectRefused(row.args, row.line, before);
}

// coupon add and list: the grant as given, the count, the uses left and the last valid moment.
TEST_F(BackendAdminTest, CouponsAreAddedAndListed) {
    ASSERT_EQ(admin({"coupon", "add", "WELCOME", "--grant", "Gold", "--count", "1000"}).status, 0);
    // A grant starting with D# is a list with a count for each piece, so --count is left out here
    // and the listing shows 1 for it.
    ASSERT_EQ(admin({"coupon", "add", "OWNER", "--grant", "D#Gold,100#Diamond,5", "--uses", "3", "--until", "2030/01/02 03:04"}).status, 0);
    // A code that is taken is refused by the store with status 1, as the command itself is well
    // formed. The listing below shows that the first grant, Gold and 1000, was not replaced.
    const AdminRun twice = admin({"coupon", "add", "WELCOME", "--grant", "Diamond"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "velor_admin: a coupon 'WELCOME' exists already\n");
    const AdminRun list = admin({"coupon", "list"});
    ASSERT_EQ(list.status, 0) << list.err;
    // Limits not given read unlimited and always. The date was given without seconds and is taken
    // as UTC, so 03:04 becomes 03:04:00. The coupons appear in the order they were added.
    EXPECT_EQ(list.out, "WELCOME\tGold\t1000\tunlimited\talways\t0\n"
                        "OWNER\tD#Gold,100#Diamond,5\t1\t3\t" + engine::DateTime(2030, 1, 2, 3, 4, 0, 0, engine::DateTimeKind::Utc).toString() + "\t0\n");
}

// A grant the game could not read, and bad codes, counts, uses and dates, are refused unwritten.
TEST_F(BackendAdminTest, CouponsTheGameCouldNotReadAreRefused) {
    // As with the mail, a listing comes before the snapshot so that opening the store does not
    // count as a change.
    ASSERT_EQ(admin({"coupon", "list"}).status, 0);
    const std::vector<std::string> before = snapshot();
    // Rows built with this share a valid code, so the refusal comes from the options each one
    // adds.
    const auto add = [](std::vector<std::string> more) {
        std::vector<std::string> args = {"coupon", "add", "CODE"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const std::string form = "the form is coupon add CODE --grant TEXT [--count N] [--uses N] [--until DATE]";
    // Pieces are counted from 1 after the D# mark, and a trailing # opens one more: "D#Gold,1#"
    // fails at piece 2, not at the sound first one. Counts in a piece are tried below and above
    // the range with -1 and 2147483648, and the code of 65 letters is one byte too long.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {add({"--grant", "D#"}), "D#: owner piece 1 '' has no count; each piece is CODE,COUNT"},
        {add({"--grant", "D#Gold,1#"}), "D#Gold,1#: owner piece 2 '' has no count; each piece is CODE,COUNT"},
        {add({"--grant", "D#Gold"}), "D#Gold: owner piece 1 'Gold' has no count; each piece is CODE,COUNT"},
        {add({"--grant", "D#Gold,abc"}), "D#Gold,abc: owner piece 1 'Gold,abc' has no count from 1 to 2147483647"},
        {add({"--grant", "D#Gold,-1"}), "D#Gold,-1: owner piece 1 'Gold,-1' has no count from 1 to 2147483647"},
        {add({"--grant", "D#Gold,2147483648"}), "D#Gold,2147483648: owner piece 1 'Gold,2147483648' has no count from 1 to 2147483647"},
        {add({"--grant", ""}), ": the grant is empty"},
        {add({"--grant", "Gold", "--count", "0"}), "0: a count is a whole number from 1 to 2147483647"},
        {add({"--grant", "Gold", "--uses", "0"}), "0: uses are a whole number from 1 to 2147483647"},
        {add({"--grant", "Gold", "--until", "tomorrow"}), "tomorrow: a date is yyyy/MM/dd, yyyy/MM/dd HH:mm or yyyy/MM/dd HH:mm:ss (UTC)"},
        {add({"--count", "5"}), "coupon add: missing --grant TEXT; " + form},
        {add({"--grant", "Gold", "--to", "u1"}), "--to: unknown option; " + form},
        {{"coupon", "add", std::string(65, 'A'), "--grant", "Gold"}, std::string(65, 'A') + ": a coupon code is 1 to 64 bytes without control characters"},
        {{"coupon", "add", "--grant", "Gold"}, "coupon add: missing CODE; " + form},
        {{"coupon", "use"}, "coupon use: unknown command; expected coupon add or coupon list"},
        {{"coupon"}, "coupon: missing; expected coupon add CODE ... or coupon list"},
    };
    // Each refusal is held against the same snapshot, so a coupon stored by mistake in one row
    // shows there and in the rows that follow.
    for (const auto& row : rows) expectRefused(row.args, row.line, before);
}

}  // namespace
