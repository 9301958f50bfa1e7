#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct sqlite3;

namespace platform {

// The backend's service in the game's own process: the players it has seen and the stored values,
// kept in a SQLite database. Every call answers at once with an object carrying "status"
// ("SUCCESS" or one of the failure words below); BackendClient hands the answers out later.
// Every statement binds its data as parameters and every change is one transaction.
class LocalBackendService {
public:
    // The database's name in the data folder.
    static constexpr const char* kFileName = "backend.sqlite3";
    // The schema version this build writes (PRAGMA user_version); see the migrations.
    static constexpr int kSchemaVersion = 4;
    static constexpr std::size_t kMaxValueBytes = 1024 * 1024;
    static constexpr std::size_t kMaxKeyBytes = 256;
    // A locked database is waited for at most this long, then the request fails.
    static constexpr int kBusyTimeoutMs = 2000;

    static constexpr const char* kSuccess = "SUCCESS";
    static constexpr const char* kNotFound = "ERROR_NOT_FOUND";
    static constexpr const char* kTooLarge = "ERROR_TOO_LARGE";
    static constexpr const char* kInjected = "ERROR_INJECTED";
    static constexpr const char* kUnavailable = "ERROR_BACKEND_UNAVAILABLE";
    static constexpr const char* kBadRequest = "ERROR_BAD_REQUEST";

    // The most rows readRanking gives.
    static constexpr int kRankingTopRows = 50;
    // A ranking's player data: this many pieces joined by ":".
    static constexpr int kPlayerDataPieces = 6;

    // Opens the database at path, making it when missing; ":memory:" keeps it in memory. A link, a
    // pipe or a folder at the path is moved aside ("<path>.stray"); a file that is not a sound
    // database is kept as "<path>.broken-<ticks>" and a new one made; a database of a newer schema
    // is left untouched and every request answers kUnavailable. What happened is in notices().
    explicit LocalBackendService(const std::string& path);
    ~LocalBackendService();
    LocalBackendService(const LocalBackendService&) = delete;
    LocalBackendService& operator=(const LocalBackendService&) = delete;

    // False when requests cannot be served (then every one answers kUnavailable).
    bool isAvailable() const { return db_ != nullptr; }
    // Lines for the log about the file: what was moved aside or renamed, why the service is unavailable.
    const std::vector<std::string>& notices() const { return notices_; }

    // A key the storage takes: at most kMaxKeyBytes, no control characters.
    static bool isAcceptableKey(std::string_view key);

    // Records the player (a new one or an update of its information).
    nlohmann::json setPlayerInformation(const std::string& uuid, const std::string& nickname, const std::string& language,
                                        std::int64_t versionCode);
    // Starts a session of a recorded player: "token", "time" (ms since 1970) and "postbox_count".
    nlohmann::json start(const std::string& uuid);
    // Stores a value under a key with its owner (the player's uuid, empty for none) and private
    // flag, both recorded only: every key is one shared name and any player reads any value.
    nlohmann::json storeValue(const std::string& key, const std::string& value, bool isPrivate, const std::string& owner);
    // "value": what is stored under the key, empty when nothing is.
    nlohmann::json loadValue(const std::string& key);

    // The player's mailbox: "item", the posts to the player or to everyone that the player has not
    // used and that have not expired, in the order added, each with "uid", "item_code", "item_count",
    // "expire_sec" (whole seconds left) and "message".
    nlohmann::json listMail(const std::string& uuid);
    // Uses a post once for the player: "item_code" and "item_count", or kNotFound when the post is
    // unknown, not the player's, expired or already used by the player.
    nlohmann::json useMail(const std::string& uuid, const std::string& uid);
    // How many posts listMail would list.
    std::int64_t mailCount(const std::string& uuid);

    // The clock of the mail's expiry and the coupons' validity, in milliseconds since 1970: the machine's real clock, as a
    // hosted service keeps its own (a seeded game's clock is not the operator's). Tests set another.
    std::function<std::int64_t()> mailClock;
    // The longest expiry a post is listed with (ten years), and what a post without one lists.
    static constexpr std::int64_t kMaxMailSeconds = 10LL * 365 * 24 * 3600;

    // Ranking tables, one per table id (any acceptable key), one row per player: the best score the
    // player has recorded there, with the country, player data and nickname of that record. Rows
    // rank by score, best first; equal scores in the order they were recorded.
    //
    // Records a score: kept only when the player has no row yet or a lower score. nickname null
    // takes the player's recorded nickname (empty for a player never seen). Player data that is not
    // kPlayerDataPieces pieces answers kBadRequest and records nothing.
    nlohmann::json recordRanking(const std::string& tableId, const std::string& uuid, const std::string& country, std::int32_t score,
                                 const std::string& playerData, const std::string* nickname);
    // "order": the top kRankingTopRows rows, each "uuid", "ranking", "total_player", "nickname",
    // "country", "score", "player_data" (numbers as decimal texts).
    nlohmann::json readRanking(const std::string& tableId);
    // The player's row, its keys at the top level; without a score "uuid", "ranking" "0" and
    // "total_player".
    nlohmann::json readMyRanking(const std::string& tableId, const std::string& uuid);

    // The operator's reads and writes (velor_admin), each false or nothing with the reason in error.
    struct KeyEntry {
        std::string key;
        std::size_t size = 0;
    };
    struct PlayerEntry {
        std::string uuid;
        std::string nickname;
        std::string language;
        std::int64_t versionCode = 0;
        std::int64_t firstStart = 0;  // ms since 1970, 0 before the first start
        std::int64_t lastStart = 0;
    };
    // The value under a key whoever owns it; nothing stored gives an empty optional and no error.
    std::optional<std::string> value(const std::string& key, std::string& error);
    // The keys starting with prefix, in key order, with their value sizes.
    std::optional<std::vector<KeyEntry>> keys(const std::string& prefix, std::string& error);
    std::optional<std::vector<PlayerEntry>> players(std::string& error);
    struct RankingEntry {
        int ranking = 0;
        std::string uuid;
        std::int32_t score = 0;
        std::string country;
        std::string playerData;
        std::string nickname;
        std::int64_t time = 0;  // ms since 1970, when the score was recorded
    };
    // A table's rows in rank order, at most limit of them (below 0: all), and in total the table's
    // row count.
    std::optional<std::vector<RankingEntry>> rankingEntries(const std::string& tableId, int limit, int& total, std::string& error);
    // Removes every row of a table; how many went.
    std::optional<int> clearRanking(const std::string& tableId, std::string& error);
    bool put(const std::string& key, const std::string& value, std::string& error);
    // One post of the mailbox as the operator sees it.
    struct MailEntry {
        std::string uid;
        // Empty: every player.
        std::string recipient;
        std::string itemCode;
        std::int64_t itemCount = 0;
        std::string message;
        // ms since 1970; 0: never.
        std::int64_t expireAt = 0;
        std::int64_t created = 0;
        // Players who have used it.
        std::int64_t uses = 0;
    };
    // Adds a post (recipient empty for every player; expireSeconds 0 for never); its new uid, or
    // nothing. The operator's tool checks the code, count and message before.
    std::optional<std::string> addMail(const std::string& recipient, const std::string& itemCode, std::int64_t itemCount,
                                       const std::string& message, std::int64_t expireSeconds, std::string& error);
    // Every post, in the order added; with a recipient only those it would be listed to (used ones too).
    std::optional<std::vector<MailEntry>> mail(const std::string& recipient, std::string& error);
    // Removes a post and its uses; false with an empty error when there is no such post.
    bool removeMail(const std::string& uid, std::string& error);
    // A coupon as the operator made it.
    struct CouponEntry {
        std::string code;
        // What it grants: an item code string, a product or package name, or an owner text
        // ("OWNER#CODE,COUNT#..."); the game reads it.
        std::string itemCode;
        std::int64_t itemCount = 1;
        // Uses left over all players; kUnlimitedUses for no limit.
        std::int64_t usesLeft = kUnlimitedUses;
        // ms since 1970, the last moment it is valid; 0: always.
        std::int64_t validUntil = 0;
        std::int64_t created = 0;
        // Players who have used it.
        std::int64_t uses = 0;
    };
    static constexpr std::int64_t kUnlimitedUses = -1;
    // The longest code a coupon has; a longer one is unknown.
    static constexpr std::size_t kMaxCouponCodeBytes = 64;
    // A code a coupon may have: 1 to kMaxCouponCodeBytes bytes, no control characters.
    static bool isAcceptableCouponCode(std::string_view code);
    // Uses the coupon once for the player: "item_code" and "item_count"; kNotFound (without
    // "item_code") for a code that is unknown, too long, used up, past its date or already used by
    // the player. The code is matched exactly; the validity follows mailClock.
    nlohmann::json useCoupon(const std::string& uuid, const std::string& code);
    // Adds a coupon (code, itemCode, itemCount, usesLeft, validUntil taken); false with the reason
    // when the code is not acceptable or exists already. The operator's tool checks the grant before.
    bool addCoupon(const CouponEntry& coupon, std::string& error);
    // Every coupon in the order added.
    std::optional<std::vector<CouponEntry>> coupons(std::string& error);
    // Rows the service has changed since it opened.
    std::int64_t changeCount() const;

    // Group commit: after holdChanges() the changes of the calls that follow stay in one open
    // transaction (each call still all or nothing within it, as a savepoint) until commitHeld()
    // makes them durable together; one commit instead of one per call. Nothing is held while the
    // service is unavailable. commitHeld() is false with the reason when the commit failed: then
    // every held change is undone. The destructor commits what is still held.
    void holdChanges();
    bool isHoldingChanges() const { return holding_; }
    bool commitHeld(std::string& error);

private:
    void open(const std::string& path);
    // The answer of a request while the service is unavailable or the database fails.
    nlohmann::json unavailable(const std::string& why) const;

    sqlite3* db_ = nullptr;
    bool holding_ = false;
    std::string unavailableReason_;
    std::vector<std::string> notices_;
};

}  // namespace platform
