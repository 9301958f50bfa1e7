/*
 * Checks the ranking tables of LocalBackendService, each test on its own in-memory database.
 * Scores go in through recordRanking and come back either as the top rows of a table or as one
 * account's own row. Numbers in these answers are strings, so the checks compare text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/local_backend_service.h"

namespace {

using Service = platform::LocalBackendService;

// Builds player data of exactly six pieces split by colons, the form recordRanking accepts. A name
// holding a colon would add pieces and be refused.
std::string dataOf(const std::string& name) { return "AOS:P:" + name + ":Warrior:Normal:1"; }

void recordAll(Service& service, const std::string& table, const std::vector<std::pair<std::string, int>>& scores) {
    for (const auto& [uuid, score] : scores) {
        SCOPED_TRACE(uuid + " " + std::to_string(score));
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(service.recordRanking(table, uuid, "English", score, dataOf(uuid), nullptr)["status"], Service::kSuccess);
    }
}

std::vector<std::string> order(const nlohmann::json& answer) {
    std::vector<std::string> uuids;
    for (const auto& row : answer.at("order")) uuids.push_back(row.at("uuid").get<std::string>());
    return uuids;
}

TEST(LocalBackendRankings, ATableKeepsEachAccountsBestAndRanksTiesInRecordOrder) {
    Service service(":memory:");
    ASSERT_EQ(service.setPlayerInformation("a", "Alice", "en_US", 1)["status"], Service::kSuccess);
    // The 9 comes after the 12 and must not replace it, since a table keeps the best score and not
    // the latest.
    recordAll(service, "raid_1", {{"a", 5}, {"a", 12}, {"a", 9}});
    nlohmann::json own = service.readMyRanking("raid_1", "a");
    EXPECT_EQ(own["score"], "12");
    EXPECT_EQ(own["ranking"], "1");
    EXPECT_EQ(own["nickname"], "Alice");  // the player's recorded name
    EXPECT_EQ(own["player_data"], dataOf("a"));

    // b and c tie with a's 12 after it; d's later 12 comes after both; e outranks all.
    recordAll(service, "raid_1", {{"b", 12}, {"c", 3}, {"c", 12}, {"d", 12}, {"e", 40}});
    // Eight records from five accounts give five rows. e leads with 40; the four accounts on 12
    // follow in the order they reached it, so they take the distinct ranks 2 to 5 instead of
    // sharing one.
    const nlohmann::json top = service.readRanking("raid_1");
    EXPECT_EQ(order(top), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
    EXPECT_EQ(top["order"][1]["ranking"], "2");
    EXPECT_EQ(top["order"][1]["total_player"], "5");
    EXPECT_EQ(service.readMyRanking("raid_1", "d")["ranking"], "5");
    EXPECT_EQ(service.readMyRanking("raid_1", "c")["ranking"], "4");

    // Another table and an account without a score.
    EXPECT_TRUE(service.readRanking("raid_2")["order"].empty());
    // An account without a score is no error: the request succeeds with rank 0, the table's total
    // and no score field.
    own = service.readMyRanking("raid_1", "nobody");
    EXPECT_EQ(own["status"], Service::kSuccess);
    EXPECT_EQ(own["ranking"], "0");
    EXPECT_EQ(own["total_player"], "5");
    EXPECT_FALSE(own.contains("score"));
}

TEST(LocalBackendRankings, TheTopRowsAreAtMostFifty) {
    Service service(":memory:");
    std::vector<std::pair<std::string, int>> scores;
    // Player pN scores N, so the fifty best run from p59 down to p10. The total still counts 60,
    // and p0 can read its rank of 60 although it is not among the returned rows.
    for (int i = 0; i < 60; ++i) scores.emplace_back("p" + std::to_string(i), i);
    recordAll(service, "raid_1", scores);
    const nlohmann::json top = service.readRanking("raid_1");
    ASSERT_EQ(top["order"].size(), static_cast<std::size_t>(Service::kRankingTopRows));
    EXPECT_EQ(top["order"][0]["uuid"], "p59");
    EXPECT_EQ(top["order"][49]["uuid"], "p10");
    EXPECT_EQ(top["order"][49]["total_player"], "60");
    EXPECT_EQ(service.readMyRanking("raid_1", "p0")["ranking"], "60");
}

TEST(LocalBackendRankings, PlayerDataOfOtherThanSixPiecesIsRefused) {
    Service service(":memory:");
    // These split into one, five and eight pieces.
    for (const char* data : {"", "AOS:P:N:Warrior:Normal", "AOS:P:N:a:b:Warrior:Normal:1"}) {
        SCOPED_TRACE(data);
        const nlohmann::json answer = service.recordRanking("raid_1", "a", "None", 5, data, nullptr);
        EXPECT_EQ(answer["status"], Service::kBadRequest);
    }
    // The player data is fitting here, so the empty table name is what gets refused.
    EXPECT_EQ(service.recordRanking("", "a", "None", 5, dataOf("a"), nullptr)["status"], Service::kBadRequest);
    EXPECT_TRUE(service.readRanking("raid_1")["order"].empty());
    std::string error;
    // Clearing finds nothing to remove, which confirms that the refused records left no row
    // behind.
    EXPECT_EQ(service.clearRanking("raid_1", error), 0);
}

}  // namespace
