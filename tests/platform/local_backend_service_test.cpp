/*
 * Exercises LocalBackendService on real SQLite files and in-memory databases: what it does with
 * whatever stands at its path, which keys and values it takes, and how players, mail and coupons
 * are kept. File tests prepare the path first and then open the service, because opening is when
 * the file is checked, moved aside, migrated or left alone. Mail and coupon tests replace
 * mailClock, so time moves when they change a variable. Requests answer with JSON holding a
 * status, while listing calls such as keys and players return an optional and take an error
 * string.
 */
#include "platform/local_backend_service.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "support/stray_entry.h"
#include "support/temp_folder.h"

namespace {

using Service = platform::LocalBackendService;

// A file that cannot be read gives a marker instead of an empty string, so it is not mistaken for
// an empty file.
std::string bytesOf(const std::string& path) { return engine::Files::readAll(path).value_or("<unreadable>"); }

// The names in a folder, sorted.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs SQL on the file with a connection of the test's own.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed open returns from this helper alone; the calling test goes on with the file
    // unprepared.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The service stores and reads back, also after it is opened again.
void expectWorks(const std::string& path) {
    {
        // The inner scope closes this service before the next one opens, so the value read below
        // must come from the file and not from memory.
        Service service(path);
        ASSERT_TRUE(service.isAvailable());
        EXPECT_EQ(service.storeValue("note", "hello", false, "")["status"], "SUCCESS");
    }
    Service again(path);
    EXPECT_EQ(again.loadValue("note")["value"], "hello");
}

// What stands at the database's name: made when missing, moved aside and told when it is not a
// plain file, kept as broken when it is not a database, never written when it is newer.
TEST(LocalBackendServiceFile, TheDatabaseFileTable) {
    struct Row {
        const char* what;
        // Puts the obstacle at path. The second argument names a file beside the database that a
        // link can point to.
        std::function<void(const std::string& path, const std::string& outside)> put;
        const char* aside;   // the name it is moved to ("" when it stays), a prefix for the broken copy
        const char* notice;  // words the notice holds
    };
    const Row rows[] = {
        {"missing", [](const std::string&, const std::string&) {}, "", ""},
        {"a folder", [](const std::string& p, const std::string& o) { test::makeStray(test::StrayKind::Folder, p, o); },
         ".stray", "was not a plain file; it was moved aside as"},
        {"a link", [](const std::string& p, const std::string& o) { test::makeStray(test::StrayKind::LinkOut, p, o); },
         ".stray", "was not a plain file; it was moved aside as"},
        {"a pipe", [](const std::string& p, const std::string& o) { test::makeStray(test::StrayKind::Pipe, p, o); }, ".stray",
         "was not a plain file; it was moved aside as"},
        {"garbage bytes", [](const std::string& p, const std::string&) { std::ofstream(p, std::ios::binary) << std::string(3000, '\x5a'); },
         ".broken-", "was not a sound database"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempFolder folder;
        const std::string path = folder / Service::kFileName;
        const std::string outside = folder / "outside.txt";
        // Serves as the link's target. Its text is compared at the end, which would show a service
        // that followed the link and wrote through it.
        std::ofstream(outside) << "outside\n";
        row.put(path, outside);
        // symlink_status does not follow links, so a link counts as a link and not as the file
        // behind it. Folder, link and pipe leave this empty, which also keeps the test from
        // reading a pipe that has no writer. Just the garbage row has bytes to compare later.
        const std::string before = std::filesystem::is_regular_file(std::filesystem::symlink_status(path)) ? bytesOf(path) : "";
        {
            Service service(path);
            ASSERT_TRUE(service.isAvailable());
            // An empty notice marks the row where nothing was in the way: a missing file is made
            // without telling anyone.
            if (*row.notice == '\0') {
                EXPECT_TRUE(service.notices().empty());
            } else {
                ASSERT_EQ(service.notices().size(), 1u);
                EXPECT_NE(service.notices()[0].find(row.notice), std::string::npos) << service.notices()[0];
                // The notice has to name the new place by full path. For the broken copy just the
                // prefix is known here, because its name goes on after ".broken-".
                EXPECT_NE(service.notices()[0].find(path + row.aside), std::string::npos) << service.notices()[0];
            }
        }
        // Whatever stood here before, a plain file must now hold the name, and expectWorks then
        // stores and reloads through it.
        EXPECT_EQ(test::entryType(path), std::filesystem::file_type::regular);
        expectWorks(path);
        EXPECT_EQ(bytesOf(outside), "outside\n");
        if (*row.aside == '\0') continue;
        std::string kept;
        for (const std::string& name : entries(folder.path()))
            if (name.rfind(std::string(Service::kFileName) + row.aside, 0) == 0) kept = folder / name;
        ASSERT_FALSE(kept.empty()) << "nothing was moved aside";
        // Stray entries have no saved bytes, so for them it is enough that the moved entry exists.
        // The 3000 garbage bytes must be found unchanged in the copy.
        if (!before.empty()) {
            EXPECT_EQ(bytesOf(kept), before) << "the broken file is kept as it was";
        }
    }
}

// A database a later game migrated is never written: every request answers unavailable.
TEST(LocalBackendServiceFile, ANewerSchemaIsLeftAsItIs) {
    test::TempFolder folder;
    const std::string path = folder / Service::kFileName;
    { Service made(path); }
    // One above the current version is the smallest number the service must treat as newer.
    const int newer = Service::kSchemaVersion + 1;
    runSql(path, ("PRAGMA user_version = " + std::to_string(newer)).c_str());
    // Read after the version was raised, so the comparison at the end covers what opening and the
    // refused requests do to the file, and not the test's own change.
    const std::string before = bytesOf(path);
    {
        Service service(path);
        EXPECT_FALSE(service.isAvailable());
        ASSERT_EQ(service.notices().size(), 1u);
        const std::string said = "schema version " + std::to_string(newer) + ", newer than this game's " + std::to_string(Service::kSchemaVersion);
        EXPECT_NE(service.notices()[0].find(said), std::string::npos) << service.notices()[0];
        // Writes and reads are both tried: an unavailable service refuses a load as well as a
        // store, and answers with a status instead of throwing.
        const nlohmann::json answers[] = {service.setPlayerInformation("u", "n", "en_US", 1), service.start("u"),
                                          service.storeValue("k", "v", false, "u"), service.loadValue("k")};
        for (const auto& a : answers) EXPECT_EQ(a["status"], Service::kUnavailable) << a.dump();
        std::string error;
        // Listing calls have no status field, so the refusal shows as an empty optional together
        // with a filled error.
        EXPECT_FALSE(service.keys("", error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(bytesOf(path), before);
    // The folder holds the one file, so no copy was moved aside and no journal was left beside it.
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{Service::kFileName}));
}

// A database whose pages are damaged fails its quick check and is kept aside like garbage.
TEST(LocalBackendServiceFile, ADamagedDatabaseIsKeptAsBroken) {
    test::TempFolder folder;
    const std::string path = folder / Service::kFileName;
    {
        Service made(path);
        // Fifty values of 500 bytes make 25000 bytes, enough to spread the database well past the
        // 4096 bytes overwritten below.
        for (int i = 0; i < 50; ++i) made.storeValue("key" + std::to_string(i), std::string(500, 'v'), false, "");
    }
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // Overwrites bytes 4096 to 8191 and leaves the start of the file alone. The SQLite header
        // stays intact, so the file still looks like a database and the damage shows only when its
        // pages are checked. Opening with in and out together keeps the rest of the content.
        file.seekp(4096);
        file << std::string(4096, '\xff');
    }
    const std::string before = bytesOf(path);
    Service service(path);
    ASSERT_TRUE(service.isAvailable());
    ASSERT_EQ(service.notices().size(), 1u);
    EXPECT_NE(service.notices()[0].find("was not a sound database"), std::string::npos) << service.notices()[0];
    std::string error;
    // The replacement starts empty; the fifty keys are not carried over from the damaged file.
    EXPECT_EQ(service.keys("", error)->size(), 0u);
    const std::vector<std::string> names = entries(folder.path());
    ASSERT_EQ(names.size(), 2u);
    // Names are sorted and the copy's name begins with the database's own, so the shorter name
    // comes first and the copy is at index 1.
    EXPECT_EQ(bytesOf(folder / names[1]), before);
}

TEST(LocalBackendServiceData, KeysAndValuesAreDataNeverSql) {
    Service service(":memory:");
    const std::string key = "a'b\";DROP TABLE key_values;--";
    // The explicit length of 33 keeps the zero byte and the "tail" after it; without it the string
    // would end at the zero. The value must come back whole, so it cannot be handled as
    // zero-terminated text.
    const std::string value = std::string("x'); DELETE FROM players; --\0tail", 33);
    EXPECT_EQ(service.storeValue(key, value, false, "owner'--")["status"], "SUCCESS");
    EXPECT_EQ(service.loadValue(key)["value"], value);
    EXPECT_EQ(service.storeValue("100%_done", "1", false, "")["status"], "SUCCESS");
    std::string error;
    const auto listed = service.keys("100%", error);
    ASSERT_TRUE(listed) << error;
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ((*listed)[0].key, "100%_done");
    // As a LIKE pattern, 1_0 followed by anything would match "100%_done", so an empty result
    // shows that the prefix is compared literally.
    EXPECT_EQ(service.keys("1_0", error)->size(), 0u);  // '_' is no wildcard
    EXPECT_EQ(service.keys("", error)->size(), 2u);
    // A key that was never stored loads as an empty value, not as an error.
    EXPECT_EQ(service.loadValue("never stored")["value"], "");
}

// Values up to 1 MiB and keys up to 256 bytes without control characters; anything more is
// refused and nothing stored.
TEST(LocalBackendServiceData, TheLimits) {
    struct Case {
        const char* what;
        std::string key;
        std::size_t valueBytes;
        const char* status;
    };
    // Both limits are inclusive, and each is tried at its last accepted size and one byte above.
    // Control characters in a key give the same status as a key that is too long. The keys differ,
    // so no row sees a value stored by another.
    const Case cases[] = {
        {"a value of exactly 1 MiB", "big", Service::kMaxValueBytes, "SUCCESS"},
        {"a value one byte over", "bigger", Service::kMaxValueBytes + 1, "ERROR_TOO_LARGE"},
        {"a key of 256 bytes", std::string(256, 'k'), 1, "SUCCESS"},
        {"a key of 257 bytes", std::string(257, 'k'), 1, "ERROR_TOO_LARGE"},
        {"a key with a line break", "a\nb", 1, "ERROR_TOO_LARGE"},
        {"a key with a delete character", "a\x7f", 1, "ERROR_TOO_LARGE"},
    };
    Service service(":memory:");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(service.storeValue(c.key, std::string(c.valueBytes, 'v'), false, "")["status"], c.status);
        std::string error;
        const auto stored = service.value(c.key, error);
        // Goes around the JSON answer and looks at the stored row itself, so a refusal that had
        // still written something would show.
        EXPECT_EQ(stored.has_value(), std::string(c.status) == "SUCCESS");
        if (stored) {
            EXPECT_EQ(stored->size(), c.valueBytes);
        }
        // A refused key is refused on a load too; a refused value leaves its key empty.
        const nlohmann::json loaded = service.loadValue(c.key);
        if (!Service::isAcceptableKey(c.key)) {
            EXPECT_EQ(loaded["status"], "ERROR_TOO_LARGE");
        } else if (!stored) {
            EXPECT_EQ(loaded["value"], "");
        }
    }
}

// A database another program holds locked answers a failure once the busy time is up.
TEST(LocalBackendServiceFile, ALockedDatabaseAnswersAFailure) {
    test::TempFolder folder;
    const std::string path = folder / Service::kFileName;
    // Opened before the lock is taken, so the lock meets a request and not the opening of the
    // database.
    Service service(path);
    ASSERT_TRUE(service.isAvailable());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends, here until the
    // ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The steady clock is not moved by changes to the system time, so the measured wait is real.
    const auto started = std::chrono::steady_clock::now();
    const nlohmann::json a = service.storeValue("k", "v", false, "");
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(a["status"], Service::kUnavailable);
    EXPECT_NE(a["reason"].get<std::string>().find("locked"), std::string::npos) << a.dump();
    // A generous bound: it does not pin the busy time, but it fails if the request waits much
    // longer than a player would accept.
    EXPECT_LT(waited, std::chrono::seconds(10));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same service works again once the lock is gone, so one failed request does not make it
    // unavailable for good.
    EXPECT_EQ(service.storeValue("k", "v", false, "")["status"], "SUCCESS");
}

TEST(LocalBackendServiceData, PlayersAreRecordedAndStarted) {
    Service service(":memory:");
    // Starting does not create a player; setPlayerInformation has to come first.
    EXPECT_EQ(service.start("nobody")["status"], Service::kNotFound);
    EXPECT_EQ(service.setPlayerInformation("u1", "Tessa", "ko_KR", 3)["status"], "SUCCESS");
    // The second call for the same id updates the row, so the list below holds one player with the
    // newer name, language and version.
    EXPECT_EQ(service.setPlayerInformation("u1", "Tessa B", "en_US", 4)["status"], "SUCCESS");
    const nlohmann::json first = service.start("u1");
    const nlohmann::json second = service.start("u1");
    EXPECT_NE(first["token"], second["token"]);
    std::string error;
    const auto players = service.players(error);
    ASSERT_TRUE(players) << error;
    ASSERT_EQ(players->size(), 1u);
    const auto& p = (*players)[0];
    EXPECT_EQ(p.nickname, "Tessa B");
    EXPECT_EQ(p.language, "en_US");
    EXPECT_EQ(p.versionCode, 4);
    // The first start's time stays and the last one moves. Each is compared with what its own
    // start answered, so the test needs no measurable gap between the two calls.
    EXPECT_EQ(p.firstStart, first["time"].get<std::int64_t>());
    EXPECT_EQ(p.lastStart, second["time"].get<std::int64_t>());
}

}  // namespace

namespace {

// The mailbox of two players: each lists the posts to it and to everyone, unused and unexpired,
// in the order added, and uses each once; the start counts them.
TEST(LocalBackendServiceMail, PostsAreListedToTheirPlayersAndUsedOncePerPlayer) {
    Service service(":memory:");
    std::int64_t now = 1'800'000'000'000;
    // Captured by reference, so changing now moves the service's time without waiting.
    service.mailClock = [&now] { return now; };
    for (const char* player : {"alice", "bob"}) service.setPlayerInformation(player, player, "en_US", 1);
    std::string error;
    // An empty recipient addresses every player, and a lifetime of 0 means the post does not
    // expire.
    const auto everyone = service.addMail("", "Gold", 5000, "English,Gold,For all", 0, error);
    const auto toAlice = service.addMail("alice", "Diamond", 30, "", 20, error);
    const auto toBob = service.addMail("bob", "Diamond", 7, "", 0, error);
    // Checked before the ids are dereferenced, since a failed addMail gives an empty optional.
    ASSERT_TRUE(everyone && toAlice && toBob) << error;
    const auto uids = [&service](const std::string& player) {
        std::vector<std::string> found;
        // Held in a named variable, because looping over a member of a temporary answer could
        // leave the loop with a destroyed object.
        const nlohmann::json answer = service.listMail(player);
        for (const auto& item : answer["item"]) found.push_back(item["uid"]);
        return found;
    };
    EXPECT_EQ(uids("alice"), (std::vector<std::string>{*everyone, *toAlice}));
    EXPECT_EQ(uids("bob"), (std::vector<std::string>{*everyone, *toBob}));
    const nlohmann::json listed = service.listMail("alice")["item"];
    EXPECT_EQ(listed[0]["item_code"], "Gold");
    EXPECT_EQ(listed[0]["item_count"], 5000);
    EXPECT_EQ(listed[0]["message"], "English,Gold,For all");
    // A post without an expiry is listed with the longest lifetime the service reports instead of
    // 0, which a reader could take for expired.
    EXPECT_EQ(listed[0]["expire_sec"], Service::kMaxMailSeconds);
    EXPECT_EQ(listed[1]["expire_sec"], 20);
    EXPECT_EQ(service.start("alice")["postbox_count"], 2);

    const nlohmann::json used = service.useMail("alice", *everyone);
    EXPECT_EQ(used["status"], "SUCCESS");
    EXPECT_EQ(used["item_code"], "Gold");
    EXPECT_EQ(used["item_count"], 5000);
    // Use is recorded for each player and post: alice cannot take the shared post twice, while bob
    // still can. A post addressed to someone else answers just like one that does not exist.
    EXPECT_EQ(service.useMail("alice", *everyone)["status"], Service::kNotFound);
    EXPECT_EQ(service.useMail("alice", *toBob)["status"], Service::kNotFound);
    EXPECT_EQ(service.useMail("bob", *everyone)["status"], "SUCCESS");
    EXPECT_EQ(uids("alice"), (std::vector<std::string>{*toAlice}));

    // Expired: neither listed nor usable.
    now += 21'000;
    EXPECT_TRUE(uids("alice").empty());
    EXPECT_EQ(service.useMail("alice", *toAlice)["status"], Service::kNotFound);
    // The count follows the same rules as the list: the shared post is used and her own has
    // expired, so none remain.
    EXPECT_EQ(service.start("alice")["postbox_count"], 0);

    const auto all = service.mail("", error);
    ASSERT_TRUE(all) << error;
    // This listing keeps used and expired posts, so three come back although alice's mailbox is
    // empty.
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].uses, 2);
    // The lifetime in seconds is stored as an absolute time in milliseconds: 20 seconds after the
    // start is 1800000020000.
    EXPECT_EQ((*all)[1].expireAt, 1'800'000'000'000 + 20'000);
    // A player's listing holds the posts to that player and those to everyone, including the
    // shared one bob has already used.
    EXPECT_EQ(service.mail("bob", error)->size(), 2u);
    EXPECT_TRUE(service.removeMail(*everyone, error));
    // Removing a post that is gone returns false but leaves the error empty, so a caller can tell
    // "not there" from a failure.
    EXPECT_FALSE(service.removeMail(*everyone, error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(uids("bob"), (std::vector<std::string>{*toBob}));
}

// The database's user_version, read with a connection of the test's own.
int userVersion(const std::string& path) {
    sqlite3* db = nullptr;
    // No schema has this version, so a failed open or query cannot pass for a real one.
    int version = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int(statement, 0);
        // Finalizing a null statement does nothing, so this also holds when the prepare failed.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return version;
}

// The first schema as it was written, with one value.
constexpr const char* kFirstSchema =
    "CREATE TABLE players (uuid TEXT PRIMARY KEY NOT NULL, nickname TEXT NOT NULL, language TEXT NOT NULL,"
    "  version_code INTEGER NOT NULL, token TEXT NOT NULL DEFAULT '', first_start INTEGER NOT NULL DEFAULT 0,"
    "  last_start INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE key_values (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL, private INTEGER NOT NULL,"
    "  owner TEXT NOT NULL, time INTEGER NOT NULL);"
    "INSERT INTO key_values VALUES ('note', 'kept', 0, '', 0);"
    "PRAGMA user_version = 1;";
// The second schema's step as it was written (the rankings), with one row.
constexpr const char* kSecondSchemaStep =
    "CREATE TABLE rankings (table_id TEXT NOT NULL, uuid TEXT NOT NULL, score INTEGER NOT NULL, country TEXT NOT NULL,"
    "  player_data TEXT NOT NULL, nickname TEXT NOT NULL, time INTEGER NOT NULL, recorded INTEGER NOT NULL,"
    "  PRIMARY KEY (table_id, uuid));"
    "CREATE INDEX rankings_order ON rankings (table_id, score DESC, recorded);"
    "INSERT INTO rankings VALUES ('raid_1', 'a', 7, 'English', 'AOS:P:a:Warrior:Normal:1', 'Alice', 0, 1);"
    "PRAGMA user_version = 2;";
// The third schema's step as it was written (the mailbox), with one post.
constexpr const char* kThirdSchemaStep =
    "CREATE TABLE mail (uid TEXT PRIMARY KEY NOT NULL, recipient TEXT NOT NULL, item_code TEXT NOT NULL,"
    "  item_count INTEGER NOT NULL, message TEXT NOT NULL, expire_at INTEGER NOT NULL, created INTEGER NOT NULL);"
    "CREATE TABLE mail_uses (uid TEXT NOT NULL, player TEXT NOT NULL, time INTEGER NOT NULL, PRIMARY KEY (uid, player));"
    "INSERT INTO mail VALUES ('kept-post', '', 'Gold', 3, '', 0, 0);"
    "PRAGMA user_version = 3;";

// A database of an older schema runs the later steps once each, in order, and keeps what it held;
// a new one is made at the current schema. The rankings and the mailbox both work after.
TEST(LocalBackendServiceMail, OlderSchemasAreMigrated) {
    struct Row {
        const char* name;
        std::vector<const char*> steps;  // written by hand before the service opens it
        bool hasRankingRow;
    };
    const std::vector<Row> rows = {
        {"new", {}, false},
        {"from the first schema", {kFirstSchema}, false},
        {"from the second schema", {kFirstSchema, kSecondSchemaStep}, true},
        {"from the third schema", {kFirstSchema, kSecondSchemaStep, kThirdSchemaStep}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempFolder folder;
        const std::string path = folder / Service::kFileName;
        // Each step ends by setting user_version, so the last one run decides from which schema
        // the service has to continue.
        for (const char* step : row.steps) runSql(path, step);
        {
            Service service(path);
            ASSERT_TRUE(service.isAvailable());
            EXPECT_TRUE(service.notices().empty());
            if (!row.steps.empty()) {
                EXPECT_EQ(service.loadValue("note")["value"], "kept");
            }
            // The second schema's step inserted a score for "a", which must keep its rank 1
            // through the later steps. The other rows have no such entry and give rank 0.
            const nlohmann::json kept = service.readMyRanking("raid_1", "a");
            EXPECT_EQ(kept["ranking"], row.hasRankingRow ? "1" : "0") << kept.dump();
            EXPECT_EQ(service.recordRanking("raid_1", "b", "English", 9, "AOS:P:b:Warrior:Normal:1", nullptr)["status"], Service::kSuccess);
            std::string error;
            // The third step wrote one post to everyone, so a database made with three steps
            // starts with one and the others with none.
            const std::size_t keptPosts = row.steps.size() >= 3 ? 1u : 0u;
            EXPECT_TRUE(service.addMail("", "Gold", 1, "", 0, error)) << error;
            EXPECT_EQ(service.listMail("anyone")["item"].size(), keptPosts + 1);
            // None of the handwritten steps creates a place for coupons, so this works only when
            // the service itself ran a later step.
            EXPECT_TRUE(service.addCoupon({"WELCOME", "Gold", 10}, error)) << error;
            EXPECT_EQ(service.useCoupon("anyone", "WELCOME")["item_code"], "Gold");
        }
        // Read after the inner scope has closed the service, for the new database and the migrated
        // ones alike.
        EXPECT_EQ(userVersion(path), Service::kSchemaVersion);
        // Opened again nothing runs twice: the rows are still there, once.
        Service again(path);
        ASSERT_TRUE(again.isAvailable());
        EXPECT_EQ(again.listMail("anyone")["item"].size(), row.steps.size() >= 3 ? 2u : 1u);
        std::string error;
        EXPECT_EQ(again.coupons(error)->size(), 1u);
        // The use of this coupon was recorded before the database was closed, so it still counts
        // after reopening.
        EXPECT_EQ(again.useCoupon("anyone", "WELCOME")["status"], Service::kNotFound);
        // Player "b" was added above; "a" is there as well when the second step had been run.
        EXPECT_EQ(again.readRanking("raid_1")["order"].size(), row.hasRankingRow ? 2u : 1u);
    }
}

// Coupons: used once per player, uses left shared by every player, unknown past their date, and a
// code is matched exactly as one bound parameter (quotes and SQL are only characters).
TEST(LocalBackendServiceCoupons, ACouponIsUsedOncePerPlayerWhileItLasts) {
    Service service(":memory:");
    std::int64_t now = 1'800'000'000'000;
    service.mailClock = [&now] { return now; };
    std::string error;
    ASSERT_TRUE(service.addCoupon({"WELCOME", "Gold", 1000}, error)) << error;
    // The fourth value is the number of uses left, shared by the players. Left out, as for
    // WELCOME, it means unlimited.
    ASSERT_TRUE(service.addCoupon({"ONE-LEFT", "Diamond", 5, 1}, error)) << error;
    // The item code goes through as plain text, so its separators come back unchanged with the
    // count 1. The last value is the time in milliseconds until which the coupon holds.
    ASSERT_TRUE(service.addCoupon({"SOON", "D#Gold,100#Diamond,5", 1, Service::kUnlimitedUses, now + 1000}, error)) << error;
    ASSERT_TRUE(service.addCoupon({"O'Brien", "Gold", 1}, error)) << error;
    // A code of 65 characters is refused when added, which is why four coupons are listed at the
    // end and not five.
    EXPECT_FALSE(service.addCoupon({std::string(65, 'A'), "Gold", 1}, error));

    // Folds an answer into one string: "Gold x1000" for a granted item, otherwise the status. This
    // way one comparison covers both the item and its count.
    const auto used = [&service](const char* player, const std::string& code) {
        const nlohmann::json a = service.useCoupon(player, code);
        return a.contains("item_code") ? a["item_code"].get<std::string>() + " x" + std::to_string(a["item_count"].get<std::int64_t>())
                                       : a["status"].get<std::string>();
    };
    const std::string unknown = Service::kNotFound;
    EXPECT_EQ(used("alice", "WELCOME"), "Gold x1000");
    // A repeated use, a wrong case, a spent coupon and an expired one all answer like a code that
    // does not exist.
    EXPECT_EQ(used("alice", "WELCOME"), unknown);
    EXPECT_EQ(used("bob", "WELCOME"), "Gold x1000");
    EXPECT_EQ(used("alice", "welcome"), unknown);
    EXPECT_EQ(used("bob", "ONE-LEFT"), "Diamond x5");
    // alice never used this coupon, but bob took its single use.
    EXPECT_EQ(used("alice", "ONE-LEFT"), unknown);
    EXPECT_EQ(used("alice", "SOON"), "D#Gold,100#Diamond,5 x1");
    // One millisecond past the coupon's end, which lies 1000 after the start.
    now += 1001;
    EXPECT_EQ(used("bob", "SOON"), unknown);
    EXPECT_EQ(used("alice", std::string(65, 'A')), unknown);
    EXPECT_EQ(used("alice", "O'Brien"), "Gold x1");
    // carol has used nothing, so a code that was read as SQL or trimmed down to WELCOME would give
    // her an item instead of the unknown status.
    for (const std::string code : {"' OR '1'='1", "WELCOME' --", "\"WELCOME\"", "x'; DROP TABLE coupons; --", ""})
        EXPECT_EQ(used("carol", code), unknown) << code;

    const auto all = service.coupons(error);
    ASSERT_TRUE(all) << error;
    // Spent and expired coupons stay in this listing.
    ASSERT_EQ(all->size(), 4u);
    EXPECT_EQ((*all)[0].uses, 2);
    // Two uses were counted, yet the unlimited mark is unchanged: it is not a number that is
    // counted down.
    EXPECT_EQ((*all)[0].usesLeft, Service::kUnlimitedUses);
    EXPECT_EQ((*all)[1].usesLeft, 0);
    EXPECT_EQ((*all)[2].validUntil, 1'800'000'001'000);
}

}  // namespace
