// Cloud copies and rankings: "cloud-save" and "cloud-load" (the save manager's own cloud save and
// load, with the account rules), "record-ranking TABLE SCORE" (the current character's player data
// as the boss raid builds it), "read-ranking TABLE" (the top rows and the own row together),
// "expect-cloud-answer ok|failed|none" (the answer to the last of those four: true, false, or none
// yet), "load-other-user UUID" (another account's cloud copy), "expect-other-user NAME JOB|failed"
// (that copy holds a character of that name and job, not the player's own; the live record is the
// one that played when the load started, with the same own characters, and the save file is as it
// was then; or the load answered false),
// "expect-ranking-row N NAME JOB" (row N of the last read, from 1) and "expect-own-rank TABLE N"
// (the own row of the last read of that table).
#include <any>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/app/script.h"
#include "engine/io/files.h"
#include "online/server_manager.h"

namespace {

using APIType = ServerManager::APIType;

struct CloudVerbs {
    // The last cloud-save, cloud-load, record-ranking or read-ranking: its number and answer.
    int request = 0;
    std::optional<bool> answer;
    // The last read-ranking.
    std::string table;
    std::vector<ServerManager::RankingData> rows;
    std::optional<ServerManager::RankingData> ownRow;
    // The last load-other-user: its answer, and the live record and save file when it started.
    int otherRequest = 0;
    std::optional<std::any> otherAnswer;
    std::shared_ptr<DataManager::GameData> liveBefore;
    std::string linkBefore;
    std::vector<std::shared_ptr<DataManager::CharacterData>> charactersBefore;
    std::optional<std::string> fileBefore;
};

CloudVerbs& state() {
    static CloudVerbs s;
    return s;
}

// A response for a new last request.
std::function<void(bool)> newAnswer() {
    const int id = ++state().request;
    state().answer.reset();
    return [id](bool ok) {
        if (state().request == id) state().answer = ok;
    };
}

std::optional<std::string> saveFile() {
    DataManager::waitForSaves();
    return engine::Files::readAll(DataManager::getGameDataPath());
}

// The live record's characters that are the player's own, in slot order.
std::vector<std::shared_ptr<DataManager::CharacterData>> ownCharacters() {
    std::vector<std::shared_ptr<DataManager::CharacterData>> own;
    const auto& data = DataManager::currentGameData;
    if (data && data->characterDataList)
        for (const auto& [slot, character] : *data->characterDataList)
            if (character && character->isMine && !character->isOtherUser) own.push_back(character);
    return own;
}

std::string jobCheck(const std::string& want, CharacterManagerTypes::CharacterType job) {
    const std::string found(record::enumName(job));
    return found == want ? std::string() : std::string("the job is ") + found + ", not " + want;
}

// Reads the rows of the two answers; false when either failed or a row does not read.
bool takeRankingAnswers(const std::any& top, const std::any& own) {
    const auto* topAnswer = std::any_cast<nlohmann::json>(&top);
    const auto* ownAnswer = std::any_cast<nlohmann::json>(&own);
    if (topAnswer == nullptr || ownAnswer == nullptr) return false;
    try {
        std::vector<ServerManager::RankingData> rows;
        for (const nlohmann::json& row : topAnswer->at("order")) rows.push_back(ServerManager::calculateRankingData(row));
        state().ownRow = ServerManager::calculateRankingData(*ownAnswer);
        state().rows = std::move(rows);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void ScriptVerbs::addCloudCommands() {
    engine::Script::addCommand("cloud-save", [](const std::string& args) -> std::string {
        if (!args.empty()) return "cloud-save takes no arguments";
        DataManager::cloudSaveData(newAnswer());
        return {};
    });
    engine::Script::addCommand("cloud-load", [](const std::string& args) -> std::string {
        if (!args.empty()) return "cloud-load takes no arguments";
        DataManager::cloudLoadData(newAnswer());
        return {};
    });
    engine::Script::addCommand("expect-cloud-answer", [](const std::string& want) -> std::string {
        if (want != "ok" && want != "failed" && want != "none") return "expect-cloud-answer takes ok, failed or none";
        const std::optional<bool>& answer = state().answer;
        const std::string found = !answer ? "none" : *answer ? "ok" : "failed";
        return found == want ? std::string() : std::string("expected the answer ") + want + ", found " + found;
    });
    engine::Script::addCommand("record-ranking", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string table, score, rest;
        if (!(in >> table >> score) || (in >> rest)) return "record-ranking takes TABLE SCORE";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const std::vector<std::string> parameter = {table, score, ServerManager::RankingData::makePlayerData(*record)};
        ServerManager::callAPI(APIType::BossRaidRankingRecord, parameter, newAnswer(), true);
        return {};
    });
    engine::Script::addCommand("read-ranking", [](const std::string& table) -> std::string {
        if (table.empty() || table.find(' ') != std::string::npos) return "read-ranking takes TABLE";
        const auto done = newAnswer();
        state().table = table;
        state().rows.clear();
        state().ownRow.reset();
        // The two requests go together, as the boss raid sends them; the answer comes with both.
        auto answers = std::make_shared<std::pair<std::optional<std::any>, std::optional<std::any>>>();
        const auto both = [answers, done] {
            if (answers->first && answers->second) done(takeRankingAnswers(*answers->first, *answers->second));
        };
        ServerManager::callAPIResponseToObject(APIType::BossRaidRanking, table, [answers, both](std::any a) {
            answers->first = std::move(a);
            both();
        }, true);
        ServerManager::callAPIResponseToObject(APIType::BossRaidMyRanking, table, [answers, both](std::any a) {
            answers->second = std::move(a);
            both();
        }, true);
        return {};
    });
    engine::Script::addCommand("expect-ranking-row", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int n = 0;
        std::string name, job;
        if (!(in >> n >> name >> job) || n < 1) return "expect-ranking-row takes N NAME JOB (N from 1)";
        const auto& rows = state().rows;
        if (static_cast<std::size_t>(n) > rows.size()) return std::string("the last read has ") + std::to_string(rows.size()) + " rows";
        const ServerManager::RankingData& row = rows[static_cast<std::size_t>(n) - 1];
        if (row.ranking != n) return std::string("row ") + std::to_string(n) + " ranks " + std::to_string(row.ranking);
        if (row.characterName != name) return std::string("row ") + std::to_string(n) + " is '" + row.characterName + "', not '" + name + "'";
        return jobCheck(job, row.characterType);
    });
    engine::Script::addCommand("expect-own-rank", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string table;
        int n = -1;
        if (!(in >> table >> n)) return "expect-own-rank takes TABLE N";
        if (state().table != table || !state().ownRow) return std::string("no read of ") + table + " has answered";
        const int found = state().ownRow->ranking;
        return found == n ? std::string() : std::string("the own rank is ") + std::to_string(found) + ", not " + std::to_string(n);
    });
    engine::Script::addCommand("load-other-user", [](const std::string& uuid) -> std::string {
        if (uuid.empty()) return "load-other-user takes UUID";
        CloudVerbs& s = state();
        const int id = ++s.otherRequest;
        s.otherAnswer.reset();
        s.liveBefore = DataManager::currentGameData;
        s.linkBefore = s.liveBefore ? s.liveBefore->linkedAccountId : std::string();
        s.charactersBefore = ownCharacters();
        s.fileBefore = saveFile();
        ServerManager::currentServerData.targetLoadOtherUserUUID = uuid;
        ServerManager::callAPIResponseToObject(APIType::GetOtherUserGameData, 1, [id](std::any result) {
            if (state().otherRequest == id) state().otherAnswer = std::move(result);
        }, true);
        return {};
    });
    engine::Script::addCommand("expect-other-user", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name, job;
        if (!(in >> name)) return "expect-other-user takes NAME JOB, or failed";
        in >> job;
        const CloudVerbs& s = state();
        // Play goes on meanwhile: the live record must be the same one, with the same characters, still own.
        if (DataManager::currentGameData != s.liveBefore || !s.liveBefore || s.liveBefore->linkedAccountId != s.linkBefore ||
            ownCharacters() != s.charactersBefore)
            return "the live record changed";
        if (saveFile() != s.fileBefore) return "the save file changed";
        if (!s.otherAnswer) return "the load has not answered";
        const auto* copy = std::any_cast<std::shared_ptr<DataManager::GameData>>(&*s.otherAnswer);
        if (name == "failed") return copy == nullptr ? std::string() : "the load answered a copy";
        if (copy == nullptr || *copy == nullptr) return "the load answered false";
        if (!(*copy)->characterDataList) return "the copy holds no characters";
        for (const auto& [slot, character] : *(*copy)->characterDataList) {
            if (!character || character->characterName != name) continue;
            if (character->isMine || !character->isOtherUser) return std::string("the copy's ") + name + " reads as the player's own";
            return jobCheck(job, character->characterType);
        }
        return std::string("the copy holds no character named '") + name + "'";
    });
}
