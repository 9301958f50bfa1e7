/*
 * Drives the backend client over a local service and checks when each answer arrives, what it says
 * and what the service has stored by then. Requests go through the client, where fault rules may
 * alter them, and their answers wait until a pump or a manual delivery hands them out. Most checks
 * therefore compare two things: a log of answers stamped with the pump number, and the values read
 * straight from the service. The last tests cover the frame loop of a running game and a database
 * file shared with a second connection.
 */
#include "platform/backend_client.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/static_reset.h"
#include "platform/local_backend_service.h"
#include "platform/url_opener.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

// Every value the service holds, by key.
std::map<std::string, std::string> storedIn(platform::LocalBackendService& service) {
    std::string error;
    std::map<std::string, std::string> values;
    const auto keys = service.keys("", error);
    // A function that returns a value cannot use ASSERT, so a failed listing is reported here and
    // the loop then runs over an empty list.
    EXPECT_TRUE(keys) << error;
    for (const auto& entry : keys.value_or(std::vector<platform::LocalBackendService::KeyEntry>{}))
        values[entry.key] = service.value(entry.key, error).value_or("<none>");
    return values;
}

using Kind = platform::BackendFaults::Kind;
using Operation = platform::BackendOperation;

// A client over a fresh in-memory service, pumped by the test, with every answer written down as
// "<pump>:<key>:<status>[:<value>]".
class BackendClientTest : public ::testing::Test {
protected:
    void SetUp() override { engine::StaticReset::resetAll(); }
    void TearDown() override { engine::StaticReset::resetAll(); }

    platform::BackendClient::Handler note(const std::string& key) {
        // The key is copied because the handler runs later, while pumps is read on arrival and so
        // names the pump that delivered the answer. An empty value still adds its colon, as in
        // "1:load user-1_1:SUCCESS:".
        return [this, key](const nlohmann::json& answer) {
            std::string line = std::to_string(pumps) + ":" + key + ":" + answer.value("status", "?");
            if (answer.contains("value")) line.append(":").append(answer["value"].get<std::string>());
            log.push_back(line);
        };
    }
    void pump(int times) {
        for (int i = 0; i < times; ++i) {
            // Counted before the client is pumped, so answers from the first pump are stamped 1.
            ++pumps;
            client.pump();
        }
    }

    // The service must stay declared before the client built on it: members are destroyed in
    // reverse order, so the client goes first.
    platform::LocalBackendService service{":memory:"};
    platform::BackendClient client{service};
    std::vector<std::string> log;
    int pumps = 0;
};

using Log = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

// One row per rule for a store and a load of two keys: what is answered at which pump, what the
// service holds and how many rows it changed. No answer ever comes inside its call.
TEST_F(BackendClientTest, TheFaultTable) {
    // stored matters only for the store half of a row; frames is above zero only for the delay.
    struct Row {
        const char* what;
        std::optional<Kind> kind;
        int frames;
        Log storeLog;
        bool stored;
        Log loadLog;
    };
    const Values both = {{"k1", "v1"}, {"k2", "v2"}};
    // dropRequest and dropAnswer leave the same empty log; only stored tells them apart, since a
    // dropped answer still changes the service. A delay of 3 answers at pump 4, because the
    // undelayed answer already takes one pump.
    const Row rows[] = {
        {"no rule", std::nullopt, 0, {"1:k1:SUCCESS", "1:k2:SUCCESS"}, true, {"1:k1:SUCCESS:v1", "1:k2:SUCCESS:v2"}},
        {"fail", Kind::Fail, 0, {"1:k1:ERROR_INJECTED", "1:k2:ERROR_INJECTED"}, false, {"1:k1:ERROR_INJECTED", "1:k2:ERROR_INJECTED"}},
        {"dropRequest", Kind::DropRequest, 0, {}, false, {}},
        {"dropAnswer", Kind::DropAnswer, 0, {}, true, {}},
        {"duplicate", Kind::Duplicate, 0, {"1:k1:SUCCESS", "1:k1:SUCCESS", "1:k2:SUCCESS", "1:k2:SUCCESS"}, true,
         {"1:k1:SUCCESS:v1", "1:k1:SUCCESS:v1", "1:k2:SUCCESS:v2", "1:k2:SUCCESS:v2"}},
        {"delay 3", Kind::Delay, 3, {"4:k1:SUCCESS", "4:k2:SUCCESS"}, true, {"4:k1:SUCCESS:v1", "4:k2:SUCCESS:v2"}},
        {"reorder", Kind::Reorder, 0, {"1:k2:SUCCESS", "1:k1:SUCCESS"}, true, {"1:k2:SUCCESS:v2", "1:k1:SUCCESS:v1"}},
    };
    for (const Row& row : rows) {
        for (const Operation operation : {Operation::StoreValue, Operation::LoadValue}) {
            const bool storing = operation == Operation::StoreValue;
            SCOPED_TRACE(std::string(row.what) + (storing ? " on a store" : " on a load"));
            // Each row and operation gets its own service and client, so neither values nor rules
            // carry over.
            platform::LocalBackendService fresh(":memory:");
            platform::BackendClient tested(fresh);
            std::string error;
            if (!storing) {
                // The values are put directly into the service, past the client's faults, and
                // before the change count is taken, so they do not count as changes of the row.
                for (const auto& [key, value] : both) ASSERT_TRUE(fresh.put(key, value, error)) << error;
            }
            const std::int64_t changesBefore = fresh.changeCount();
            if (row.kind) tested.faults.add({*row.kind, operation, "", platform::BackendFaults::kEveryCall, row.frames});
            log.clear();
            pumps = 0;
            // The map is walked in key order, so k1 is always requested before k2 and the reorder
            // row must answer k2 first.
            for (const auto& [key, value] : both) {
                if (storing) tested.storeValue(key, value, false, note(key));
                else tested.loadValue(key, note(key));
            }
            EXPECT_EQ(log, Log{}) << "an answer came inside its call";
            // Six pumps go past the latest expected answer, at pump 4, so an extra one at pump 5
            // or 6 would show up in the log.
            for (int i = 0; i < 6; ++i) {
                ++pumps;
                tested.pump();
                if (row.frames > 0 && pumps <= row.frames) {
                    EXPECT_EQ(log, Log{}) << "before pump " << row.frames + 1;
                }
            }
            EXPECT_EQ(log, storing ? row.storeLog : row.loadLog);
            EXPECT_EQ(tested.pendingCount(), 0u);
            // A load must leave both values in place under every rule; a store leaves both or
            // nothing.
            EXPECT_EQ(storedIn(fresh), storing && !row.stored ? Values{} : both);
            // The duplicate row also expects 2 here: the answer is repeated, the write is not.
            EXPECT_EQ(fresh.changeCount() - changesBefore, storing && row.stored ? 2 : 0) << "one change per store";
        }
    }
}

// A rule holds for its next N calls or for all, only on keys with its prefix, and goes with off.
TEST_F(BackendClientTest, RulesHoldForTheirCallsAndKeysUntilOff) {
    // One call only: the store of "1" fails and uses the rule up, so the store of "2" succeeds and
    // is the value kept.
    client.faults.add({Kind::Fail, Operation::StoreValue, "", 1});
    client.storeValue("a", "1", false, note("a"));
    client.storeValue("a", "2", false, note("a"));
    // No number of calls is given, so the rule still holds for user-1_2 after failing user-1_1,
    // and ends only with off().
    client.faults.add({Kind::Fail, Operation::StoreValue, "user-1_"});
    client.storeValue("user-1_1", "x", false, note("user-1_1"));
    client.storeValue("user-2_1", "y", false, note("user-2_1"));
    // The store of this key was failed above, so the load succeeds with an empty value.
    client.loadValue("user-1_1", note("load user-1_1"));  // another operation
    client.storeValue("user-1_2", "x", false, note("user-1_2"));
    client.faults.off();
    client.storeValue("user-1_3", "z", false, note("user-1_3"));
    pump(1);
    EXPECT_EQ(log, (Log{"1:a:ERROR_INJECTED", "1:a:SUCCESS", "1:user-1_1:ERROR_INJECTED", "1:user-2_1:SUCCESS",
                        "1:load user-1_1:SUCCESS:", "1:user-1_2:ERROR_INJECTED", "1:user-1_3:SUCCESS"}));
    EXPECT_EQ(storedIn(service), (Values{{"a", "2"}, {"user-1_3", "z"}, {"user-2_1", "y"}}));
}

// Answers to requests made while answers are handed out wait for the next pump; with manual
// delivery the pump does nothing and deliver() counts the frames.
TEST_F(BackendClientTest, AnswersOfAnswersWaitAFrameAndManualDeliveryHoldsThem) {
    client.storeValue("a", "1", false, [this](const nlohmann::json&) {
        log.push_back(std::to_string(pumps) + ":stored");
        // Asked for from inside a handler during pump 1, so its answer must not be in the log
        // after that pump.
        client.loadValue("a", note("a"));
    });
    pump(1);
    EXPECT_EQ(log, (Log{"1:stored"}));
    client.manualDelivery = true;
    // These pumps deliver nothing, but the helper still counts them, which is why the answer is
    // stamped 4 once it is delivered by hand.
    pump(3);
    EXPECT_EQ(log, (Log{"1:stored"}));
    EXPECT_EQ(client.deliver(), 1u);
    EXPECT_EQ(log, (Log{"1:stored", "4:a:SUCCESS:1"}));
}

// The player's information, a start and the forum page, each answered later with its keys.
TEST_F(BackendClientTest, PlayerStartAndForumPage) {
    // With no player set yet, this start must answer ERROR_NOT_FOUND, while the same call after
    // setPlayerInformation succeeds.
    client.start(note("start before"));
    client.setPlayerInformation("uuid-1", "Tessa", "en_US", 12, note("player"));
    std::vector<nlohmann::json> starts;
    client.start([&starts](const nlohmann::json& a) { starts.push_back(a); });
    client.openForumPage(note("forum"));
    EXPECT_TRUE(starts.empty());
    pump(1);
    EXPECT_EQ(log, (Log{"1:start before:ERROR_NOT_FOUND", "1:player:SUCCESS", "1:forum:SUCCESS"}));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["status"], "SUCCESS");
    EXPECT_EQ(starts[0]["token"].get<std::string>().size(), 32u);
    // The bound tells milliseconds from seconds: a present-day count of seconds since 1970 is far
    // below it.
    EXPECT_GT(starts[0]["time"].get<std::int64_t>(), 1'600'000'000'000);
    EXPECT_EQ(starts[0]["postbox_count"], 0);
    std::string error;
    const auto players = service.players(error);
    ASSERT_TRUE(players) << error;
    ASSERT_EQ(players->size(), 1u);
    EXPECT_EQ((*players)[0].nickname, "Tessa");
    EXPECT_EQ((*players)[0].versionCode, 12);
    // The first start kept is the successful one; the earlier start that found no player leaves no
    // trace.
    EXPECT_EQ((*players)[0].firstStart, starts[0]["time"].get<std::int64_t>());
    // A cast to a reference throws when the current opener is of another type, so the test fails
    // here rather than reading a wrong object.
    auto& opener = dynamic_cast<platform::RecordingUrlOpener&>(platform::UrlOpener::current());
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{client.settings.forumPageAddress}));
}

// The text only has to contain SUCCESS, so PARTIAL_SUCCESS passes. A missing status, or one that
// is a number, counts as no success and must not throw.
TEST(BackendClientStatus, SuccessIsAStatusTextHoldingSuccess) {
    struct Case {
        const char* answer;
        bool success;
    };
    const Case cases[] = {{R"({"status":"SUCCESS"})", true},         {R"({"status":"PARTIAL_SUCCESS"})", true},
                          {R"({"status":"error"})", false},          {R"({"status":"ERROR_NOT_FOUND"})", false},
                          {R"({"value":"SUCCESS"})", false},         {R"({"status":1})", false}};
    for (const Case& c : cases) EXPECT_EQ(platform::BackendClient::isSuccess(nlohmann::json::parse(c.answer)), c.success) << c.answer;
}

TEST(BackendFaultsParse, ReadsRulesAndSaysWhatItExpected) {
    struct Case {
        const char* text;
        const char* error;  // empty: read
        Kind kind = Kind::Fail;
        Operation operation = Operation::StoreValue;
        int calls = platform::BackendFaults::kEveryCall;
        int frames = 0;
    };
    // In "delay 3 loadValue 2" the number before the operation is the frames and the one after it
    // the calls. Without the last number the rule holds for every call, as the default of calls
    // says.
    const Case cases[] = {
        {"fail storeValue 1", "", Kind::Fail, Operation::StoreValue, 1},
        {"dropAnswer loadValue", "", Kind::DropAnswer, Operation::LoadValue},
        {"delay 3 loadValue 2", "", Kind::Delay, Operation::LoadValue, 2, 3},
        {"reorder start", "", Kind::Reorder, Operation::Start},
        {"fail recordRanking 1", "", Kind::Fail, Operation::RecordRanking, 1},
        {"", "expected a rule (fail, dropRequest, dropAnswer, duplicate, delay, reorder), found nothing"},
        {"explode storeValue", "expected a rule (fail, dropRequest, dropAnswer, duplicate, delay, reorder), found 'explode'"},
        {"delay loadValue", "expected the frames of the delay (1 or more), found 'loadValue'"},
        {"fail", "expected an operation (setPlayerInformation, start, storeValue, loadValue, openForumPage, listMail, useMail, readRanking, readMyRanking, recordRanking, useCoupon), found ''"},
        {"fail storeValue 0", "expected a number of calls (1 or more), found '0'"},
        {"fail storeValue 1 2", "expected nothing after the number of calls, found '2'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto rule = platform::BackendFaults::parse(c.text, error);
        // Checked for readable rules too: their error text must stay empty.
        EXPECT_EQ(error, c.error);
        if (*c.error != '\0') {
            EXPECT_FALSE(rule);
            continue;
        }
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->kind, c.kind);
        EXPECT_EQ(rule->operation, c.operation);
        EXPECT_EQ(rule->calls, c.calls);
        EXPECT_EQ(rule->frames, c.frames);
    }
}

// In a running game the current client's answers come at the end of the frame of the call.
class BackendClientFrameTest : public test::HeadlessTest {};

TEST_F(BackendClientFrameTest, TheCurrentClientAnswersAtTheEndOfAFrame) {
    std::vector<std::uint64_t> answeredIn;
    // The handler captures by reference, which works because the frames that run it are inside
    // this test, while answeredIn is alive.
    platform::BackendClient::current().storeValue("k", "v", false, [&](const nlohmann::json& a) {
        EXPECT_EQ(a["status"], "SUCCESS");
        answeredIn.push_back(engine::Time::frameCount());
    });
    EXPECT_TRUE(answeredIn.empty());
    frames(1);
    ASSERT_EQ(answeredIn.size(), 1u);
    // Further frames must not hand the same answer out again.
    frames(2);
    EXPECT_EQ(answeredIn.size(), 1u);
}

// The stored values another program sees in the file.
int rowsSeenByAnother(const std::string& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Starts at -1, which no count can give, so a query that fails is not mistaken for an empty
    // table.
    int rows = -1;
    sqlite3_exec(db, "SELECT count(*) FROM key_values", [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = std::stoi(values[0]);
        // Any other value would make sqlite3_exec stop with an error.
        return 0;
    }, &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// A frame's changes commit together before their answers are handed out: another program sees
// none of them before and all of them after; a commit that fails (a reader holds the file past
// the busy time) undoes them and turns their answers into failures, and the next frame commits.
TEST(BackendClientGroupCommit, AFramesChangesAreDurableBeforeTheirAnswers) {
    engine::StaticReset::resetAll();
    test::TempFolder folder;
    const std::string path = folder / platform::LocalBackendService::kFileName;
    platform::LocalBackendService service(path);
    ASSERT_TRUE(service.isAvailable());
    platform::BackendClient client(service);
    // With manual delivery only deliver() hands out answers, so the file can be looked at between
    // the stores and their commit.
    client.manualDelivery = true;
    std::vector<std::string> statuses;
    const auto note = [&statuses](const nlohmann::json& a) { statuses.push_back(a.value("status", "?")); };
    for (const char* key : {"a", "b", "c"}) client.storeValue(key, "v", false, note);
    // The load is asked for in the same frame as the stores and must already give their value,
    // though the other connection still counts 0 rows. Its handler adds no status, so three are
    // expected below.
    client.loadValue("a", [](const nlohmann::json& a) { EXPECT_EQ(a.value("value", ""), "v"); });
    EXPECT_EQ(rowsSeenByAnother(path), 0);
    client.deliver();
    EXPECT_EQ(statuses, (std::vector<std::string>{"SUCCESS", "SUCCESS", "SUCCESS"}));
    EXPECT_EQ(rowsSeenByAnother(path), 3);

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no lock in SQLite; the SELECT takes the read lock, and the open
    // transaction keeps it until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM key_values;", nullptr, nullptr, nullptr), SQLITE_OK);
    statuses.clear();
    client.storeValue("d", "v", false, note);
    client.deliver();
    // The answer must not be SUCCESS: it is handed out after the commit has failed, so it reports
    // the commit's result and not the store's.
    EXPECT_EQ(statuses, (std::vector<std::string>{platform::LocalBackendService::kUnavailable}));
    // The reader has to let go before the next store, or that commit would fail as well.
    sqlite3_exec(reader, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(rowsSeenByAnother(path), 3);
    // Asked of the service's own connection, which would still see the value if the failed change
    // had not been undone. A "?" would mean the answer carries no value field.
    EXPECT_EQ(service.loadValue("d").value("value", "?"), "");

    statuses.clear();
    // Storing the same key again shows that the failed commit does not block later ones: the count
    // goes from 3 to 4.
    client.storeValue("d", "v", false, note);
    client.deliver();
    EXPECT_EQ(statuses, (std::vector<std::string>{"SUCCESS"}));
    EXPECT_EQ(rowsSeenByAnother(path), 4);
    engine::StaticReset::resetAll();
}

}  // namespace
