// The backend calls of the server manager: the boss raid's ranking tables, their rows and the
// player-data text recorded with a score.

#include <algorithm>
#include <any>
#include <charconv>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "platform/backend_client.h"
#include "platform/game_services.h"
#include "units/unit_manager.h"

namespace {

using APIType = ServerManager::APIType;
constexpr char kPieceSeparator = ':';
// In order: platform, platform nickname, character name, character type, skin type and fighting
// power. makePlayerData writes this order and setPlayerData reads it by index, so the two must
// change together, along with this count.
constexpr int kPlayerDataPieces = 6;

// Starts with one empty piece and opens another at each separator, so empty pieces count too:
// "a::b" gives three, and an empty text gives one.
std::vector<std::string> splitPieces(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == kPieceSeparator) pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}

// The member of that name, or the fallback; Length names no member.
template <class E>
E memberNamed(const std::string& name, E fallback) {
    if (name == "Length") return fallback;
    // A name this build does not know reads as the fallback, so it does not make the whole row
    // fail.
    return record::enumFromName<E>(name).value_or(fallback);
}

// A ':' inside a name would shift the pieces after it and break the count of six, so "A:B" is
// written as "A_B". Reading does not turn it back.
std::string piece(std::string_view text) {
    std::string written(text);
    std::replace(written.begin(), written.end(), kPieceSeparator, '_');
    return written;
}

// The key serves only the error's wording. The result refers into the row's JSON and is valid only
// while that lives.
const std::string& textOf(const nlohmann::json& value, const char* key) {
    if (!value.is_string()) throw ServerAnswer::Error(std::string("the row's \"") + key + "\" is no text");
    return value.get_ref<const std::string&>();
}

// A whole decimal 32-bit number written as text, nothing else.
std::optional<std::int32_t> wholeText(const std::string& text) {
    std::int32_t n = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, n);
    // "-7" reads as a number, while "+7", " 7", "7.0" and 2147483648 do not: from_chars takes no
    // plus sign or leading space, and the rest fail on leftover characters or on range.
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    return n;
}

// The answer of a read: false on a failed status, else the answer map, which must be an object
// (and for the top rows hold "order" as a list).
void readRankingAnswer(APIType apiType, const nlohmann::json& answer, const std::function<void(std::any)>& response) {
    if (!ServerManager::isSuccessForAPICall(answer)) {
        if (response) response(std::any(false));
        return;
    }
    // Only the top rows are checked for their list; the answer about the player's own rank is
    // handed on as it came.
    if (apiType == APIType::BossRaidRanking) {
        const auto order = answer.find("order");
        if (order == answer.end() || !order->is_array()) {
            DebugManager::LogError("BossRaidRanking: the answer's \"order\" is no list");
            if (response) response(std::any(false));
            return;
        }
    }
    // Success hands over the JSON itself while failure hands over a bool, so the receiver has to
    // ask which type the any holds.
    if (response) response(std::any(answer));
}

}  // namespace

void ServerManager::RankingData::setPlayerData(const std::string& playerData) {
    const std::vector<std::string> pieces = splitPieces(playerData);
    // Thrown before any field is set, so a text with the wrong number of pieces leaves the data
    // unchanged. The type is std::invalid_argument and not ServerAnswer::Error, which matters to
    // whoever catches errors from calculateRankingData.
    if (static_cast<int>(pieces.size()) != kPlayerDataPieces)
        throw std::invalid_argument(std::string("the ranking player data has ") + std::to_string(pieces.size()) + " pieces, not " +
                                    std::to_string(kPlayerDataPieces));
    platform = memberNamed(pieces[0], PlatformType::AOS);
    platformNickname = pieces[1];
    characterName = pieces[2];
    characterType = memberNamed(pieces[3], CharacterManagerTypes::CharacterType::None);
    skinType = memberNamed(pieces[4], CharacterSkinManagerTypes::CharacterSkinType::None);
    // Kept as the text that was recorded, not turned back into a number.
    fightingPower = pieces[5];
}

std::string ServerManager::RankingData::makePlayerData(PlatformType platform, const std::string& platformNickname,
                                                       const std::string& characterName, CharacterManagerTypes::CharacterType characterType,
                                                       CharacterSkinManagerTypes::CharacterSkinType skinType,
                                                       const std::string& fightingPower) {
    // Every piece goes through piece(), the enum names and the power included, so the joined text
    // always splits into six again.
    const std::string pieces[] = {piece(record::enumName(platform)), piece(platformNickname), piece(characterName),
                                  piece(record::enumName(characterType)), piece(record::enumName(skinType)), piece(fightingPower)};
    std::string text = pieces[0];
    for (std::size_t i = 1; i < std::size(pieces); ++i) text += kPieceSeparator + pieces[i];
    return text;
}

std::string ServerManager::RankingData::makePlayerData(const DataManager::CharacterData& character) {
    const auto stat = CharacterManager::getCharacterStat(character);
    const double power = UnitManager::getCalculatedFightingPower(&stat, false);
    return makePlayerData(PlatformType::AOS, platform::GameServices::current().userName(), character.characterName, character.characterType,
                          character.currentEquippedJustSkin(), Util::Format("{0:N0}", power));
}

// A missing key leaves its field at the default, while a key that is present with a wrong type
// throws, so a row is either read in full or not at all.
ServerManager::RankingData ServerManager::calculateRankingData(const nlohmann::json& row) {
    if (!row.is_object()) throw ServerAnswer::Error("a ranking row is no map");
    RankingData data;
    const auto read = [&row](const char* key) { return row.find(key); };
    if (const auto v = read("uuid"); v != row.end()) data.uuid = textOf(*v, "uuid");
    if (const auto v = read("ranking"); v != row.end()) data.ranking = ServerAnswer::readWhole<std::int32_t>(*v, "ranking");
    if (const auto v = read("total_player"); v != row.end()) data.totalRanking = ServerAnswer::readWhole<std::int32_t>(*v, "total_player");
    if (const auto v = read("nickname"); v != row.end()) data.characterName = textOf(*v, "nickname");
    if (const auto v = read("country"); v != row.end()) data.contury = textOf(*v, "country");
    if (const auto v = read("score"); v != row.end()) data.score = ServerAnswer::readWhole<std::int32_t>(*v, "score");
    // Has to stay after "nickname": both set characterName, and the third piece of the player data
    // wins. A row with nickname "A" and a third piece "B" ends up with "B".
    if (const auto v = read("player_data"); v != row.end()) data.setPlayerData(textOf(*v, "player_data"));
    return data;
}

void ServerAnswer::callRanking(APIType apiType, std::any parameter, std::function<void(std::any)> response, bool withLoadingUI) {
    // Holds the response by reference, so it may only be called before the response is moved into
    // a handler below.
    const auto refuse = [&response, withLoadingUI](const std::string& why) {
        DebugManager::LogError(why);
        if (response) response(std::any(false));
        if (withLoadingUI) ServerAnswer::closeLoadingUI();
    };
    platform::BackendClient& client = platform::BackendClient::current();
    if (apiType == APIType::BossRaidRankingRecord) {
        const auto* texts = std::any_cast<std::vector<std::string>>(&parameter);
        if (texts == nullptr || texts->size() != 3) return refuse("BossRaidRankingRecord takes three texts: the table id, the score and the player data");
        // The score travels as text among the three and is turned into a number here, so that one
        // that does not read is refused before anything is sent.
        const std::optional<std::int32_t> score = wholeText((*texts)[1]);
        if (!score) return refuse(std::string("BossRaidRankingRecord: the score '") + (*texts)[1] + "' is no whole 32-bit number");
        // Only the number of pieces is checked; an unknown type name in them passes and becomes
        // the fallback when the row is read.
        if (static_cast<int>(splitPieces((*texts)[2]).size()) != kPlayerDataPieces)
            return refuse("BossRaidRankingRecord: the player data is not six pieces");
        // What is sent as the country is the enum name of the current language.
        const std::string country(record::enumName(I18NManager::currentLanguage));
        client.recordRanking((*texts)[0], country, *score, (*texts)[2], frameHandler(apiType, std::move(response), withLoadingUI));
        return;
    }
    // Both reads take a std::string exactly; an any made from a string literal holds a const char*
    // and is refused.
    const auto* tableId = std::any_cast<std::string>(&parameter);
    if (tableId == nullptr) return refuse(std::string(record::enumName(apiType)) + " takes the ranking table id");
    // Takes the response over and closes the overlay only after it has run, whether the answer was
    // good or failed.
    auto handler = [apiType, response = std::move(response), withLoadingUI](const nlohmann::json& answer) {
        readRankingAnswer(apiType, answer, response);
        if (withLoadingUI) ServerAnswer::closeLoadingUI();
    };
    if (apiType == APIType::BossRaidRanking) client.readRanking(*tableId, std::move(handler));
    else client.readMyRanking(*tableId, std::move(handler));
}

// Changes no state: the answer to a recorded score is only written to the log.
void ServerAnswer::readRankingRecordAnswer(const nlohmann::json& answer) { DebugManager::Log("BossRaidRankingRecord: " + answer.dump()); }
