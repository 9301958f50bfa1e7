// The boss raid's rankings: new best difficulties recorded, the top lists and own ranks reloaded,
// the ranking check with its dialog, its reward posts and the special buffs, and the periodic
// refresh while the player holds a special buff.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_scene_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_manager.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "skills/buff_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_loading.h"

namespace {

using MT = MonsterManager::MonsterType;
using APIType = ServerManager::APIType;
using Buff = BuffManager::BuffType;

// A periodic round that has not answered yet, and whether a bad refresh time has been logged.
bool refreshUnderWay = false;
bool badRefreshTimeLogged = false;

// Puts the file's state back on a static reset. A refreshUnderWay left set would block every later
// periodic round, since only the answer of its own round clears it.
const bool rankingReset = engine::StaticReset::add([] {
    BossRaidManager::bossRaidRankingRefreshTimer = 0.0f;
    refreshUnderWay = false;
    badRefreshTimeLogged = false;
});

// The account may record, check and hold special buffs: a started connection, not a guest, and
// the save linked to the signed-in account.
bool isOwnAccount() {
    // The empty test on userID comes before the comparison because two empty ids would compare
    // equal and pass as a linked account.
    const auto& data = DataManager::currentGameData;
    return data != nullptr && !ServerManager::isGuest && !ServerManager::userID.empty() && ServerManager::userID == data->linkedAccountId;
}

// Takes the pointer by reference, so a map missing from the save is created in the save itself and
// not in a copy. The returned reference holds only as long as that pointer keeps its map.
template <class K, class V>
record::OrderedMap<K, V>& ensured(record::MapRef<K, V>& map) {
    if (map == nullptr) map = std::make_shared<record::OrderedMap<K, V>>();
    return *map;
}

// Points into m_rankingUIDData, so it must not be kept across a change of that map; callers pass
// the id on at once. Null means the boss has no table, and each caller handles that itself.
const std::string* tableIdOf(MT bossType) {
    const auto it = BossRaidManager::m_rankingUIDData.find(bossType);
    return it == BossRaidManager::m_rankingUIDData.end() ? nullptr : &it->second;
}

void showFailedConnection() { UIWindowDialog::openDialog("FAILED_CONNECTION_BOSS_RAID_RANKING", UIWindowDialog::DialogType::CloseUI, true); }

std::string rankText(int rank) { return Util::Format("{0:N0}", rank); }

// The stored own ranks now.
BossRaidManager::RankingSnapshot storedRanks() {
    // Copied by value on purpose: answers overwrite the stored ranks, and a check needs the ranks
    // from before to see a change.
    BossRaidManager::RankingSnapshot ranks;
    const auto& data = DataManager::currentGameData;
    if (data != nullptr && data->bossRaidMyRankingData != nullptr)
        for (const auto& [boss, rank] : *data->bossRaidMyRankingData) ranks[boss] = rank;
    return ranks;
}

// One reload round: its failure shows one dialog, whichever request fails and however often an
// answer comes.
struct Round {
    bool failed = false;
    void fail() {
        if (failed) return;
        failed = true;
        showFailedConnection();
    }
};

// An own-rank answer's row (a rank below 1 read as 0), or nothing for a failed answer or one that
// does not read.
std::optional<ServerManager::RankingData> parseMyRanking(const std::any& answer) {
    // The pointer form of any_cast gives null for an empty answer or one of another type instead
    // of throwing, so a failed request ends here.
    const auto* json = std::any_cast<nlohmann::json>(&answer);
    if (json == nullptr) return std::nullopt;
    try {
        // Conversion errors are caught here, so a malformed row counts as a failed answer and does
        // not escape into the backend's callback. A rank below 1 is still a success: the account
        // simply has no rank.
        ServerManager::RankingData row = ServerManager::calculateRankingData(*json);
        if (row.ranking < 1) row.ranking = 0;
        return row;
    } catch (const std::exception& e) {
        DebugManager::LogError(std::string("BossRaidMyRanking: ") + e.what());
        return std::nullopt;
    }
}

// The row goes to two places that checkRankingReward reads together: the connection record
// supplies the score, the save supplies the rank. Updating only one would pair a rank with a score
// from another moment.
void applyMyRanking(MT bossType, const ServerManager::RankingData& row) {
    ServerManager::currentServerData.myBossRaidRankingData[bossType] = row;
    if (const auto& data = DataManager::currentGameData) ensured(data->bossRaidMyRankingData)[bossType] = row.ranking;
}

// Asks the own rank of the boss; exactly one of the two runs, once, whatever the backend answers.
void requestMyRanking(MT bossType, std::function<void()> success, std::function<void()> failure) {
    // Without a table the failure runs inside this call, before it returns, so callers must have
    // their state ready beforehand.
    const std::string* table = tableIdOf(bossType);
    if (table == nullptr) {
        DebugManager::LogError("BossRaidMyRanking: no ranking table for " + std::string(record::enumName(bossType)));
        if (failure) failure();
        return;
    }
    // Shared, so that copies of the callback see the same flag and a repeated answer is dropped.
    auto answered = std::make_shared<bool>(false);
    ServerManager::callAPIResponseToObject(APIType::BossRaidMyRanking, *table,
                                           [bossType, answered, success = std::move(success), failure = std::move(failure)](std::any answer) {
                                               if (*answered) return;
                                               *answered = true;
                                               // The rank is stored before success runs, so a
                                               // success action can already read the new value.
                                               if (BossRaidManager::readBossRaidMyRankingAnswer(bossType, answer)) {
                                                   if (success) success();
                                               } else if (failure) {
                                                   failure();
                                               }
                                           },
                                           false);
}

// The own ranks of every raid boss but one, then done(true), or done(false) after the first
// failure (one dialog for the round).
void reloadOtherRanks(MT exceptBossType, std::function<void(bool)> done) {
    std::vector<MT> bosses;
    for (const auto& [boss, table] : BossRaidManager::m_rankingUIDData)
        if (boss != exceptBossType) bosses.push_back(boss);
    struct Wait {
        std::size_t left = 0;
        Round round;
        std::function<void(bool)> done;
    };
    auto wait = std::make_shared<Wait>();
    // The full count is set before the first request goes out. Counting up while sending would let
    // an answer that arrives during the call bring it to zero early and report the round as
    // complete.
    wait->left = bosses.size();
    wait->done = std::move(done);
    // No request means no answer, so done has to be called here or it would never run.
    if (bosses.empty()) {
        wait->done(true);
        return;
    }
    for (const MT boss : bosses)
        requestMyRanking(
            boss,
            [wait] {
                // With five tables and one boss excepted, left starts at 4 and the fourth success
                // calls done(true). After a failure the count is no longer touched, so done cannot
                // run a second time. Ranks that did arrive stay stored even when the round fails.
                if (wait->round.failed || --wait->left > 0) return;
                wait->done(true);
            },
            [wait] {
                if (wait->round.failed) return;
                wait->round.fail();
                wait->done(false);
            });
}

// The message's separator: a line break once the message holds something.
void appendLine(std::string& message, const std::string& line) {
    if (!message.empty()) message += "\n";
    message += line;
}

}  // namespace

void BossRaidManager::recordRanking(MonsterType bossType, int difficulty, std::function<void()> endAction) {
    // Captures endAction by reference, which is fine only because it is used before endAction is
    // moved into the callback below.
    const auto runEnd = [&endAction] {
        if (endAction) endAction();
    };
    const std::string* table = tableIdOf(bossType);
    const auto character = CharacterManager::currentCharacterRecord();
    if (!isOwnAccount() || difficulty <= 0 || table == nullptr || character == nullptr) return runEnd();
    // A boss seen for the first time gets an entry of 0, so any positive difficulty beats it. With
    // a stored best of 7, difficulty 7 ends here and 8 goes on.
    int& best = ensured(DataManager::currentGameData->bossRaidMaxRankingDifficultyData)[bossType];
    if (best >= difficulty) return runEnd();
    // Stored before the call: a failed record is not sent again at this difficulty.
    best = difficulty;
    std::vector<std::string> parameter = {*table, std::to_string(difficulty), ServerManager::RankingData::makePlayerData(*character)};
    if (UIWindowLoading* loading = UIWindowLoading::instance()) loading->openLoadingUI();
    auto answered = std::make_shared<bool>(false);
    ServerManager::callAPI(APIType::BossRaidRankingRecord, std::move(parameter),
                           [answered, endAction = std::move(endAction)](bool ok) {
                               if (*answered) return;
                               *answered = true;
                               // A failed record does not run endAction, so whatever waits on it
                               // must cope with never being called.
                               if (ok && endAction) endAction();
                           },
                           false);
}

bool BossRaidManager::readBossRaidRankingAnswer(MonsterType bossType, const std::any& answer) {
    // Cleared before anything is checked, so each early return leaves an empty list and not the
    // previous ranking.
    auto& list = ServerManager::currentServerData.bossRaidTotalRankingData[bossType];
    list.clear();
    const auto* json = std::any_cast<nlohmann::json>(&answer);
    if (json == nullptr || !json->is_object()) return false;
    const auto order = json->find("order");
    if (order == json->end() || !order->is_array()) {
        DebugManager::LogError("BossRaidRanking: the answer has no \"order\" list");
        return false;
    }
    // Rows are gathered apart and moved over only when all have read; an error in the middle would
    // otherwise leave a partial list.
    std::vector<ServerManager::RankingData> rows;
    try {
        for (const nlohmann::json& element : *order) {
            ServerManager::RankingData row = ServerManager::calculateRankingData(element);
            // The position is taken from the order of the answer, replacing any rank in the row:
            // the first row sees a size of 0 and gets 1.
            row.ranking = static_cast<std::int32_t>(rows.size()) + 1;
            rows.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        DebugManager::LogError(std::string("BossRaidRanking: ") + e.what());
        return false;
    }
    list = std::move(rows);
    return true;
}

bool BossRaidManager::readBossRaidMyRankingAnswer(MonsterType bossType, const std::any& answer) {
    const std::optional<ServerManager::RankingData> row = parseMyRanking(answer);
    // Nothing is written unless the row has parsed, which is what keeps the old rank on a failure.
    if (row) applyMyRanking(bossType, *row);
    return row.has_value();
}

void BossRaidManager::refreshBossRaidRanking(MonsterType bossType, std::function<void()> endAction, bool isFirstInit) {
    auto& server = ServerManager::currentServerData;
    // try_emplace makes sure an entry exists but leaves a loaded one untouched, whereas the top
    // list is emptied at once and stays empty until its answer arrives.
    server.myBossRaidRankingData.try_emplace(bossType);
    server.bossRaidTotalRankingData[bossType].clear();
    // The own rank is stored and checked only once the list has read too, so a failed reload
    // keeps the stored ranks whichever answer comes first.
    struct Reload {
        Round round;
        bool listDone = false;
        std::optional<ServerManager::RankingData> own;
        bool ended = false;
        MT boss = MT::None;
        RankingSnapshot prev;
        bool isFirstInit = false;
        std::function<void()> endAction;
        void finish() {
            // Both answers call this, in either order. The first finds the other half missing and
            // returns; the second does the work. If the list comes first, own is still empty; if
            // the own rank comes first, listDone is still false.
            if (round.failed || !listDone || !own || ended) return;
            ended = true;
            applyMyRanking(boss, *own);
            // The flag is inverted: a first load asks for the other bosses' ranks before checking,
            // a later one checks at once. On a first load endAction does not wait for those other
            // ranks.
            refreshRankingReward(boss, prev, !isFirstInit);
            if (endAction) endAction();
        }
    };
    auto reload = std::make_shared<Reload>();
    reload->boss = bossType;
    reload->isFirstInit = isFirstInit;
    reload->endAction = std::move(endAction);
    const std::string* table = tableIdOf(bossType);
    if (table == nullptr) {
        DebugManager::LogError("BossRaidRanking: no ranking table for " + std::string(record::enumName(bossType)));
        reload->round.fail();
        return;
    }
    // prev: the stored ranks before the own rank arrives.
    reload->prev = storedRanks();
    // Each request has its own flag, since the two answer independently and one shared flag would
    // drop the second answer.
    auto listAnswered = std::make_shared<bool>(false);
    ServerManager::callAPIResponseToObject(APIType::BossRaidRanking, *table,
                                           [bossType, reload, listAnswered](std::any answer) {
                                               if (*listAnswered) return;
                                               *listAnswered = true;
                                               if (!readBossRaidRankingAnswer(bossType, answer)) return reload->round.fail();
                                               reload->listDone = true;
                                               reload->finish();
                                           },
                                           false);
    auto ownAnswered = std::make_shared<bool>(false);
    ServerManager::callAPIResponseToObject(APIType::BossRaidMyRanking, *table,
                                           [reload, ownAnswered](std::any answer) {
                                               if (*ownAnswered) return;
                                               *ownAnswered = true;
                                               // Only parked here; finish stores it. Writing it to
                                               // the save now would change the rank even if the
                                               // list then failed.
                                               reload->own = parseMyRanking(answer);
                                               if (!reload->own) return reload->round.fail();
                                               reload->finish();
                                           },
                                           false);
}

void BossRaidManager::getBossRaidMyRanking(MonsterType bossType, std::function<void()> successAction) {
    requestMyRanking(bossType, std::move(successAction), showFailedConnection);
}

void BossRaidManager::refreshRankingReward(MonsterType exceptBossType, std::optional<RankingSnapshot> prevRankingData, bool isJustRewardCheck) {
    // Taken before any request is sent, because the answers write into the same stored ranks. A
    // snapshot taken later would equal the new ranks and no change would be reported.
    RankingSnapshot prev = prevRankingData ? std::move(*prevRankingData) : storedRanks();
    if (isJustRewardCheck) {
        checkRankingReward(prev);
        return;
    }
    reloadOtherRanks(exceptBossType, [prev = std::move(prev)](bool ok) {
        if (ok) checkRankingReward(prev);
    });
}

void BossRaidManager::checkRankingReward(const RankingSnapshot& prevRankingData) {
    if (!isOwnAccount()) return;
    auto& data = *DataManager::currentGameData;
    // The best rank and its boss: the smallest stored rank of 1 or more, the first boss on a tie.
    int best = 0;
    MT bestBoss = MT::None;
    // Entries of 0 mean no rank and are passed over, or they would count as the best. With ranks
    // 0, 40 and 12 the result is 12 and its boss.
    if (data.bossRaidMyRankingData != nullptr)
        for (const auto& [boss, rank] : *data.bossRaidMyRankingData)
            if (rank >= 1 && (best == 0 || rank < best)) {
                best = rank;
                bestBoss = boss;
            }
    if (best >= 1) {
        // This is the earlier rank of the same boss, not the earlier best over all bosses. If
        // another boss has taken the lead, the message compares that boss with its own past.
        const auto prevIt = prevRankingData.find(bestBoss);
        const int prev = prevIt == prevRankingData.end() ? 0 : prevIt->second;
        const Buff oldBuff = getBossRaidBuffType(prev);
        const Buff newBuff = getBossRaidBuffType(best);
        const std::string bossName = MonsterManager::getMonsterName(bestBoss);
        const auto buffName = [](Buff buff) { return BuffManager::getSpecialBuffName(buff); };
        std::string message;
        if (prev < 1 || best < prev) {
            message = prev < 1 ? Util::Format(I18NManager::Get("BOSS_RAID_RANKING_UP_FIRST"), bossName, rankText(best))
                               : Util::Format(I18NManager::Get("BOSS_RAID_RANKING_UP"), bossName, rankText(prev), rankText(best));
            // Going from 60 to 8 announces a buff started, and from 12 to 9 a buff changed. From 9
            // to 4 both ranks fall in the same bracket, so only the rank line remains.
            if (newBuff != Buff::None && oldBuff == Buff::None)
                appendLine(message, Util::Format(I18NManager::Get("BOSS_RAID_BUFF_STARTED"), buffName(newBuff)));
            else if (newBuff != Buff::None && oldBuff != Buff::None && newBuff != oldBuff)
                appendLine(message, Util::Format(I18NManager::Get("BOSS_RAID_BUFF_CHANGED"), buffName(oldBuff), buffName(newBuff)));
        } else if (best > prev) {
            message = Util::Format(I18NManager::Get("BOSS_RAID_RANKING_DOWN"), bossName, rankText(prev), rankText(best));
            // Here the rank got worse, so the buff can only weaken or end: 9 to 55 deletes it, 9
            // to 12 changes it. Without an old buff there is no new one either, and neither line
            // is added.
            if (oldBuff != Buff::None && newBuff == Buff::None)
                appendLine(message, I18NManager::Get("BOSS_RAID_BUFF_DELETED"));
            else if (oldBuff != newBuff)
                appendLine(message, Util::Format(I18NManager::Get("BOSS_RAID_BUFF_CHANGED"), buffName(oldBuff), buffName(newBuff)));
        }

        // The backend's score of the best boss; a boss whose own entry has not been loaded yet pays nothing.
        const auto& own = ServerManager::currentServerData.myBossRaidRankingData;
        const auto ownIt = own.find(bestBoss);
        const double score = ownIt == own.end() ? 0.0 : ownIt->second.score;
        auto& received = ensured(data.bossRaidRankingRewardReceivedData);
        bool posted = false;
        // Tiers are independent, so one check can pay several. With best rank 8 and score 22, tier
        // 1 fails on score (30 needed), while 10, 100 and 500 are all paid. With rank 300 and
        // score 12 only tier 500 is.
        for (const int tier : bossRaidRankingRewardDifficulty) {
            if (score < getBossRaidRewardRequireDifficulty(tier) || received[tier] || tier < best) continue;
            const auto reward = getBossRaidRankingRewardData(tier);
            // Tested before the flag is set, so a tier without a reward is not marked as received.
            if (reward == nullptr) continue;
            // The flag is set with the post, so a repeated check never pays a tier twice.
            received[tier] = true;
            PostBoxManager::addPost(Util::Format(I18NManager::Get("POST_BOSS_RAID_REWARD_TITLE"), rankText(tier)),
                                    I18NManager::Get("POST_BOSS_RAID_REWARD_DESCRIPTION"), *reward, true);
            posted = true;
        }
        // An unchanged rank leaves the message empty, so a reward can be the only line; with
        // neither a change nor a reward, no dialog opens.
        if (posted) appendLine(message, I18NManager::Get("BOSS_RAID_RANKING_REWARD_PUSHED"));
        if (!message.empty()) UIWindowDialog::openDialog(message, UIWindowDialog::DialogType::CloseUI, false);
    }
    // Reached without any rank as well, so the special buffs are refreshed after a lost rank too.
    // Only the account test at the top skips this.
    isInitedBossRaidBuffData = true;
    BuffManager::refreshSpecialBuff();
}

float BossRaidManager::rankingRefreshTime() {
    const auto& info = ServerManager::currentServerData.gameInformation;
    // Missing information is not logged and not remembered; the operator's value counts as soon as
    // it is there.
    if (!info) return kDefaultRankingRefreshTime;
    const float seconds = info->boss_raid_ranking_refresh_time;
    if (std::isfinite(seconds) && seconds >= 1.0f) return seconds;
    // This is asked on every counted frame, so without the flag a bad value would fill the log.
    if (!badRefreshTimeLogged) {
        badRefreshTimeLogged = true;
        DebugManager::LogWarning("boss_raid_ranking_refresh_time " + std::to_string(seconds) + " is below 1 second; the rankings refresh every 60 s");
    }
    return kDefaultRankingRefreshTime;
}

bool BossRaidManager::isRankingRefreshUnderWay() { return refreshUnderWay; }

void BossRaidManager::updateForRefreshRanking(bool forceCheck) {
    if (!DataManager::isLoadedData || GameSceneManager::currentSceneType != GameSceneManager::SceneType::Ingame) return;
    // Without a started connection every request would stop the game at "ID_IS_EMPTY_ERROR".
    if (ServerManager::userID.empty()) return;
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->bossRaidMyRankingData == nullptr) return;
    bool holdsBuff = false;
    // The range must match the ranks for which getBossRaidBuffType gives a buff. One boss within
    // it is enough to keep the refresh going for all.
    for (const auto& [boss, rank] : *data->bossRaidMyRankingData) holdsBuff = holdsBuff || (rank >= 1 && rank <= 50);
    // Also stops a forced check while a round is open. The timer stands still meanwhile, and in
    // every other case that returns above, keeping its value.
    if (!holdsBuff || refreshUnderWay) return;
    if (!forceCheck) {
        bossRaidRankingRefreshTimer += engine::Time::unscaledDeltaTime();
        if (bossRaidRankingRefreshTimer < rankingRefreshTime()) return;
    }
    // Set to zero without carrying over the excess, so the interval is a minimum. A forced check
    // restarts it too.
    bossRaidRankingRefreshTimer = 0.0f;
    // Set before the requests are sent: an answer arriving during the call clears it, and setting
    // it afterwards would then leave it on for good.
    refreshUnderWay = true;
    const RankingSnapshot prev = storedRanks();
    // None has no table, so no boss is left out. The flag is cleared on failure as well, which
    // lets the next interval try again.
    reloadOtherRanks(MT::None, [prev](bool ok) {
        refreshUnderWay = false;
        if (ok) checkRankingReward(prev);
    });
}

void BossRaidManager::onFrame() { updateForRefreshRanking(false); }

// checkRankingReward compares this with the backend's score, not with the rank. A tier added to
// bossRaidRankingRewardDifficulty needs a case here and in getBossRaidRankingRewardData; without
// them it asks for 100 and is skipped for lack of a reward.
int BossRaidManager::getBossRaidRewardRequireDifficulty(int tier) {
    switch (tier) {
        case 1: return 30;
        case 10: return 20;
        case 100: return 15;
        case 500: return 5;
        default: return 100;
    }
}

// The second argument is the amount. Null for an unknown tier makes checkRankingReward pass over
// it without marking it.
std::shared_ptr<ItemManagerTypes::ItemData> BossRaidManager::getBossRaidRankingRewardData(int tier) {
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
    using Resource = GameResourcesManagerTypes::GameResourceType;
    switch (tier) {
        case 1: return std::make_shared<ItemManagerTypes::ItemData>(Etc::AwakenScroll, 1.0);
        case 10: return std::make_shared<ItemManagerTypes::ItemData>(Resource::SkillPoint, 2000.0);
        case 100: return std::make_shared<ItemManagerTypes::ItemData>(Etc::EquipmentAmplificationStone, 30.0);
        case 500: return std::make_shared<ItemManagerTypes::ItemData>(Consumable::BossRaidDifficulty5, 1.0);
        default: return nullptr;
    }
}
