/*
 * These tests follow ranking data in both directions: a character is packed into a colon-separated
 * text and sent with a score, and a row from the backend is unpacked into typed fields. The first
 * tests work on rows and texts alone, and the later ones go through the calls of a signed-in
 * player against the local backend. Both sides depend on the text having exactly six pieces, so
 * names are altered when packed, and a wrong count is refused when sending and when reading.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "online/server_manager.h"
#include "support/server_online_fixture.h"

namespace {

using APIType = ServerManager::APIType;
using json = nlohmann::json;
using Job = CharacterManagerTypes::CharacterType;
using Skin = CharacterSkinManagerTypes::CharacterSkinType;
using Platform = ServerManager::PlatformType;

TEST(RankingRows, ARowReadsItsKeysAndItsPlayerData) {
    struct Row {
        const char* what;
        json row;
        bool readable;
        std::string name;
        Job job;
        Skin skin;
        Platform platform;
        std::string power;
    };
    // The pieces are platform, platform nickname, character name, job, skin and fighting power.
    // When they are present, the character name replaces the row's nickname, so "Nick" gives way
    // to "Robin"; without them the nickname stays and the row is a Warrior in the Normal skin on
    // AOS. An unknown platform falls back to AOS, while an unknown job or the skin text "Length"
    // becomes None. A colon inside a name makes seven pieces, and the row is refused.
    const Row rows[] = {
        {"an Android archer",
         {{"uuid", "QUJD"}, {"ranking", "1"}, {"total_player", "3"}, {"nickname", "Nick"}, {"country", "Korean"}, {"score", "12"},
          {"player_data", "AOS:Tester:Robin:Archer:Shadow:12,345"}},
         true, "Robin", Job::Archer, Skin::Shadow, Platform::AOS, "12,345"},
        {"no player data", {{"nickname", "Nick"}, {"ranking", 4}}, true, "Nick", Job::Warrior, Skin::Normal, Platform::AOS, ""},
        {"a platform that is no member", {{"player_data", "PC:T:Robin:Archer:Normal:1"}}, true, "Robin", Job::Archer, Skin::Normal, Platform::AOS, "1"},
        {"iOS", {{"player_data", "iOS:T:Robin:Wizard:Normal:1"}}, true, "Robin", Job::Wizard, Skin::Normal, Platform::iOS, "1"},
        {"a job that is no member", {{"player_data", "AOS:T:Robin:Knight:Length:1"}}, true, "Robin", Job::None, Skin::None, Platform::AOS, "1"},
        {"two pieces", {{"player_data", "AOS:T"}}, false, "", {}, {}, {}, ""},
        {"seven pieces", {{"player_data", "AOS:T:Ro:bin:Archer:Normal:1"}}, false, "", {}, {}, {}, ""},
        {"a rank with letters", {{"ranking", "1x"}}, false, "", {}, {}, {}, ""},
        {"a rank past 32 bits", {{"ranking", "3000000000"}}, false, "", {}, {}, {}, ""},
        {"a fractional score", {{"score", "12.5"}}, false, "", {}, {}, {}, ""},
        {"a name that is no text", {{"nickname", 5}}, false, "", {}, {}, {}, ""},
        {"a row that is no map", json::array(), false, "", {}, {}, {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (!r.readable) {
            // Any exception type will do, since the cases fail in different ways: wrong piece
            // count, bad number, wrong JSON type.
            EXPECT_ANY_THROW(ServerManager::calculateRankingData(r.row));
            continue;
        }
        const ServerManager::RankingData data = ServerManager::calculateRankingData(r.row);
        EXPECT_EQ(data.characterName, r.name);
        EXPECT_EQ(data.characterType, r.job);
        EXPECT_EQ(data.skinType, r.skin);
        EXPECT_EQ(data.platform, r.platform);
        EXPECT_EQ(data.fightingPower, r.power);
    }
    // Relies on the archer staying the first entry of the table. Its numbers come as texts, so
    // "1", "3" and "12" must turn into 1, 3 and 12.0.
    const ServerManager::RankingData archer = ServerManager::calculateRankingData(rows[0].row);
    EXPECT_EQ(archer.uuid, "QUJD");
    EXPECT_EQ(archer.ranking, 1);
    EXPECT_EQ(archer.totalRanking, 3);
    EXPECT_EQ(archer.score, 12.0);
    EXPECT_EQ(archer.contury, "Korean");
    EXPECT_EQ(archer.platformNickname, "Tester");
}

TEST(RankingRows, ThePlayerDataKeepsSixPiecesWhateverTheNames) {
    // Both names hold a colon, which would otherwise split into eight pieces; each becomes an
    // underscore. The comma in the power is kept, so the text reads back to the same values except
    // for those underscores.
    const std::string text = ServerManager::RankingData::makePlayerData(Platform::AOS, "Me:You", "A:B", Job::Wizard, Skin::Zeus, "1,234");
    EXPECT_EQ(text, "AOS:Me_You:A_B:Wizard:Zeus:1,234");
    ServerManager::RankingData row;
    row.setPlayerData(text);
    EXPECT_EQ(row.characterName, "A_B");
    EXPECT_EQ(row.platformNickname, "Me_You");
    EXPECT_EQ(row.characterType, Job::Wizard);
    EXPECT_EQ(row.skinType, Skin::Zeus);
    EXPECT_EQ(row.fightingPower, "1,234");
    // A refused text changes nothing.
    EXPECT_THROW(row.setPlayerData("AOS:x"), std::invalid_argument);
    EXPECT_EQ(row.characterName, "A_B");
}

// Every test here begins after a successful start, because ranking calls need a player id.
class RankingCallTest : public test::ServerOnlineTest {
protected:
    void SetUp() override {
        ServerOnlineTest::SetUp();
        startSignedIn();
    }
    std::vector<bool> answers;
    std::function<void(bool)> record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
    // The parameter list is read by position: table, score, player data. The score travels as
    // text, so a test can pass one that is not a number.
    void recordScore(const std::string& table, const std::string& score, const std::string& data = "AOS:Tester:Hero:Warrior:Normal:1") {
        ServerManager::callAPI(APIType::BossRaidRankingRecord, std::vector<std::string>{table, score, data}, record(), true);
    }
    // Reads the table straight from the backend, past the calls under test. A failed read comes
    // back as an empty list, so check the size before indexing.
    std::vector<platform::LocalBackendService::RankingEntry> rows(const std::string& table) {
        int total = 0;
        std::string error;
        return service->rankingEntries(table, -1, total, error).value_or(std::vector<platform::LocalBackendService::RankingEntry>{});
    }
};

TEST_F(RankingCallTest, ARecordSendsTheLanguageAsCountryAndAWholeScore) {
    const auto kept = I18NManager::currentLanguage;
    const struct {
        I18NManager::LanguageType language;
        const char* country;
    } languages[] = {{I18NManager::LanguageType::Korean, "Korean"}, {I18NManager::LanguageType::English, "English"}, {I18NManager::LanguageType::None, "None"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.country);
        answers.clear();
        I18NManager::currentLanguage = l.language;
        // Each language writes to a table named after its country, so each table holds one row and
        // the languages cannot overwrite each other.
        recordScore(l.country, "12");
        frames(2);
        EXPECT_EQ(answers, std::vector<bool>{true});
        const auto table = rows(l.country);
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table[0].country, l.country);
        EXPECT_EQ(table[0].score, 12);
        EXPECT_EQ(table[0].uuid, ServerManager::userID);
        EXPECT_FALSE(overlayOpen());
    }
    I18NManager::currentLanguage = kept;

    // Refused before sending: a score that is no whole 32-bit number, player data of other than six pieces.
    for (const auto& [score, data] : std::vector<std::pair<std::string, std::string>>{
             {"12.5", "AOS:T:H:Warrior:Normal:1"}, {"", "AOS:T:H:Warrior:Normal:1"}, {"3000000000", "AOS:T:H:Warrior:Normal:1"}, {"12", "AOS:T:H"}}) {
        SCOPED_TRACE(score + " " + data);
        answers.clear();
        recordScore("refused", score, data);
        // No frame is advanced here, so the refusal must reach the callback during the call
        // itself.
        EXPECT_EQ(client->pendingCount(), 0u);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_FALSE(overlayOpen());
    }
    EXPECT_TRUE(rows("refused").empty());
}

TEST_F(RankingCallTest, TheTopRowsAndTheOwnRowComeAsAnswerMapsOrFalse) {
    std::string error;
    for (const auto& [uuid, score] : std::vector<std::pair<std::string, int>>{{"QUFB", 30}, {"QkJC", 20}})
        ASSERT_EQ(service->recordRanking("raid_1", uuid, "English", score, "AOS:P:" + uuid + ":Archer:Normal:9", nullptr)["status"], "SUCCESS");
    std::vector<std::any> heard;
    const auto keep = [&heard](std::any a) { heard.push_back(std::move(a)); };
    ServerManager::callAPIResponseToObject(APIType::BossRaidRanking, std::string("raid_1"), keep, true);
    ServerManager::callAPIResponseToObject(APIType::BossRaidMyRanking, std::string("raid_1"), keep, true);
    // Both calls are still waiting, and the overlay must be gone once the two have been answered.
    EXPECT_TRUE(overlayOpen());
    frames(2);
    ASSERT_EQ(heard.size(), 2u);
    // The pointer form of the cast gives null for another type, so an answer of false fails the
    // assertion below instead of throwing. The order matches the order of the calls.
    const auto* top = std::any_cast<json>(&heard[0]);
    const auto* own = std::any_cast<json>(&heard[1]);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(top->at("order").size(), 2u);
    // The score of 30 puts "QUFB" ahead of 20, and the total counts both rows.
    const auto best = ServerManager::calculateRankingData(top->at("order")[0]);
    EXPECT_EQ(best.characterName, "QUFB");
    EXPECT_EQ(best.totalRanking, 2);
    // A player without a score still gets a map, with a rank of 0.
    EXPECT_EQ(ServerManager::calculateRankingData(*own).ranking, 0);
    EXPECT_FALSE(overlayOpen());

    // A failed status, or a parameter of the wrong kind, answers false.
    heard.clear();
    client->faults.add({platform::BackendFaults::Kind::Fail, platform::BackendOperation::ReadRanking});
    client->faults.add({platform::BackendFaults::Kind::Fail, platform::BackendOperation::ReadMyRanking});
    ServerManager::callAPIResponseToObject(APIType::BossRaidRanking, std::string("raid_1"), keep, true);
    ServerManager::callAPIResponseToObject(APIType::BossRaidMyRanking, std::string("raid_1"), keep, true);
    // The table name must be a string; the number 5 answers false like the two failed reads, so
    // three answers are expected.
    ServerManager::callAPIResponseToObject(APIType::BossRaidRanking, 5, keep, true);
    frames(2);
    ASSERT_EQ(heard.size(), 3u);
    for (const std::any& a : heard) {
        const bool* flag = std::any_cast<bool>(&a);
        ASSERT_NE(flag, nullptr);
        EXPECT_FALSE(*flag);
    }
}

TEST_F(RankingCallTest, TheCurrentCharactersPlayerDataIsSixPiecesWithItsFightingPower) {
    // The colon in the name checks that packing from a character replaces it just as packing from
    // separate values does.
    DataManager::CharacterData hero(Job::Archer, "Ro:bin");
    const std::string text = ServerManager::RankingData::makePlayerData(hero);
    ServerManager::RankingData row;
    row.setPlayerData(text);
    EXPECT_EQ(row.platform, Platform::AOS);
    EXPECT_EQ(row.platformNickname, "Tester");
    EXPECT_EQ(row.characterName, "Ro_bin");
    EXPECT_EQ(row.characterType, Job::Archer);
    // An empty power would also pass the character check that follows, so it is ruled out first.
    EXPECT_FALSE(row.fightingPower.empty());
    // Digits and grouping commas are allowed, as in "12,345"; a sign, a decimal point or a space
    // fails.
    EXPECT_EQ(row.fightingPower.find_first_not_of("0123456789,"), std::string::npos) << row.fightingPower;
}

}  // namespace
