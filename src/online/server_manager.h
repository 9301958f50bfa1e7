#pragma once

#include <any>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/i18n_manager_types.h"
#include "core/record/enum_names.h"
#include "data/data_manager.h"
#include "core/singleton.h"
#include "engine/time/date_time.h"
#include "items/item_manager_types.h"
#include "monsters/monster_manager_types.h"
#include "online/notice_manager.h"

// The hosted backend and the server clock.
class ServerManager : public Singleton<ServerManager> {
    VELOR_CLASS(ServerManager)
public:
    // The backend calls.
    enum class APIType : std::int32_t {
        None = -1, Init, PostBox_Init, PostBox_Use, Coupon, CloudSave, CloudLoad, GetGameInformation = 7,
        BossRaidRanking, BossRaidMyRanking, BossRaidRankingRecord, GetOtherUserGameData, Length,
    };

    // The sign-in platforms.
    enum class PlatformType : std::int32_t {
        AOS = 0, iOS,
    };

    // The application's build number.
    static constexpr std::int32_t bundleVersionCode = 1;
    // The application's version text, which the version gates compare.
    static constexpr const char* applicationVersion = "1.0.0";

    // The signed-in account id.
    static inline std::string userID;
    // The player plays as a guest without platform sign-in.
    static inline bool isGuest = false;

    // What getParameterValue gives.
    enum class ParameterType : std::int32_t {
        UUID = 0, Nickname, Language,
    };

    // A post of the server's mailbox, as listed (never saved).
    struct PostBoxData {
        // The backend's id of the post.
        std::string uid;
        // The item as an item code string.
        std::string itemCode;
        // The post's texts per language; Korean and English start empty.
        std::map<I18NManagerTypes::LanguageType, std::string> title;
        std::map<I18NManagerTypes::LanguageType, std::string> message;
        // The amount.
        double value = 0.0;
        // Seconds to expiry as listed, and the UTC time of expiry (utcNow at the listing plus them).
        double remainSeconds = 0.0;
        engine::DateTime exqireTime;
        // A use of the post has been sent and its answer has not come yet.
        bool isUseUnderWay = false;

        // The reward of itemCode and value, or null when the code names nothing.
        std::shared_ptr<ItemManagerTypes::ItemData> currentItemData() const;
        // The title or message in the game's language (empty when the post has none in it).
        std::string currentTitle() const;
        std::string currentMessage() const;
    };
    // Reads a server post text, entries "LANGUAGE,TITLE,MESSAGE" joined by "#" (a language other
    // than Korean or English counts as None; a later entry of a language wins), into the maps;
    // false, the maps unchanged, when an entry is not three pieces.
    static bool readPostBoxMessage(const std::string& text, std::map<I18NManagerTypes::LanguageType, std::string>& title,
                                   std::map<I18NManagerTypes::LanguageType, std::string>& message);
    // One row of a boss raid ranking table. A new row has empty texts, zero numbers and the zero
    // member of each enumeration (Warrior, Normal, AOS).
    struct RankingData {
        // The row's account backend id, the key of that account's cloud copy.
        std::string uuid;
        // Rank, 1 = best; 0 = no score on the table.
        std::int32_t ranking = 0;
        // Players on the table.
        std::int32_t totalRanking = 0;
        double score = 0.0;
        // The country text recorded with the score.
        std::string contury;
        // The player's platform name.
        std::string platformNickname;
        CharacterManagerTypes::CharacterType characterType{};
        CharacterSkinManagerTypes::CharacterSkinType skinType{};
        PlatformType platform{};
        // The ranked character's name.
        std::string characterName;
        // Fighting power as recorded, thousands separators included.
        std::string fightingPower;

        // Fills the six fields of a player-data text (makePlayerData's form): platform, platform
        // nickname, character name, job, skin and fighting power. A platform that is no member name
        // reads AOS, a job or skin that is none reads None. Throws std::invalid_argument unless the
        // text is exactly six pieces (a seventh would shift the fighting power), changing nothing.
        void setPlayerData(const std::string& playerData);

        // The player-data text recorded with a score: the six pieces joined by ":", each ":" inside a
        // piece written "_" so that the text always reads back as six pieces.
        static std::string makePlayerData(PlatformType platform, const std::string& platformNickname, const std::string& characterName,
                                          CharacterManagerTypes::CharacterType characterType,
                                          CharacterSkinManagerTypes::CharacterSkinType skinType, const std::string& fightingPower);
        // The same for a character as the boss raid records it: AOS, the signed-in platform user's
        // name, the character's name and job, its equipped look skin and its fighting power ("N0").
        static std::string makePlayerData(const DataManager::CharacterData& character);
    };
    // The row of one row map of a ranking answer ("uuid", "ranking", "total_player", "nickname",
    // "country", "score", "player_data", each read only when present; the player data's name wins
    // over "nickname"). Numbers go through the strict answer reader as 32-bit integers. Throws
    // std::runtime_error for a malformed row: a number that does not read whole, a text key that is
    // no text, player data that is not six pieces.
    static RankingData calculateRankingData(const nlohmann::json& row);
    // True when an id may name another account's cloud copy: 1 to 256 characters of the Base64
    // alphabet (A-Z, a-z, 0-9, "+", "/", "=").
    static bool isOtherUserUUID(const std::string& uuid);

    // An application version: two to four numbers, major.minor[.build[.revision]]. A missing build
    // or revision ranks below any present one, so 1.2 is below 1.2.0.
    struct Version {
        std::vector<std::int32_t> numbers;
        // Nothing unless the text is two to four dot-separated decimal numbers.
        static std::optional<Version> parse(std::string_view text);
        std::strong_ordering operator<=>(const Version& other) const { return numbers <=> other.numbers; }
        bool operator==(const Version& other) const = default;
    };

    // The operator's game information record, read from the JSON stored under "GAME_INFORMATION":
    // keys are the field names, absent keys keep the defaults, other keys are ignored.
    struct GameInformationData {
        bool is_android_maintenance = false;
        bool is_ios_maintenance = false;
        std::string android_min_version;
        std::string android_target_version;
        std::string ios_min_version;
        std::string ios_target_version;
        bool is_coupon_on = false;
        bool is_aos_dungeon_on = true;
        bool is_aos_chalnge_top_on = true;
        bool is_aos_boss_raid_on = true;
        bool is_aos_safe_on = false;
        bool is_ios_dungeon_on = true;
        bool is_ios_chalnge_top_on = true;
        bool is_ios_boss_raid_on = true;
        bool is_ios_safe_on = false;
        float boss_raid_ranking_refresh_time = 60.0f;
        bool is_exp_event_on = false;
        double exp_event_multiply = 1.0;
        std::string exp_event_date;
        double expEventMultiply = 1.0;
        bool is_gold_event_on = false;
        double gold_event_multiply = 1.0;
        std::string gold_event_date;
        double goldEventMultiply = 1.0;
        bool is_drop_event_on = false;
        double drop_event_multiply = 1.0;
        std::string drop_event_date;
        double dropEventMultiply = 1.0;
        bool is_lunar_event_on = false;
        std::int64_t lunar_event_reward_max_count = 0;
        std::string lunar_event_date;
        std::vector<NoticeManager::NoticeData> notice;

        // The event windows, read from their date texts when the record is stored.
        engine::DateTime expEventStartDate = NoticeManager::closedDate();
        engine::DateTime expEventEndDate = NoticeManager::closedDate();
        engine::DateTime goldEventStartDate = NoticeManager::closedDate();
        engine::DateTime goldEventEndDate = NoticeManager::closedDate();
        engine::DateTime dropEventStartDate = NoticeManager::closedDate();
        engine::DateTime dropEventEndDate = NoticeManager::closedDate();
        engine::DateTime lunarEventStartDate = NoticeManager::closedDate();
        engine::DateTime lunarEventEndDate = NoticeManager::closedDate();

        bool isDungeonOn() const { return is_aos_dungeon_on; }
        bool isChalangeTop() const { return is_aos_chalnge_top_on; }
        bool isBossRaid() const { return is_aos_boss_raid_on; }
        bool isSafeOn() const { return is_aos_safe_on; }

        // The record of the operator's JSON text, its windows read (an unreadable one logged once),
        // or nothing with the reason: larger than 1 MiB, nested deeper than 16, not one object, a
        // known key of the wrong type, a negative multiplier or a ranking refresh time of 0 or less.
        static std::optional<GameInformationData> read(std::string_view json, std::string& reason);
    };

    // The connection record: the start answer, the mailbox, the cloud transfers (one save and one
    // load at a time), the rankings and the operator's game information.
    struct ServerData {
        // Absent until the first successful load.
        std::optional<GameInformationData> gameInformation;
        std::string token;
        // The backend's time at the start, as sent.
        std::int64_t callTime = 0;
        std::int32_t postBoxCount = 0;
        std::vector<std::shared_ptr<PostBoxData>> totalPostBoxDataList;
        // Chunks stored but not yet confirmed.
        int currentSavingCount = 0;
        // Received chunk texts by chunk number - 1.
        std::vector<std::string> totalLoadedString;
        // Chunks still to come.
        int targetLoadCount = 0;
        // Whose copy another-user loads read.
        std::string targetLoadOtherUserUUID;
        std::map<MonsterManagerTypes::MonsterType, RankingData> myBossRaidRankingData;
        std::map<MonsterManagerTypes::MonsterType, std::vector<RankingData>> bossRaidTotalRankingData;

        // The record's maintenance switch; false without a record.
        bool isMaintenance() const { return gameInformation && gameInformation->is_android_maintenance; }
        // The record's versions; nothing without a record or when the text is no version.
        std::optional<Version> minVersion() const;
        std::optional<Version> targetVersion() const;
    };
    static ServerData currentServerData;
    // False from the start of a time request until its end.
    static inline bool m_isUpdatedTime = false;

    // The parameter of a CloudSave call: the copy to store under the target id, or nothing to
    // store the emptied marker.
    struct CloudSaveParameter {
        std::string targetId;
        std::shared_ptr<DataManager::GameData> data;
    };

    // Seconds of the unscaled clock a load of a cloud copy (the player's or another's) may take
    // before it answers false (counted by a deferred call, so only where a GameManager hosts them).
    static constexpr float cloudLoadTimeLimit = 30.0f;

    // Starts the backend connection: the player's information, the start call and the save's link
    // to the account; callback hears whether the connection started.
    void initServer(std::function<void(bool)> callback);
    // The player's backend identity (Base64 of the device id for a guest, else of the platform
    // user id), the platform user's name, or "ko_KR" / "en_US" / empty for the text language.
    static std::string getParameterValue(ParameterType parameterType);

    // Runs one backend call whose answer is a flag (the busy overlay shows while it runs when
    // withLoadingUI); response hears whether it succeeded. CloudSave takes a CloudSaveParameter
    // (answered once for the whole copy: true after every value is stored; a later save answers an
    // unfinished one false), CloudLoad the chunk number (int; a load starts at 1 and asks for the
    // other chunks itself), PostBox_Use the post (std::shared_ptr<PostBoxData>; true only when the
    // answer's code is the post's). BossRaidRankingRecord takes a std::vector<std::string> of three: the
    // table id, the score as a whole decimal 32-bit number and the player data (makePlayerData);
    // the country sent is the name of the text language; anything else answers false unsent.
    // Coupon is refused: logged, nothing sent, response never called.
    static void callAPI(APIType apiType, std::any parameter, std::function<void(bool)> response, bool withLoadingUI);
    // The same without a parameter, with the overlay.
    static void callAPI(APIType apiType, std::function<void(bool)> response);
    // The single entry to the backend client: before the first start every kind but Init shows
    // "ID_IS_EMPTY_ERROR" and sends nothing; response hears a flag or the kind's result object,
    // once; the overlay closes after every answer when withLoadingUI. The result objects:
    // - BossRaidRanking (parameter: the table id, std::string): false, or the answer (nlohmann::json)
    //   whose "order" is the list of row maps, best first (rows for calculateRankingData).
    // - BossRaidMyRanking (the table id): false, or the answer (nlohmann::json), itself one row map.
    // - Coupon (the code, std::string): false, or the CouponAnswer read by readCouponAnswer; an
    //   answer that does not read is logged with the code and the answer.
    // - GetOtherUserGameData (chunk number 1, int): false, or the copy of the account named by
    //   currentServerData.targetLoadOtherUserUUID (std::shared_ptr<DataManager::GameData>), read as a
    //   load from disk reads a save, its characters not the player's own; it is never live and never
    //   saved. An id isOtherUserUUID refuses answers false without a request.
    static void callAPIResponseToObject(APIType apiType, std::any parameter, std::function<void(std::any)> response, bool withLoadingUI);
    // A coupon answer that reads (the Coupon result object): the items of its "item_code" form in
    // order, recognised when at least one item was, and for the owner form the owner code.
    struct CouponAnswer {
        bool recognised = false;
        std::vector<ItemManagerTypes::ItemData> items;
        std::optional<std::string> owner;
    };
    // Reads a coupon answer by the form of its "item_code", the status not looked at: an owner text
    // (holding "#": the owner, then "CODE,COUNT" pieces, unrecognised codes skipped), a shop product
    // name (the product's items), a package name (its items) or one item code string with
    // "item_count". Counts are whole numbers from 1 to 2,147,483,647. Nothing when it does not
    // read: no "item_code" (reason left empty: the code was refused), or with the reason an
    // "item_code" that is no text, an owner piece without a count or with a bad one, a missing or bad
    // "item_count" for the forms without "#", a product without a catalogue row.
    static std::optional<CouponAnswer> readCouponAnswer(const nlohmann::json& answer, std::string& reason);
    // True when the answer's "status" is a text holding the word SUCCESS (no letter right before or
    // after it): "SUCCESS_200" and "200 SUCCESS" pass, "UNSUCCESSFUL" does not.
    static bool isSuccessForAPICall(const nlohmann::json& answer);

    // The start (getStartDate) or end (getEndDate) of a window text "START-END" in server-clock
    // time; 1980-01-01 when the text is empty, holds other than one "-" or a date does not read.
    static engine::DateTime getStartDate(const std::string& dateText);
    static engine::DateTime getEndDate(const std::string& dateText);
    // Ties the network-time client's request start and end to saving, the busy overlay and the
    // pause; a second call changes nothing.
    static void addServerTimeEvent();

    // True when the network time is known and not being refreshed.
    static bool isCanUseServerTime();
    // UTC now: the network time when known, else the device's UTC clock.
    static engine::DateTime utcNow();
    // The server clock, UTC plus 9 hours; never compare it with utcNow.
    static engine::DateTime now();
};

VELOR_ENUM(ServerManager::ParameterType, "ServerManager+ParameterType",
           UUID, Nickname, Language);
VELOR_ENUM(ServerManager::PlatformType, "ServerManager+PlatformType",
           AOS, iOS);
// Value 6 is deliberately unused (the calls after it keep their numbers).
VELOR_SPARSE_ENUM(ServerManager::APIType, "ServerManager+APIType",
           None, Init, PostBox_Init, PostBox_Use, Coupon, CloudSave, CloudLoad, GetGameInformation,
           BossRaidRanking, BossRaidMyRanking, BossRaidRankingRecord, GetOtherUserGameData, Length);
