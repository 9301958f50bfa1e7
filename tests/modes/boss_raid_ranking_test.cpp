// The boss raid's rankings against the in-memory local backend: the record of a new best
// difficulty, the reload of a boss's top list and own rank, the ranking check's dialog, reward
// posts and special buffs, and the periodic refresh.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_scene_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/time/time.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_manager.h"
#include "support/server_online_fixture.h"
#include "ui/windows/ui_window_boss_raid_entry.h"

namespace {

using MT = MonsterManager::MonsterType;
using Buff = BuffManager::BuffType;
using Kind = platform::BackendFaults::Kind;
using Op = platform::BackendOperation;
using json = nlohmann::json;
using Ranks = BossRaidManager::RankingSnapshot;

// Gives each test a signed-in account, loaded English texts and a Warrior as the character being
// played. The tests put ranks in the save and scores in the backend rows, call BossRaidManager
// directly or let queued requests answer over some frames, and then read back dialogs, posts and
// buffs. Much of that state is static, so a test that runs several cases has to reset what the
// case before it left.
class BossRaidRankingTest : public test::ServerOnlineTest {
protected:
    // The texts have to be loaded first and the language fixed, because expected messages and post
    // titles are built with I18NManager::Get and compared as whole strings. The link check makes
    // sure the save belongs to the signed-in account; with another link the manager would refuse
    // to check or record and most tests would fail for the wrong reason.
    void SetUp() override {
        ServerOnlineTest::SetUp();
        texts = &scene().createObject("I18NManager").addComponent<I18NManager>();
        ASSERT_TRUE(texts->startLoadI18NDataFromDocs(nullptr)) << I18NManager::loadError();
        I18NManager::currentLanguage = I18NManager::LanguageType::English;
        startSignedIn();
        ASSERT_EQ(save().linkedAccountId, ServerManager::userID);
        // The ':' in the name is deliberate: it is also the separator of the player data string,
        // so the record test can see that such a name still reads back as one piece.
        hero = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Warrior, "He:ro");
        (*save().characterDataList)[1] = hero;
        save().currentPlayingCharacterIndex = 1;
        // The record test writes into this map through the pointer without a null check, so it has
        // to exist. A map that is already there is kept.
        if (save().bossRaidMaxRankingDifficultyData == nullptr) save().bossRaidMaxRankingDifficultyData = std::make_shared<record::OrderedMap<MT, int>>();
    }

    static DataManager::GameData& save() { return *DataManager::currentGameData; }
    static std::string table(MT boss) { return BossRaidManager::m_rankingUIDData.at(boss); }

    // Replaces the whole map, so ranks from an earlier case do not survive and a boss that is not
    // named has no entry at all. Ranks are written as given, 0 included.
    void setRanks(const Ranks& ranks) {
        save().bossRaidMyRankingData = std::make_shared<record::OrderedMap<MT, int>>();
        for (const auto& [boss, rank] : ranks) (*save().bossRaidMyRankingData)[boss] = rank;
    }
    // A missing map, a missing entry and a stored 0 all read as 0, so an expectation of 0 means
    // "no rank" and does not tell the three apart.
    int storedRank(MT boss) const {
        const auto& map = save().bossRaidMyRankingData;
        if (map == nullptr || !map->contains(boss)) return 0;
        return map->at(boss);
    }
    // The backend's own entry for a boss, as a loaded own rank leaves it.
    static void setScore(MT boss, int rank, double score) {
        // Only rank and score are filled in; the name and the other player fields keep their
        // defaults. The save's own rank is a separate value, set by setRanks.
        ServerManager::RankingData row;
        row.ranking = rank;
        row.score = score;
        ServerManager::currentServerData.myBossRaidRankingData[boss] = row;
    }
    // The tiers of the account's local posts, read back from their titles.
    std::vector<int> postedTiers() const {
        // A post is recognised by its full title, built with the tier's number in thousands
        // format. The result keeps the order of the post list, so {10, 100, 500, 1} says that tier
        // 1 was paid after the others. Posts with another title are skipped, and a null list
        // counts as empty.
        std::vector<int> tiers;
        if (save().totalPostBoxDataList == nullptr) return tiers;
        for (const auto& post : *save().totalPostBoxDataList)
            for (const int tier : BossRaidManager::bossRaidRankingRewardDifficulty)
                if (post->title.value_or("") == Util::Format(I18NManager::Get("POST_BOSS_RAID_REWARD_TITLE"), Util::Format("{0:N0}", tier)))
                    tiers.push_back(tier);
        return tiers;
    }
    // The dialogs opened since the last look, the recording dialog closed again.
    std::vector<std::string> takeDialogs() {
        std::vector<std::string> keys = std::move(dialog->keys);
        // A moved-from vector has no guaranteed content, so it is cleared before the next dialogs
        // are recorded into it.
        dialog->keys.clear();
        dialog->close(true);
        return keys;
    }
    // Another account's score on a boss's table.
    void seedRow(MT boss, const std::string& uuid, int score) {
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // with a shorter table.
        ASSERT_EQ(service->recordRanking(table(boss), uuid, "English", score, "AOS:P:" + uuid + ":Archer:Normal:9", nullptr)["status"], "SUCCESS");
    }
    static std::string text(const char* key) { return I18NManager::Get(key); }
    static std::string boss(MT type) { return MonsterManager::getMonsterName(type); }

    I18NManager* texts = nullptr;
    std::shared_ptr<DataManager::CharacterData> hero;
};

// One check on fixed ranks and backend scores: the dialog, the posts and the buff it leaves.
TEST_F(BossRaidRankingTest, TheCheckTellsTheChangePaysTheTiersAndSwitchesTheBuff) {
    const std::string started = text("BOSS_RAID_BUFF_STARTED");
    const std::string pushed = text("BOSS_RAID_RANKING_REWARD_PUSHED");
    const auto upFirst = [](MT b, const char* p) { return Util::Format(I18NManager::Get("BOSS_RAID_RANKING_UP_FIRST"), boss(b), p); };
    const auto buffName = [](Buff b) { return BuffManager::getSpecialBuffName(b); };
    // Input and expected result of one check. ranks goes into the save, prev is handed to the
    // check as the ranks before the reload, and buff names the one special buff that may be on
    // afterwards, with None meaning all three are off.
    struct Case {
        const char* what;
        Ranks ranks;
        Ranks prev;
        std::map<MT, double> scores;  // backend scores loaded (a boss missing: not loaded)
        std::string message;          // empty: no dialog
        std::vector<int> posted;
        Buff buff;
    };
    // The rows pin the buff by rank: 1 gives LegendSlayer, 2, 4, 5 and 7 give RaidChalanger, 11,
    // 12 and 35 give KnightKing, 60 and 0 give none. With several bosses the best rank decides, so
    // 3 and 1 give LegendSlayer. Tiers also need a score: rank 35 with a score of 4 is inside 100
    // and 500 but pays nothing, and a score of 40 on KingMushroom does not help rank 2 on
    // SteelMammoth.
    const Case cases[] = {
        {"rank 7 with score 25 pays 10, 100 and 500, not 1", {{MT::KingMushroom, 7}}, {}, {{MT::KingMushroom, 25}},
         upFirst(MT::KingMushroom, "7") + "\n" + Util::Format(started, buffName(Buff::RaidChalanger)) + "\n" + pushed, {10, 100, 500},
         Buff::RaidChalanger},
        {"a first rank of 35", {{MT::KingMushroom, 35}}, {}, {{MT::KingMushroom, 4}},
         upFirst(MT::KingMushroom, "35") + "\n" + Util::Format(started, buffName(Buff::KnightKing)), {}, Buff::KnightKing},
        {"from 12 to 60", {{MT::KingMushroom, 60}}, {{MT::KingMushroom, 12}}, {{MT::KingMushroom, 3}},
         Util::Format(text("BOSS_RAID_RANKING_DOWN"), boss(MT::KingMushroom), "12", "60") + "\n" + text("BOSS_RAID_BUFF_DELETED"), {}, Buff::None},
        {"from 3 to 12", {{MT::KingScorpion, 12}}, {{MT::KingScorpion, 3}}, {{MT::KingScorpion, 3}},
         Util::Format(text("BOSS_RAID_RANKING_DOWN"), boss(MT::KingScorpion), "3", "12") + "\n" +
             Util::Format(text("BOSS_RAID_BUFF_CHANGED"), buffName(Buff::RaidChalanger), buffName(Buff::KnightKing)),
         {}, Buff::KnightKing},
        {"from 9 to 4", {{MT::KingMushroom, 4}}, {{MT::KingMushroom, 9}}, {{MT::KingMushroom, 0}},
         Util::Format(text("BOSS_RAID_RANKING_UP"), boss(MT::KingMushroom), "9", "4"), {}, Buff::RaidChalanger},
        {"from 1,200 to 11", {{MT::KingSlime, 11}}, {{MT::KingSlime, 1200}}, {},
         Util::Format(text("BOSS_RAID_RANKING_UP"), boss(MT::KingSlime), "1,200", "11") + "\n" + Util::Format(started, buffName(Buff::KnightKing)),
         {}, Buff::KnightKing},
        {"an unchanged rank", {{MT::KingMushroom, 5}}, {{MT::KingMushroom, 5}}, {{MT::KingMushroom, 0}}, "", {}, Buff::RaidChalanger},
        {"ranks 3 and 1 on two bosses", {{MT::KingMushroom, 3}, {MT::KingSlime, 1}}, {{MT::KingMushroom, 3}, {MT::KingSlime, 1}},
         {{MT::KingSlime, 0}}, "", {}, Buff::LegendSlayer},
        {"the best boss's score not loaded", {{MT::SteelMammoth, 2}}, {}, {{MT::KingMushroom, 40}},
         upFirst(MT::SteelMammoth, "2") + "\n" + Util::Format(started, buffName(Buff::RaidChalanger)), {}, Buff::RaidChalanger},
        {"no rank at all", {{MT::KingMushroom, 0}}, {}, {{MT::KingMushroom, 40}}, "", {}, Buff::None},
    };
    // Posts, paid tiers and scores start empty for each case, but the buffs themselves are not
    // reset. The case from 12 to 60 ends with no buff, yet the next one expects a change from
    // RaidChalanger to KnightKing, so the message has to follow the previous ranks passed in (3)
    // and not the buff that happens to be on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save().totalPostBoxDataList = nullptr;
        save().bossRaidRankingRewardReceivedData = nullptr;
        ServerManager::currentServerData.myBossRaidRankingData.clear();
        // Set to false so that the expectation after the call proves that this check set it,
        // including in cases that open no dialog.
        BossRaidManager::isInitedBossRaidBuffData = false;
        setRanks(c.ranks);
        // The backend row gets rank 0 while the real rank sits in the save, so a check that took
        // its rank from the backend row would fail these cases.
        for (const auto& [b, score] : c.scores) setScore(b, 0, score);
        BossRaidManager::checkRankingReward(c.prev);
        // Rank change, buff change and reward notice come as lines of a single dialog, in that
        // order, so there is either one recorded text or none.
        EXPECT_EQ(takeDialogs(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(postedTiers(), c.posted);
        // The received map is null at the start of a case. The loop body runs only for tiers
        // expected to be paid, so the pointer is not followed in cases without a reward.
        for (const int tier : c.posted) EXPECT_TRUE(save().bossRaidRankingRewardReceivedData->at(tier)) << tier;
        EXPECT_TRUE(BossRaidManager::isInitedBossRaidBuffData);
        // The three buffs exclude each other: switching one on has to switch off the one the
        // previous case left.
        for (const Buff b : {Buff::LegendSlayer, Buff::RaidChalanger, Buff::KnightKing})
            EXPECT_EQ(BuffManager::isSpecialBuffOn(b), b == c.buff) << static_cast<int>(b);
    }
}

TEST_F(BossRaidRankingTest, EachTierIsPaidOnceAndTheFirstNeedsAScoreOf30) {
    setRanks({{MT::KingMushroom, 1}});
    // Rank 1 lies within all four tiers, but a score of 29 is one short of what tier 1 asks for,
    // so 10, 100 and 500 are paid and 1 stays open.
    setScore(MT::KingMushroom, 1, 29);
    BossRaidManager::checkRankingReward({});
    EXPECT_EQ(postedTiers(), (std::vector<int>{10, 100, 500}));
    // Empties the recorded dialogs, so the emptiness expected below speaks for the second check
    // alone.
    takeDialogs();
    // The same check again, as a repeated answer would run it: nothing more.
    BossRaidManager::checkRankingReward({{MT::KingMushroom, 1}});
    EXPECT_EQ(postedTiers(), (std::vector<int>{10, 100, 500}));
    EXPECT_TRUE(takeDialogs().empty());
    // Only the score moves, from 29 to 30, while the rank stays 1. Tier 1 is therefore paid
    // without any rank change, and the dialog holds just the reward line.
    setScore(MT::KingMushroom, 1, 30);
    BossRaidManager::checkRankingReward({{MT::KingMushroom, 1}});
    EXPECT_EQ(postedTiers(), (std::vector<int>{10, 100, 500, 1}));
    EXPECT_EQ(takeDialogs(), std::vector<std::string>{text("BOSS_RAID_RANKING_REWARD_PUSHED")});
    const auto& posts = *save().totalPostBoxDataList;
    // The last post is the one for tier 1, as the order {10, 100, 500, 1} above shows, so the
    // reward looked at here is that of the first rank.
    EXPECT_EQ(posts.back()->description.value_or(""), text("POST_BOSS_RAID_REWARD_DESCRIPTION"));
    EXPECT_EQ(posts.back()->rewardData->etcType, InventoryManagerTypes::InventoryEtcItemType::AwakenScroll);
}

TEST_F(BossRaidRankingTest, AGuestOrAnotherAccountsSaveIsNeverChecked) {
    // Each round breaks one condition only. The guest keeps a matching link, and the second round
    // is no guest but has a save linked to a different id. Rank 1 with a score of 40 would
    // otherwise pay all tiers and switch LegendSlayer on.
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "a guest" : "another account's save");
        ServerManager::isGuest = guest;
        save().linkedAccountId = guest ? ServerManager::userID : "QW5vdGhlcg==";
        setRanks({{MT::KingMushroom, 1}});
        setScore(MT::KingMushroom, 1, 40);
        BossRaidManager::checkRankingReward({});
        EXPECT_TRUE(takeDialogs().empty());
        EXPECT_TRUE(postedTiers().empty());
        EXPECT_FALSE(BossRaidManager::isInitedBossRaidBuffData);
        EXPECT_FALSE(BuffManager::isSpecialBuffOn(Buff::LegendSlayer));
    }
}

TEST_F(BossRaidRankingTest, OnlyANewBestOfTheOwnAccountIsRecorded) {
    struct Case {
        const char* what;
        bool guest;
        std::string link;  // empty: the signed-in account
        int stored;
        int difficulty;
    };
    // Each of these has to take the refused path: the end action runs before recordRanking
    // returns, no request is queued and the stored best stays as it was. Equal counts as refused
    // too, since 5 against a stored 5 is no new best.
    const Case refused[] = {
        {"a guest", true, "", 0, 5},
        {"another account's save", false, "QW5vdGhlcg==", 0, 5},
        {"difficulty 0", false, "", 0, 0},
        {"the stored best", false, "", 5, 5},
        {"below the stored best", false, "", 6, 5},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        ServerManager::isGuest = c.guest;
        save().linkedAccountId = c.link.empty() ? ServerManager::userID : c.link;
        (*save().bossRaidMaxRankingDifficultyData)[MT::KingMushroom] = c.stored;
        // A counter and not a flag, so an end action that ran twice would show as well.
        int ended = 0;
        BossRaidManager::recordRanking(MT::KingMushroom, c.difficulty, [&ended] { ++ended; });
        EXPECT_EQ(ended, 1) << "endAction at once";
        EXPECT_EQ(client->pendingCount(), 0u);
        EXPECT_EQ(save().bossRaidMaxRankingDifficultyData->at(MT::KingMushroom), c.stored);
    }
    // The cases above changed the guest flag, the link and the stored best, which the last one
    // left at 6. With 3 stored, the 7 below is a new best and 12 after it another.
    ServerManager::isGuest = false;
    save().linkedAccountId = ServerManager::userID;
    (*save().bossRaidMaxRankingDifficultyData)[MT::KingMushroom] = 3;

    // A failed record keeps the new best, so the same difficulty is not sent again.
    client->faults.add({Kind::Fail, Op::RecordRanking, "", 1});
    int ended = 0;
    BossRaidManager::recordRanking(MT::KingMushroom, 7, [&ended] { ++ended; });
    EXPECT_EQ(save().bossRaidMaxRankingDifficultyData->at(MT::KingMushroom), 7) << "stored before the answer";
    EXPECT_TRUE(overlayOpen());
    frames(2);
    // A failed record does not run the end action, so whatever a caller hangs on it, such as the
    // entry window's reload, does not happen.
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(save().bossRaidMaxRankingDifficultyData->at(MT::KingMushroom), 7);
    // 7 now equals the stored best, so this call is refused like those in the table: the end
    // action runs at once and the counter goes from 0 to 1 with nothing queued.
    BossRaidManager::recordRanking(MT::KingMushroom, 7, [&ended] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(client->pendingCount(), 0u);

    // The next best is sent: the table id, the decimal difficulty and the six pieces.
    ended = 0;
    // 12 beats the stored 7, and the failure rule covered just one call, so this record reaches
    // the backend. Its table then holds a single row with 12, which also shows that the failed 7
    // left nothing there.
    BossRaidManager::recordRanking(MT::KingMushroom, 12, [&ended] { ++ended; });
    frames(2);
    EXPECT_EQ(ended, 1);
    int total = 0;
    std::string error;
    const auto rows = service->rankingEntries(table(MT::KingMushroom), -1, total, error);
    ASSERT_TRUE(rows.has_value()) << error;
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].score, 12);
    EXPECT_EQ((*rows)[0].uuid, ServerManager::userID);
    EXPECT_EQ((*rows)[0].playerData, ServerManager::RankingData::makePlayerData(*hero));
    ServerManager::RankingData read;
    // Reads the string back the way a list row is read. The data has six pieces separated by ':',
    // with the name third; an unchanged "He:ro" would make seven and push the class and all after
    // it one place on.
    read.setPlayerData((*rows)[0].playerData);
    EXPECT_EQ(read.characterName, "He_ro") << "a ':' in the name cannot shift the pieces";
}

TEST_F(BossRaidRankingTest, TheTopListIsNumberedFromOneAndABadAnswerFailsIt) {
    // The rows claim ranks 9 and 3, but they are numbered by their place in the answer, 1 and 2.
    // Numbers arrive as strings, and markup inside a name is kept as sent.
    const json rows = json::array({{{"ranking", "9"}, {"score", "40"}, {"player_data", "AOS:P:Ann:Archer:Normal:9"}},
                                   {{"ranking", "3"}, {"score", "30"}, {"player_data", "AOS:P:<b>Bo</b>:Wizard:Normal:9"}}});
    ASSERT_TRUE(BossRaidManager::readBossRaidRankingAnswer(MT::KingMushroom, std::any(json{{"status", "SUCCESS"}, {"order", rows}})));
    const auto& list = ServerManager::currentServerData.bossRaidTotalRankingData[MT::KingMushroom];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ranking, 1);
    EXPECT_EQ(list[1].ranking, 2);
    EXPECT_EQ(list[1].characterName, "<b>Bo</b>");

    struct Case {
        const char* what;
        std::any answer;
    };
    // Answers that must be rejected as a whole. The five-piece case puts a good row in front of
    // the bad one, so a reader that kept the rows read so far would leave one entry behind.
    const Case bad[] = {
        {"a failed answer", std::any(false)},
        {"no order", std::any(json{{"status", "SUCCESS"}})},
        {"an order that is no list", std::any(json{{"status", "SUCCESS"}, {"order", "x"}})},
        {"a row of five pieces", std::any(json{{"status", "SUCCESS"}, {"order", json::array({rows[0], {{"player_data", "AOS:P:Ann:Archer:9"}}})}})},
        {"a row whose score is no number", std::any(json{{"status", "SUCCESS"}, {"order", json::array({{{"score", "lots"}}})}})},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(BossRaidManager::readBossRaidRankingAnswer(MT::KingMushroom, c.answer));
        // The list held two rows before the first bad answer, so that case proves that old rows
        // are dropped as well. operator[] creates a missing entry as an empty list, so an erased
        // boss and an emptied list both pass.
        EXPECT_TRUE(ServerManager::currentServerData.bossRaidTotalRankingData[MT::KingMushroom].empty());
    }

    // An own rank below 1 is no rank.
    setRanks({{MT::KingMushroom, 4}});
    // The stored 4 is there to be overwritten: -3 is a readable answer and succeeds, but is stored
    // as 0. The unreadable "x" after it reports failure and leaves that 0 alone.
    ASSERT_TRUE(BossRaidManager::readBossRaidMyRankingAnswer(MT::KingMushroom, std::any(json{{"status", "SUCCESS"}, {"ranking", "-3"}})));
    EXPECT_EQ(storedRank(MT::KingMushroom), 0);
    EXPECT_FALSE(BossRaidManager::readBossRaidMyRankingAnswer(MT::KingMushroom, std::any(json{{"ranking", "x"}})));
    EXPECT_EQ(storedRank(MT::KingMushroom), 0);
}

TEST_F(BossRaidRankingTest, AReloadEndsOnceBothAnswersReadAndAFailureKeepsTheStoredRanks) {
    for (const auto& [uuid, score] : std::vector<std::pair<std::string, int>>{{"QUFB", 40}, {"QkJC", 37}, {"Q0ND", 34}}) seedRow(MT::KingMushroom, uuid, score);
    // The account has no score on this table yet, so an own rank that was read would be stored as
    // 0. A 9 that is still there after a failure therefore shows that half a reload changes
    // nothing in the save.
    setRanks({{MT::KingMushroom, 9}});
    struct Case {
        const char* what;
        std::vector<platform::BackendFaults::Rule> faults;
    };
    // A reload sends two requests, and either may fail, answer twice or come in late. In the last
    // case the own rank arrives first and looks fine, but it must not take effect because the list
    // fails after it.
    const Case failing[] = {
        {"the top list fails", {{Kind::Fail, Op::ReadRanking}}},
        {"the own rank fails", {{Kind::Fail, Op::ReadMyRanking}}},
        {"both fail, answered twice", {{Kind::Fail, Op::ReadRanking}, {Kind::Fail, Op::ReadMyRanking}, {Kind::Duplicate, Op::ReadRanking},
                                       {Kind::Duplicate, Op::ReadMyRanking}}},
        {"the own rank answers before the failing list", {{Kind::Fail, Op::ReadRanking}, {Kind::Delay, Op::ReadRanking, "", platform::BackendFaults::kEveryCall, 2}}},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.what);
        // Rules add up, so those of the previous case have to go before the next ones are added.
        client->faults.off();
        for (const auto& rule : c.faults) client->faults.add(rule);
        int ended = 0;
        BossRaidManager::refreshBossRaidRanking(MT::KingMushroom, [&ended] { ++ended; }, false);
        frames(5);
        EXPECT_EQ(ended, 0);
        // Exactly one dialog, even where both requests fail and each answer comes twice: the first
        // failure ends the reload and later answers to it are ignored.
        EXPECT_EQ(takeDialogs(), std::vector<std::string>{"FAILED_CONNECTION_BOSS_RAID_RANKING"});
        EXPECT_EQ(storedRank(MT::KingMushroom), 9);
        EXPECT_TRUE(postedTiers().empty());
    }

    // Our own score of 25 behind the three: rank 4, the list of four, the check run once even
    // with every answer duplicated.
    client->faults.off();
    // 25 comes after 40, 37 and 34, which makes rank 4. It is also enough for the tiers 10, 100
    // and 500, while tier 1 is out of reach at that rank.
    ASSERT_EQ(service->recordRanking(table(MT::KingMushroom), ServerManager::userID, "English", 25, "AOS:T:Me:Warrior:Normal:1", nullptr)["status"],
              "SUCCESS");
    client->faults.add({Kind::Duplicate, Op::ReadRanking});
    client->faults.add({Kind::Duplicate, Op::ReadMyRanking});
    int ended = 0;
    BossRaidManager::refreshBossRaidRanking(MT::KingMushroom, [&ended] { ++ended; }, false);
    frames(5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ServerManager::currentServerData.bossRaidTotalRankingData[MT::KingMushroom].size(), 4u);
    EXPECT_EQ(storedRank(MT::KingMushroom), 4);
    // The own score has to be in place before the check runs, since the tiers depend on it: a rank
    // whose score is not loaded pays nothing.
    EXPECT_EQ(ServerManager::currentServerData.myBossRaidRankingData[MT::KingMushroom].score, 25.0);
    EXPECT_EQ(postedTiers(), (std::vector<int>{10, 100, 500}));
    EXPECT_EQ(takeDialogs().size(), 1u);
}

TEST_F(BossRaidRankingTest, TheEntryWindowRecordsTheShownBossThenShowsItsListAndOwnRank) {
    for (const auto& [uuid, score] : std::vector<std::pair<std::string, int>>{{"QUFB", 40}, {"QkJC", 37}}) seedRow(MT::KingMushroom, uuid, score);
    auto& entry = scene().createObject("Entry").addComponent<UIWindowBossRaidEntry>();
    auto raid = std::make_shared<DataManager::BossRaidData>();
    raid->bossType = MT::KingMushroom;
    // 38 falls between the seeded 40 and 37, so the own row is expected second of three and the
    // rank text is "2". The save has no best for this boss yet, so the window records 38 first.
    raid->realClearCount = 38;
    hero->totalBossRaidDataList = DataManager::CharacterData::newList<DataManager::BossRaidData>();
    hero->totalBossRaidDataList->push_back(raid);
    entry.shownBossType = MT::KingMushroom;
    // Starts a chain: the record is sent, its answer starts the reload of list and own rank, and
    // their answers show the list. Until then the list is hidden and the overlay is up, which is
    // why both are checked before and after the frames.
    entry.refreshUI(true, false);
    EXPECT_FALSE(entry.isRankingListShown);
    EXPECT_TRUE(overlayOpen());
    frames(6);
    EXPECT_FALSE(overlayOpen());
    ASSERT_TRUE(entry.isRankingListShown);
    ASSERT_EQ(entry.shownRankingList.size(), 3u);
    EXPECT_EQ(entry.shownRankingList[1].uuid, ServerManager::userID);
    EXPECT_EQ(entry.myRankingText, "2");
    EXPECT_EQ(save().bossRaidMaxRankingDifficultyData->at(MT::KingMushroom), 38);
    // Drops the dialog the ranking check opened, so the failure below is compared against its own
    // message only.
    takeDialogs();

    // A failed reload leaves the list hidden and the overlay up.
    client->faults.add({Kind::Fail, Op::ReadRanking, "", 1});
    // 38 is now the stored best, so nothing is recorded this time. The end action runs at once and
    // the refresh goes straight to the reload, where the list request fails.
    entry.refreshUI(true, false);
    frames(6);
    EXPECT_FALSE(entry.isRankingListShown);
    EXPECT_TRUE(overlayOpen());
    EXPECT_EQ(takeDialogs(), std::vector<std::string>{"FAILED_CONNECTION_BOSS_RAID_RANKING"});
    // Closed by hand because the failed reload leaves it open, and the overlay check at the end
    // needs to start from a closed one.
    loading->close(true);

    // No rank shows "--"; without a started connection nothing is asked.
    entry.shownBossType = MT::KingSlime;
    entry.refreshUI(true, false);
    frames(6);
    EXPECT_TRUE(entry.isRankingListShown);
    EXPECT_EQ(entry.myRankingText, "--");
    // An empty user id stands for a connection that was not started. The list was shown a moment
    // ago, so the refresh has to hide it and must not raise the overlay, as no answer would come
    // to close it.
    ServerManager::userID.clear();
    entry.refreshUI(true, false);
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_FALSE(entry.isRankingListShown);
    EXPECT_FALSE(overlayOpen());
    EXPECT_TRUE(takeDialogs().empty());
}

TEST_F(BossRaidRankingTest, TheOtherBossesOwnRanksAreReloadedBeforeTheCheck) {
    // A score of 30 is exactly what tier 1 asks for, and as the sole entry on this table it ranks
    // first.
    ASSERT_EQ(service->recordRanking(table(MT::KingSlime), ServerManager::userID, "English", 30, "AOS:T:Me:Warrior:Normal:1", nullptr)["status"],
              "SUCCESS");
    BossRaidManager::refreshRankingReward(MT::KingMushroom, std::nullopt, false);
    EXPECT_EQ(client->pendingCount(), 4u) << "every raid boss but the one shown";
    // The check has to wait for all the answers: run earlier, it would judge the buff without the
    // rank 1 that is still on its way.
    EXPECT_FALSE(BossRaidManager::isInitedBossRaidBuffData);
    frames(2);
    EXPECT_EQ(storedRank(MT::KingSlime), 1);
    EXPECT_TRUE(BuffManager::isSpecialBuffOn(Buff::LegendSlayer));
    // Tiers paid in one check are posted from 1 upwards, unlike the case where tier 1 follows
    // later and ends up last.
    EXPECT_EQ(postedTiers(), (std::vector<int>{1, 10, 100, 500})) << "the first rank pays every tier at once";
    EXPECT_EQ(takeDialogs().size(), 1u);
}

// Runs the frame hook with the save marked as loaded and the scene type set to Ingame. Both are
// static and outlive the test, so their former values are kept and put back.
class BossRaidRefreshTest : public BossRaidRankingTest {
protected:
    void SetUp() override {
        BossRaidRankingTest::SetUp();
        keptLoaded = DataManager::isLoadedData;
        keptScene = GameSceneManager::currentSceneType;
        DataManager::isLoadedData = true;
        GameSceneManager::currentSceneType = GameSceneManager::SceneType::Ingame;
    }
    void TearDown() override {
        DataManager::isLoadedData = keptLoaded;
        GameSceneManager::currentSceneType = keptScene;
        BossRaidRankingTest::TearDown();
    }
    bool keptLoaded = false;
    GameSceneManager::SceneType keptScene{};
    // One engine frame of that many seconds, then the frame hook's refresh.
    void frameOf(float seconds) {
        engine::Time::beginFrame(seconds);
        BossRaidManager::updateForRefreshRanking(false);
    }
    // Replaces the whole game information record, leaving its other fields at their defaults.
    void setRefreshTime(float seconds) {
        ServerManager::GameInformationData info;
        info.boss_raid_ranking_refresh_time = seconds;
        ServerManager::currentServerData.gameInformation = info;
    }
};

TEST_F(BossRaidRefreshTest, TheRefreshRunsEveryIntervalWhileARankIsInTheTop50) {
    setRanks({{MT::KingMushroom, 60}, {MT::KingSlime, 0}});
    frameOf(3600.0f);
    BossRaidManager::updateForRefreshRanking(true);
    EXPECT_EQ(client->pendingCount(), 0u) << "no rank in 1..50";

    setRanks({{MT::KingMushroom, 7}});
    // The long frame above may have filled the timer, so it starts again from 0 to make 59.9 the
    // whole elapsed time.
    BossRaidManager::bossRaidRankingRefreshTimer = 0.0f;
    frameOf(59.9f);
    EXPECT_EQ(client->pendingCount(), 0u);
    // Without this reset the 59.9 seconds would still count and the 60 second frame would go far
    // past the limit. Starting from 0 shows that exactly 60.0 is enough.
    BossRaidManager::bossRaidRankingRefreshTimer = 0.0f;
    frameOf(60.0f);
    EXPECT_EQ(client->pendingCount(), 5u) << "the five own ranks";
    EXPECT_EQ(BossRaidManager::bossRaidRankingRefreshTimer, 0.0f);
    // No second round while the first has not answered.
    BossRaidManager::updateForRefreshRanking(true);
    EXPECT_EQ(client->pendingCount(), 5u);
    frames(2);
    EXPECT_FALSE(BossRaidManager::isRankingRefreshUnderWay());
    // None of the five has our score: every rank is 0, so the buff goes and the refresh stops.
    EXPECT_EQ(storedRank(MT::KingMushroom), 0);
    EXPECT_EQ(takeDialogs().size(), 0u) << "a rank gone to none is no change the check tells";
    BossRaidManager::updateForRefreshRanking(true);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(BossRaidRefreshTest, AnUnusableRefreshTimeRunsEvery60Seconds) {
    setRanks({{MT::KingMushroom, 7}});
    struct Case {
        const char* what;
        std::optional<float> seconds;
        float runsAt;
    };
    // 0.5 is treated like 0 or a missing record and gives 60 seconds, not half a second, while 5
    // is used as it stands.
    const Case cases[] = {{"no record", std::nullopt, 60.0f}, {"0", 0.0f, 60.0f}, {"0.5", 0.5f, 60.0f}, {"5", 5.0f, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.seconds) setRefreshTime(*c.seconds);
        else ServerManager::currentServerData.gameInformation.reset();
        BossRaidManager::bossRaidRankingRefreshTimer = 0.0f;
        // The two frames stay just short of the interval and then pass it. For 60 that is 59.4 and
        // then 60.6 in total, for 5 it is 4.95 and then 5.05.
        frameOf(c.runsAt * 0.99f);
        EXPECT_EQ(client->pendingCount(), 0u);
        frameOf(c.runsAt * 0.02f);
        EXPECT_EQ(client->pendingCount(), 5u);
        frames(2);
        // The answers set the rank to 0, as the account has no score on any table. Without a new
        // rank in 1..50 the next case would not ask at all.
        setRanks({{MT::KingMushroom, 7}});
    }
}

TEST_F(BossRaidRefreshTest, NothingIsAskedWithoutAStartedConnection) {
    setRanks({{MT::KingMushroom, 7}});
    ServerManager::userID.clear();
    BossRaidManager::updateForRefreshRanking(true);
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_TRUE(takeDialogs().empty()) << "no ID_IS_EMPTY_ERROR";
    // The end action still runs without a connection, so a caller waiting for it is not left
    // hanging.
    int ended = 0;
    BossRaidManager::recordRanking(MT::KingMushroom, 5, [&ended] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(client->pendingCount(), 0u);
}

}  // namespace
