/*
 * Answers a game's backend requests from one SQLite database: players, stored values, rankings,
 * mail and coupons. The constructor opens the file, checks it, brings its schema up to date and
 * moves a damaged one aside; if that fails, the object lives on and its requests report why.
 * Requests run their statements through a per-database cache and wrap writes in a Transaction,
 * which nests when holdChanges() has opened a larger one. SQLite errors travel inside as
 * DatabaseError and leave as an "unavailable" answer, an error text or, for the mail count, 0.
 * Player requests answer in JSON, the operator's calls in plain values.
 */
#include "platform/local_backend_service.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"

namespace platform {

namespace {

// The schema's steps: step n takes a database of user_version n - 1 to n, its last statement
// setting the version. Each runs in one transaction; later steps are appended, never changed.
constexpr const char* kMigrations[] = {
    // 1: the players seen and the stored values.
    "CREATE TABLE players ("
    "  uuid TEXT PRIMARY KEY NOT NULL,"
    "  nickname TEXT NOT NULL,"
    "  language TEXT NOT NULL,"
    "  version_code INTEGER NOT NULL,"
    "  token TEXT NOT NULL DEFAULT '',"
    "  first_start INTEGER NOT NULL DEFAULT 0,"
    "  last_start INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE key_values ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value BLOB NOT NULL,"
    "  private INTEGER NOT NULL,"
    "  owner TEXT NOT NULL,"
    "  time INTEGER NOT NULL);"
    "PRAGMA user_version = 1;",
    // 2: the ranking tables, a row per table and player; `recorded` orders equal scores.
    "CREATE TABLE rankings ("
    "  table_id TEXT NOT NULL,"
    "  uuid TEXT NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  country TEXT NOT NULL,"
    "  player_data TEXT NOT NULL,"
    "  nickname TEXT NOT NULL,"
    "  time INTEGER NOT NULL,"
    "  recorded INTEGER NOT NULL,"
    "  PRIMARY KEY (table_id, uuid));"
    "CREATE INDEX rankings_order ON rankings (table_id, score DESC, recorded);"
    "PRAGMA user_version = 2;",
    // 3: the operator's posts (recipient '' for every player; expire_at 0 for never) and their uses.
    "CREATE TABLE mail ("
    "  uid TEXT PRIMARY KEY NOT NULL,"
    "  recipient TEXT NOT NULL,"
    "  item_code TEXT NOT NULL,"
    "  item_count INTEGER NOT NULL,"
    "  message TEXT NOT NULL,"
    "  expire_at INTEGER NOT NULL,"
    "  created INTEGER NOT NULL);"
    "CREATE TABLE mail_uses ("
    "  uid TEXT NOT NULL,"
    "  player TEXT NOT NULL,"
    "  time INTEGER NOT NULL,"
    "  PRIMARY KEY (uid, player));"
    "PRAGMA user_version = 3;",
    // 4: the coupons (uses_left -1 for unlimited; valid_until 0 for never) and their uses, one a player.
    "CREATE TABLE coupons ("
    "  code TEXT PRIMARY KEY NOT NULL,"
    "  item_code TEXT NOT NULL,"
    "  item_count INTEGER NOT NULL,"
    "  uses_left INTEGER NOT NULL,"
    "  valid_until INTEGER NOT NULL,"
    "  created INTEGER NOT NULL);"
    "CREATE TABLE coupon_uses ("
    "  code TEXT NOT NULL,"
    "  player TEXT NOT NULL,"
    "  time INTEGER NOT NULL,"
    "  PRIMARY KEY (code, player));"
    "PRAGMA user_version = 4;",
};
// Adding a step without raising kSchemaVersion, or the reverse, stops the build; migrate() uses
// the version as the bound of this array.
static_assert(std::size(kMigrations) == LocalBackendService::kSchemaVersion);

// A failed SQLite call; `code` is its primary result code.
struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const std::string& what) : std::runtime_error(what), code(code) {}
    int code;
};

// The low byte is the primary code: the extended code 267 & 0xff gives 11, SQLITE_CORRUPT, which
// is what open() compares with. Without a database handle there is no message of its own, so the
// general text for the code is used.
[[noreturn]] void raise(sqlite3* db, int rc, const std::string& doing) {
    throw DatabaseError(rc & 0xff, doing + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// The prepared statements of each open database by their text, kept for the next call of the same
// text (preparing is most of a small request's time); finalized when the database closes.
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    // Set while a Statement object runs it. A second object with the same text must not share it,
    // since resetting or binding one would disturb the other.
    bool inUse = false;
};
// Shared by every open database in the process. Statement keeps a pointer to its entry, which is
// possible because an unordered_map does not move its elements when it grows. No lock guards the
// map, so calls from several threads must not overlap.
std::unordered_map<sqlite3*, std::unordered_map<std::string, CachedStatement>>& statementCache() {
    static std::unordered_map<sqlite3*, std::unordered_map<std::string, CachedStatement>> cache;
    return cache;
}

// The statements go first because sqlite3_close() refuses to close a database that still has some.
// The cache entry must go too: a database opened later may get the same address and would find
// dead statements under it. A null handle is accepted, as a failed open can leave one.
void closeDatabase(sqlite3* db) {
    if (db == nullptr) return;
    if (const auto kept = statementCache().find(db); kept != statementCache().end()) {
        for (auto& [sql, cached] : kept->second) sqlite3_finalize(cached.stmt);
        statementCache().erase(kept);
    }
    sqlite3_close(db);
}

// One prepared statement; data only ever reaches it through the bind calls. It comes from the
// database's cache (reset and its bindings cleared when done) unless that one is in use.
class Statement {
public:
    // Three cases: a free cached statement is taken over; an unknown text is prepared and cached;
    // a text whose cached statement is in use gets a second one of its own, with cached_ left null
    // so that the destructor finalizes it.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        auto& kept = statementCache()[db];
        const auto found = kept.find(sql);
        if (found != kept.end() && !found->second.inUse) {
            cached_ = &found->second;
        } else {
            // The persistent flag tells SQLite that the statement will live long. The extra copy
            // for a text already in use lasts for one object, so it goes without.
            const unsigned flags = found == kept.end() ? SQLITE_PREPARE_PERSISTENT : 0;
            const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &stmt_, nullptr);
            // Throwing here skips the destructor, but nothing is left behind: SQLite sets the
            // statement to null when preparing fails.
            if (rc != SQLITE_OK) raise(db, rc, "preparing a statement");
            if (found == kept.end()) cached_ = &kept.emplace(sql, CachedStatement{stmt_, false}).first->second;
        }
        if (cached_ != nullptr) {
            cached_->inUse = true;
            stmt_ = cached_->stmt;
        }
    }
    ~Statement() {
        if (cached_ == nullptr) {
            sqlite3_finalize(stmt_);
            return;
        }
        // The reset ends a read that stopped before its last row, as the lookups by key do; left
        // open, it would keep its hold on the database. Clearing the bindings frees SQLite's
        // copies of the values, which may be large, and keeps them out of the next use.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        cached_->inUse = false;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string may end before
    // step(). An empty std::string still has a non-null pointer and so binds as '' rather than
    // NULL, which the NOT NULL columns would refuse. Returning the object lets the binds be
    // chained.
    Statement& text(int index, std::string_view s) {
        check(sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& blob(int index, std::string_view s) {
        check(sqlite3_bind_blob(stmt_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& integer(int index, std::int64_t v) {
        check(sqlite3_bind_int64(stmt_, index, v));
        return *this;
    }
    // True while a row is there; false when done.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // A lock still held by someone else after the busy timeout and a broken constraint both
        // end here. raise() does not return, so no value is needed after it.
        raise(db_, rc, "running a statement");
    }
    std::string column(int index) const {
        // SQLite gives a null pointer for an empty blob or NULL, which becomes an empty string.
        // The length is asked for after the pointer, and using it rather than a terminator keeps
        // zero bytes inside a stored value.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
        return std::string(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
    }
    std::int64_t columnInteger(int index) const { return sqlite3_column_int64(stmt_, index); }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) raise(db_, rc, "binding a parameter");
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    CachedStatement* cached_ = nullptr;
};

// One change: taken with the write lock at once, rolled back unless committed.
// One change, all or nothing: its own transaction, or a savepoint inside the transaction the
// service holds open for a group commit.
class Transaction {
public:
    // Autocommit is off exactly while a transaction is open, which decides between the two forms.
    // BEGIN IMMEDIATE takes the write lock before the first read, so what a change reads cannot be
    // altered by another connection before it writes.
    explicit Transaction(sqlite3* db) : db_(db), nested_(sqlite3_get_autocommit(db) == 0) {
        Statement(db_, nested_ ? "SAVEPOINT change" : "BEGIN IMMEDIATE").step();
    }
    // Runs on an early return or an exception. It uses sqlite3_exec because Statement can throw,
    // which a destructor must not do. Results are ignored: after some errors SQLite has already
    // rolled back, and there is nothing left to undo.
    ~Transaction() {
        if (done_) return;
        if (nested_) {
            // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE after it
            // takes it off the stack, and the outer transaction goes on.
            sqlite3_exec(db_, "ROLLBACK TO change", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE change", nullptr, nullptr, nullptr);
        } else {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    // done_ is set after the statement has succeeded, so a COMMIT that throws is still rolled back
    // by the destructor. A released savepoint is not yet on disk; that waits for the outer commit.
    void commit() {
        Statement(db_, nested_ ? "RELEASE change" : "COMMIT").step();
        done_ = true;
    }

private:
    sqlite3* db_;
    bool nested_;
    bool done_ = false;
};

// Time in the engine's clock, used for starts, stored values and rankings. Mail and coupons ask
// mailClock instead.
std::int64_t nowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::utcNow().time_since_epoch()).count();
}

// A session token: 128 random bits in hexadecimal.
std::string newToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        // Eight digits and the terminating zero. The padding keeps each part at full width, for
        // example 0x1f becomes "0000001f", so the token has 32 characters. addMail() uses the same
        // form for its uids.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        token += part;
    }
    return token;
}

// The start of each JSON answer; callers add their own fields beside "status".
nlohmann::json answer(const char* status) { return nlohmann::json{{"status", status}}; }

// A newly made database reports 0, so migrate() begins with the first step. On a file that is no
// database this is the first real read, and it throws.
int readVersion(sqlite3* db) {
    Statement version(db, "PRAGMA user_version");
    return version.step() ? static_cast<int>(version.columnInteger(0)) : 0;
}

// Empty when the quick check passes, else its first finding.
std::string quickCheck(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check");
    if (!check.step()) return "the quick check gave no result";
    const std::string first = check.column(0);
    return first == "ok" ? std::string() : first;
}

// Step index n leads to version n + 1: from version 2 the loop runs indexes 2 and 3 and ends at 4,
// and from the current version it does nothing. The version is set inside the same transaction as
// the tables, so an interruption leaves the last complete version, from which the next open
// continues.
void migrate(sqlite3* db, int from) {
    for (int step = from; step < LocalBackendService::kSchemaVersion; ++step) {
        Transaction change(db);
        // sqlite3_exec runs the whole list of statements in the text; Statement would prepare just
        // the first.
        const int rc = sqlite3_exec(db, kMigrations[step], nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) raise(db, rc, "migrating to schema version " + std::to_string(step + 1));
        change.commit();
    }
}

// The posts a player may use now: to the player or to everyone, unused by the player, unexpired.
constexpr const char* kListableMail =
    "FROM mail WHERE (recipient = '' OR recipient = ?1) AND (expire_at = 0 OR expire_at > ?2) "
    "AND NOT EXISTS (SELECT 1 FROM mail_uses WHERE mail_uses.uid = mail.uid AND mail_uses.player = ?1)";

// The system clock, the starting value of mailClock, by which mail and coupons expire.
std::int64_t realMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalBackendService::LocalBackendService(const std::string& path) : mailClock(realMilliseconds) { open(path); }

// Changes still held are committed, since closing a database with an open transaction rolls it
// back. An error has nobody left to hear it.
LocalBackendService::~LocalBackendService() {
    std::string error;
    commitHeld(error);
    closeDatabase(db_);
}

// Opens an outer transaction, inside which each later Transaction becomes a savepoint, so many
// small changes share one commit. If the lock cannot be had, holding_ stays false and changes
// commit one by one as usual. Calling it again while holding does nothing.
void LocalBackendService::holdChanges() {
    if (holding_ || db_ == nullptr) return;
    holding_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// True also when nothing was held. On false the held changes are gone, even those whose calls had
// already answered with success, so a caller should pass on such answers after this returns true.
bool LocalBackendService::commitHeld(std::string& error) {
    if (!holding_) return true;
    holding_ = false;
    // A failed call that undid the whole transaction (SQLite does so on some errors) lost the rest.
    if (sqlite3_get_autocommit(db_) != 0) {
        error = "the held changes were undone by a failed call";
        return false;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // The message is copied before the ROLLBACK, which would replace it. Without that ROLLBACK the
    // connection could stay inside the old transaction, and later changes would become savepoints
    // in it that nobody commits.
    error = std::string("committing the held changes: ") + sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Tries at most twice: a damaged file found in the first round is moved aside and the second round
// makes a new one. db_ is set as the last act of a successful round; each other way out goes
// through giveUp(), which records the reason for later answers and a notice.
void LocalBackendService::open(const std::string& path) {
    const bool inMemory = path == ":memory:";
    const auto giveUp = [&](const std::string& why) {
        unavailableReason_ = why;
        notices_.push_back("The backend is unavailable: " + why);
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!inMemory) {
            // What stands at the name is outside input: only a plain file of our own is opened.
            std::string aside;
            std::string error;
            // Creates an empty file when there is none, which SQLite accepts as a new database.
            // The descriptor serves this check alone and is closed before SQLite opens the name
            // itself.
            const int fd = engine::Files::openPlainFile(path, O_RDWR | O_CREAT, 0644, &aside, &error);
            if (!aside.empty()) notices_.push_back("'" + path + "' was not a plain file; it was moved aside as '" + aside + "'");
            if (fd < 0) return giveUp(error);
            ::close(fd);
        }
        sqlite3* db = nullptr;
        // NOFOLLOW makes SQLite refuse a symbolic link that took the name after the check above.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
        if (const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr); rc != SQLITE_OK) {
            // A failed open usually still returns a handle that holds the message, so the text is
            // taken first and the handle closed afterwards.
            const std::string why = "cannot open '" + path + "': " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            closeDatabase(db);
            return giveUp(why);
        }
        // A locked database is waited for up to this time before a call fails as busy. It is set
        // before the first read, which may already meet a lock.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        std::string broken;
        try {
            const int version = readVersion(db);
            broken = quickCheck(db);
            if (broken.empty()) {
                // A newer schema is no damage: the file stays in place so that the newer game can
                // still use it. This is asked after the check, so a broken file is handled as
                // broken whatever version it claims.
                if (version > kSchemaVersion) {
                    closeDatabase(db);
                    return giveUp("'" + path + "' has schema version " + std::to_string(version) + ", newer than this game's " +
                                  std::to_string(kSchemaVersion) + "; it is left as it is");
                }
                migrate(db, version);
                db_ = db;
                return;
            }
        } catch (const DatabaseError& e) {
            // Just these two codes say that the content is damaged. A lock, a full disk or missing
            // rights can pass, so the file is then left where it is.
            if (e.code != SQLITE_NOTADB && e.code != SQLITE_CORRUPT) {
                closeDatabase(db);
                return giveUp(e.what());
            }
            broken = e.what();
        }
        // Closed before the move, since an open connection would follow the file to its new name.
        closeDatabase(db);
        // An in-memory database has no file to move, and a new file that is broken again would not
        // be helped by a third try.
        if (inMemory || attempt > 0) return giveUp("'" + path + "' is not a sound database: " + broken);
        // Kept for whoever wants to look at it; never deleted or written over.
        const std::int64_t ticks = engine::DateTime::fromTimePoint(engine::Time::utcNow()).ticks();
        std::string error;
        const auto kept = engine::Files::moveAside(path, "broken-" + std::to_string(ticks), &error);
        if (!kept) return giveUp("'" + path + "' is not a sound database (" + broken + ") and " + error);
        notices_.push_back("'" + path + "' was not a sound database (" + broken + "); it was kept as '" + *kept +
                           "' and a new one made");
    }
}

// An empty key passes; callers that need one with content test for it themselves. The cast matters
// for UTF-8: where char is signed, bytes from 0x80 up are negative and would count as control
// characters.
bool LocalBackendService::isAcceptableKey(std::string_view key) {
    if (key.size() > kMaxKeyBytes) return false;
    for (const char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

nlohmann::json LocalBackendService::unavailable(const std::string& why) const {
    nlohmann::json a = answer(kUnavailable);
    a["reason"] = why;
    return a;
}

// Makes the player's row or updates it. The update names three columns, so the token and the start
// times of a known player stay as they were.
nlohmann::json LocalBackendService::setPlayerInformation(const std::string& uuid, const std::string& nickname,
                                                         const std::string& language, std::int64_t versionCode) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    if (!isAcceptableKey(uuid) || nickname.size() > kMaxKeyBytes || language.size() > kMaxKeyBytes) return answer(kTooLarge);
    try {
        Transaction change(db_);
        Statement upsert(db_,
                         "INSERT INTO players (uuid, nickname, language, version_code) VALUES (?1, ?2, ?3, ?4) "
                         "ON CONFLICT(uuid) DO UPDATE SET nickname = ?2, language = ?3, version_code = ?4");
        upsert.text(1, uuid).text(2, nickname).text(3, language).integer(4, versionCode).step();
        change.commit();
        return answer(kSuccess);
    } catch (const DatabaseError& e) {
        return unavailable(e.what());
    }
}

// Needs a row made by setPlayerInformation(); it does not make one. Each start replaces the token,
// so the earlier one is no longer stored.
nlohmann::json LocalBackendService::start(const std::string& uuid) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    try {
        const std::string token = newToken();
        const std::int64_t now = nowMilliseconds();
        Transaction change(db_);
        // first_start is written while it is still 0 and kept afterwards: starts at 1000 and 5000
        // leave first_start 1000 and last_start 5000.
        Statement update(db_,
                         "UPDATE players SET token = ?1, last_start = ?2, "
                         "first_start = CASE WHEN first_start = 0 THEN ?2 ELSE first_start END WHERE uuid = ?3");
        update.text(1, token).integer(2, now).text(3, uuid).step();
        // No changed row means no such player. Returning here lets the Transaction roll back and
        // release the write lock.
        if (sqlite3_changes(db_) == 0) return answer(kNotFound);
        change.commit();
        nlohmann::json a = answer(kSuccess);
        a["token"] = token;
        a["time"] = now;
        // Counted after the commit. mailCount() answers 0 on an error, so trouble with the mail
        // does not turn a completed start into a failure.
        a["postbox_count"] = mailCount(uuid);
        return a;
    } catch (const DatabaseError& e) {
        return unavailable(e.what());
    }
}

// Stores the value under the key, replacing the earlier value, flag, owner and time together. The
// value is bound as a blob, so its bytes come back unchanged; its size has a limit of its own,
// apart from the key's.
nlohmann::json LocalBackendService::storeValue(const std::string& key, const std::string& value, bool isPrivate,
                                               const std::string& owner) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    if (!isAcceptableKey(key) || value.size() > kMaxValueBytes) return answer(kTooLarge);
    try {
        Transaction change(db_);
        Statement upsert(db_,
                         "INSERT INTO key_values (key, value, private, owner, time) VALUES (?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT(key) DO UPDATE SET value = ?2, private = ?3, owner = ?4, time = ?5");
        upsert.text(1, key).blob(2, value).integer(3, isPrivate ? 1 : 0).text(4, owner).integer(5, nowMilliseconds()).step();
        change.commit();
        return answer(kSuccess);
    } catch (const DatabaseError& e) {
        return unavailable(e.what());
    }
}

nlohmann::json LocalBackendService::loadValue(const std::string& key) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    if (!isAcceptableKey(key)) return answer(kTooLarge);
    std::string error;
    const std::optional<std::string> stored = value(key, error);
    if (!error.empty()) return unavailable(error);
    nlohmann::json a = answer(kSuccess);
    // An unknown key answers success with an empty value, the same as a stored empty one. value()
    // tells the two apart.
    a["value"] = stored.value_or("");
    return a;
}

// Three outcomes: a string when the key is stored, nothing with an empty error when it is not, and
// nothing with a text when the lookup failed. The error is cleared first because callers such as
// loadValue() judge by it.
std::optional<std::string> LocalBackendService::value(const std::string& key, std::string& error) {
    error.clear();
    if (!isAvailable()) {
        error = unavailableReason_;
        return std::nullopt;
    }
    try {
        Statement select(db_, "SELECT value FROM key_values WHERE key = ?1");
        select.text(1, key);
        if (!select.step()) return std::nullopt;
        return select.column(0);
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Lists the matching keys in order with the size of each value in bytes, without fetching the
// values. The prefix "a_" finds "a_1" but not "ab1", and an empty prefix finds every key.
std::optional<std::vector<LocalBackendService::KeyEntry>> LocalBackendService::keys(const std::string& prefix, std::string& error) {
    if (!isAvailable()) {
        error = unavailableReason_;
        return std::nullopt;
    }
    try {
        // instr rather than LIKE: a prefix holding '%' or '_' is taken literally.
        Statement select(db_, "SELECT key, length(value) FROM key_values WHERE instr(key, ?1) = 1 ORDER BY key");
        select.text(1, prefix);
        std::vector<KeyEntry> entries;
        while (select.step()) entries.push_back({select.column(0), static_cast<std::size_t>(select.columnInteger(1))});
        return entries;
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The braces fill PlayerEntry by position, so the columns of the query and the fields of the
// struct must keep the same order. The token is left out.
std::optional<std::vector<LocalBackendService::PlayerEntry>> LocalBackendService::players(std::string& error) {
    if (!isAvailable()) {
        error = unavailableReason_;
        return std::nullopt;
    }
    try {
        Statement select(db_,
                         "SELECT uuid, nickname, language, version_code, first_start, last_start FROM players ORDER BY uuid");
        std::vector<PlayerEntry> entries;
        while (select.step())
            entries.push_back({select.column(0), select.column(1), select.column(2), select.columnInteger(3),
                               select.columnInteger(4), select.columnInteger(5)});
        return entries;
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

namespace {

// Six pieces: exactly five ":".
bool isPlayerData(std::string_view text) {
    // Empty pieces count too: ":::::" passes.
    return std::count(text.begin(), text.end(), ':') == LocalBackendService::kPlayerDataPieces - 1;
}

// Numbers are sent as strings, so rank 3 of 120 becomes "3" and "120".
nlohmann::json rowAnswer(const LocalBackendService::RankingEntry& entry, int total) {
    return nlohmann::json{{"uuid", entry.uuid},
                          {"ranking", std::to_string(entry.ranking)},
                          {"total_player", std::to_string(total)},
                          {"nickname", entry.nickname},
                          {"country", entry.country},
                          {"score", std::to_string(entry.score)},
                          {"player_data", entry.playerData}};
}

}  // namespace

// Checks sizes first, then content, and after that looks at the database. Success means the report
// was taken, not that it improved the row; a lower or equal score leaves the score, country, name
// and time as they were.
nlohmann::json LocalBackendService::recordRanking(const std::string& tableId, const std::string& uuid, const std::string& country,
                                                  std::int32_t score, const std::string& playerData, const std::string* nickname) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    if (!isAcceptableKey(tableId) || !isAcceptableKey(uuid) || country.size() > kMaxKeyBytes || playerData.size() > kMaxKeyBytes * 4 ||
        (nickname != nullptr && nickname->size() > kMaxKeyBytes))
        return answer(kTooLarge);
    if (tableId.empty() || uuid.empty() || !isPlayerData(playerData)) {
        nlohmann::json a = answer(kBadRequest);
        a["reason"] = tableId.empty() || uuid.empty() ? "a ranking needs a table id and a player" : "the player data is not six pieces joined by ':'";
        return a;
    }
    try {
        Transaction change(db_);
        std::string name;
        // A given nickname is used even when it is empty. A null pointer asks for the one in the
        // players table, and a player unknown there gets an empty name, so a ranking does not need
        // an earlier setPlayerInformation().
        if (nickname != nullptr) {
            name = *nickname;
        } else {
            Statement select(db_, "SELECT nickname FROM players WHERE uuid = ?1");
            select.text(1, uuid);
            if (select.step()) name = select.column(0);
        }
        // A row changes only for a better score; `recorded` then moves behind every row there.
        Statement upsert(db_,
                         "INSERT INTO rankings (table_id, uuid, score, country, player_data, nickname, time, recorded) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, (SELECT COALESCE(MAX(recorded), 0) + 1 FROM rankings)) "
                         "ON CONFLICT(table_id, uuid) DO UPDATE SET score = excluded.score, country = excluded.country, "
                         "player_data = excluded.player_data, nickname = excluded.nickname, time = excluded.time, "
                         "recorded = excluded.recorded WHERE excluded.score > rankings.score");
        // The recorded number is one above the highest in the whole rankings table. When two
        // players reach 500, with numbers 7 and 9, the one with 7 stays ahead.
        upsert.text(1, tableId).text(2, uuid).integer(3, score).text(4, country).text(5, playerData).text(6, name);
        upsert.integer(7, nowMilliseconds()).step();
        change.commit();
        return answer(kSuccess);
    } catch (const DatabaseError& e) {
        return unavailable(e.what());
    }
}

// total counts the rows of the whole table, while the result holds at most limit of them, so a
// caller can show a place out of all players. A table without rows gives an empty list, not an
// error.
std::optional<std::vector<LocalBackendService::RankingEntry>> LocalBackendService::rankingEntries(const std::string& tableId, int limit,
                                                                                                 int& total, std::string& error) {
    error.clear();
    total = 0;
    if (!isAvailable()) {
        error = unavailableReason_;
        return std::nullopt;
    }
    try {
        Statement count(db_, "SELECT COUNT(*) FROM rankings WHERE table_id = ?1");
        count.text(1, tableId);
        if (count.step()) total = static_cast<int>(count.columnInteger(0));
        Statement select(db_,
                         "SELECT uuid, score, country, player_data, nickname, time FROM rankings WHERE table_id = ?1 "
                         "ORDER BY score DESC, recorded LIMIT ?2");
        select.text(1, tableId).integer(2, limit);
        std::vector<RankingEntry> entries;
        // The place is the position in the sorted result: scores 900, 700 and 700 get 1, 2 and 3,
        // as equal scores do not share a place. The size is read before push_back() adds the
        // entry.
        while (select.step())
            entries.push_back({static_cast<int>(entries.size()) + 1, select.column(0), static_cast<std::int32_t>(select.columnInteger(1)),
                               select.column(2), select.column(3), select.column(4), select.columnInteger(5)});
        return entries;
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The best kRankingTopRows rows, each carrying the size of the whole table as its "total_player".
nlohmann::json LocalBackendService::readRanking(const std::string& tableId) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    if (!isAcceptableKey(tableId)) return answer(kTooLarge);
    int total = 0;
    std::string error;
    const auto entries = rankingEntries(tableId, kRankingTopRows, total, error);
    if (!entries) return unavailable(error);
    nlohmann::json a = answer(kSuccess);
    a["order"] = nlohmann::json::array();
    for (const RankingEntry& entry : *entries) a["order"].push_back(rowAnswer(entry, total));
    return a;
}

// Finds one player's place without reading the table into memory. The comparison in the query must
// match the sort order of rankingEntries(), or a player would see a different place here than in
// the list.
nlohmann::json LocalBackendService::readMyRanking(const std::string& tableId, const std::string& uuid) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    if (!isAcceptableKey(tableId) || !isAcceptableKey(uuid)) return answer(kTooLarge);
    try {
        Statement count(db_, "SELECT COUNT(*) FROM rankings WHERE table_id = ?1");
        count.text(1, tableId);
        const int total = count.step() ? static_cast<int>(count.columnInteger(0)) : 0;
        // The rank: 1 + the rows with a better score, or an equal one recorded earlier.
        Statement select(db_,
                         "SELECT r.score, r.country, r.player_data, r.nickname, r.time, "
                         "(SELECT COUNT(*) FROM rankings o WHERE o.table_id = r.table_id AND "
                         "(o.score > r.score OR (o.score = r.score AND o.recorded < r.recorded))) "
                         "FROM rankings r WHERE r.table_id = ?1 AND r.uuid = ?2");
        select.text(1, tableId).text(2, uuid);
        nlohmann::json a = answer(kSuccess);
        // A player without a score gets success with ranking "0" and no score fields.
        if (!select.step()) {
            a["uuid"] = uuid;
            a["ranking"] = "0";
            a["total_player"] = std::to_string(total);
            return a;
        }
        // Column 5 counts the rows ahead. With 900, 700 recorded as 2 and 700 recorded as 4, the
        // last has one better and one equal but earlier row, so 2 + 1 gives place 3.
        const RankingEntry entry{static_cast<int>(select.columnInteger(5)) + 1, uuid, static_cast<std::int32_t>(select.columnInteger(0)),
                                 select.column(1), select.column(2), select.column(3), select.columnInteger(4)};
        // Adds the row's fields to the answer; "status" is not among them and stays.
        a.update(rowAnswer(entry, total));
        return a;
    } catch (const DatabaseError& e) {
        return unavailable(e.what());
    }
}

// Returns the number of removed rows: 0 for a table that had none, nothing when the call failed.
std::optional<int> LocalBackendService::clearRanking(const std::string& tableId, std::string& error) {
    error.clear();
    if (!isAvailable()) {
        error = unavailableReason_;
        return std::nullopt;
    }
    try {
        Transaction change(db_);
        Statement remove(db_, "DELETE FROM rankings WHERE table_id = ?1");
        remove.text(1, tableId).step();
        const int removed = sqlite3_changes(db_);
        change.commit();
        return removed;
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Counts rows inserted, updated or deleted since this connection opened. Two equal readings mean
// that this connection changed no row between them.
std::int64_t LocalBackendService::changeCount() const { return db_ != nullptr ? sqlite3_total_changes64(db_) : 0; }

// Stores a public value without an owner, through the same limits as storeValue(). The error is
// the reason when the answer has one, else the bare status, as for a key or value that is too
// large.
bool LocalBackendService::put(const std::string& key, const std::string& value, std::string& error) {
    const nlohmann::json a = storeValue(key, value, false, "");
    if (a["status"] == kSuccess) return true;
    error = a.contains("reason") ? a["reason"].get<std::string>() : a["status"].get<std::string>();
    return false;
}

}  // namespace platform

namespace platform {

// An error counts as no mail, which suits a number that is merely shown beside other data. It
// shares its condition with listMail(), so the count and the list follow the same rule.
std::int64_t LocalBackendService::mailCount(const std::string& uuid) {
    if (!isAvailable()) return 0;
    try {
        // The joined text is a temporary. It lasts until the constructor has finished, and the
        // cache keeps a copy of its own as the key.
        Statement select(db_, (std::string("SELECT count(*) ") + kListableMail).c_str());
        select.text(1, uuid).integer(2, mailClock());
        return select.step() ? select.columnInteger(0) : 0;
    } catch (const DatabaseError&) {
        return 0;
    }
}

nlohmann::json LocalBackendService::listMail(const std::string& uuid) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    try {
        // One reading of the clock serves both the query and the remaining time. The query lets
        // through posts that expire after now, so the time left below cannot be negative.
        const std::int64_t now = mailClock();
        Statement select(db_, (std::string("SELECT uid, item_code, item_count, message, expire_at ") + kListableMail +
                               " ORDER BY mail.rowid").c_str());
        select.text(1, uuid).integer(2, now);
        nlohmann::json items = nlohmann::json::array();
        while (select.step()) {
            const std::int64_t expireAt = select.columnInteger(4);
            // Whole seconds, rounded down: 90500 ms left gives 90, and 500 ms gives 0. A post that
            // does not expire reports the cap kMaxMailSeconds, and a longer time is cut to it.
            const std::int64_t left = expireAt == 0 ? kMaxMailSeconds : std::min(kMaxMailSeconds, (expireAt - now) / 1000);
            items.push_back({{"uid", select.column(0)},
                             {"item_code", select.column(1)},
                             {"item_count", select.columnInteger(2)},
                             {"expire_sec", left},
                             {"message", select.column(3)}});
        }
        nlohmann::json a = answer(kSuccess);
        a["item"] = std::move(items);
        return a;
    } catch (const DatabaseError& e) {
        return unavailable(e.what());
    }
}

// Marks a post as used by this player and tells what it holds. The post itself stays, because one
// addressed to everyone is used once by each player. Unknown, expired, already used and another
// player's posts all answer not found.
nlohmann::json LocalBackendService::useMail(const std::string& uuid, const std::string& uid) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    if (!isAcceptableKey(uid)) return answer(kTooLarge);
    try {
        const std::int64_t now = mailClock();
        // The transaction starts before the lookup, so two simultaneous requests cannot both find
        // the post unused; the second waits for the lock and then finds the use recorded.
        Transaction change(db_);
        Statement select(db_, (std::string("SELECT item_code, item_count ") + kListableMail + " AND uid = ?3").c_str());
        select.text(1, uuid).integer(2, now).text(3, uid);
        if (!select.step()) return answer(kNotFound);
        nlohmann::json a = answer(kSuccess);
        a["item_code"] = select.column(0);
        a["item_count"] = select.columnInteger(1);
        // The primary key of uid and player also refuses a second use. If this insert fails, the
        // prepared answer is dropped and the item is not handed out.
        Statement use(db_, "INSERT INTO mail_uses (uid, player, time) VALUES (?1, ?2, ?3)");
        use.text(1, uid).text(2, uuid).integer(3, now).step();
        change.commit();
        return a;
    } catch (const DatabaseError& e) {
        return unavailable(e.what());
    }
}

// Returns the new post's uid. An empty recipient addresses every player. expireSeconds is a
// duration: 3600 is stored as now + 3600000 ms, while 0 or less is stored as 0, which means no
// expiry.
std::optional<std::string> LocalBackendService::addMail(const std::string& recipient, const std::string& itemCode, std::int64_t itemCount,
                                                        const std::string& message, std::int64_t expireSeconds, std::string& error) {
    error.clear();
    if (!isAvailable()) {
        error = unavailableReason_;
        return std::nullopt;
    }
    try {
        const std::int64_t now = mailClock();
        const std::string uid = newToken();
        Transaction change(db_);
        Statement insert(db_,
                         "INSERT INTO mail (uid, recipient, item_code, item_count, message, expire_at, created) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        insert.text(1, uid).text(2, recipient).text(3, itemCode).integer(4, itemCount).text(5, message)
            .integer(6, expireSeconds > 0 ? now + expireSeconds * 1000 : 0).integer(7, now).step();
        change.commit();
        return uid;
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The operator's view: expired and used posts are listed too, each with the number of players who
// used it. An empty recipient lists every post; a given one lists that player's posts and those
// for everyone.
std::optional<std::vector<LocalBackendService::MailEntry>> LocalBackendService::mail(const std::string& recipient, std::string& error) {
    error.clear();
    if (!isAvailable()) {
        error = unavailableReason_;
        return std::nullopt;
    }
    try {
        Statement select(db_,
                         "SELECT uid, recipient, item_code, item_count, message, expire_at, created, "
                         "(SELECT count(*) FROM mail_uses WHERE mail_uses.uid = mail.uid) FROM mail "
                         "WHERE ?1 = '' OR recipient = '' OR recipient = ?1 ORDER BY mail.rowid");
        select.text(1, recipient);
        std::vector<MailEntry> entries;
        while (select.step())
            entries.push_back({select.column(0), select.column(1), select.column(2), select.columnInteger(3), select.column(4),
                               select.columnInteger(5), select.columnInteger(6), select.columnInteger(7)});
        return entries;
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// False with an empty error means there was no such post. The post and its uses go in one
// transaction, so no use is left without its post.
bool LocalBackendService::removeMail(const std::string& uid, std::string& error) {
    error.clear();
    if (!isAvailable()) {
        error = unavailableReason_;
        return false;
    }
    try {
        Transaction change(db_);
        Statement uses(db_, "DELETE FROM mail_uses WHERE uid = ?1");
        uses.text(1, uid).step();
        // This delete must come last, because sqlite3_changes() tells about the latest one. The
        // other way round, a post nobody had used would be removed and reported as missing.
        Statement post(db_, "DELETE FROM mail WHERE uid = ?1");
        post.text(1, uid).step();
        const bool removed = sqlite3_changes(db_) > 0;
        change.commit();
        return removed;
    } catch (const DatabaseError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace platform

namespace platform {

// The empty code is refused here because isAcceptableKey() lets it pass.
bool LocalBackendService::isAcceptableCouponCode(std::string_view code) {
    return !code.empty() && code.size() <= kMaxCouponCodeBytes && isAcceptableKey(code);
}

// Spends one use of the coupon for this player and tells what it gives. Unknown, expired, used-up
// and already redeemed codes answer alike with not found. As in useMail(), the write lock is taken
// before the lookup, so the last use cannot go to two players.
nlohmann::json LocalBackendService::useCoupon(const std::string& uuid, const std::string& code) {
    if (!isAvailable()) return unavailable(unavailableReason_);
    // A code the operator could never have made is simply unknown.
    if (!isAcceptableCouponCode(code) || uuid.empty() || !isAcceptableKey(uuid)) return answer(kNotFound);
    try {
        const std::int64_t now = mailClock();
        Transaction change(db_);
        // valid_until is inclusive: a coupon valid until 5000 still works at 5000, whereas a post
        // with expire_at 5000 is gone by then. uses_left != 0 lets the unlimited -1 through.
        Statement select(db_,
                         "SELECT item_code, item_count FROM coupons WHERE code = ?1 AND uses_left != 0 "
                         "AND (valid_until = 0 OR valid_until >= ?2) "
                         "AND NOT EXISTS (SELECT 1 FROM coupon_uses WHERE coupon_uses.code = coupons.code AND coupon_uses.player = ?3)");
        select.text(1, code).integer(2, now).text(3, uuid);
        if (!select.step()) return answer(kNotFound);
        nlohmann::json a = answer(kSuccess);
        a["item_code"] = select.column(0);
        a["item_count"] = select.columnInteger(1);
        Statement use(db_, "INSERT INTO coupon_uses (code, player, time) VALUES (?1, ?2, ?3)");
        use.text(1, code).text(2, uuid).integer(3, now).step();
        // Limited coupons count down, 1 becoming 0, which ends them; the unlimited -1 fails the
        // condition and stays. The use above and this step share the transaction, so neither is
        // kept alone.
        Statement spend(db_, "UPDATE coupons SET uses_left = uses_left - 1 WHERE code = ?1 AND uses_left > 0");
        spend.text(1, code).step();
        change.commit();
        return a;
    } catch (const DatabaseError& e) {
        return unavailable(e.what());
    }
}

// Adds a coupon and leaves an existing one with the same code untouched. validUntil is stored as
// given, a point in time in milliseconds rather than a duration, and the creation time comes from
// mailClock.
bool LocalBackendService::addCoupon(const CouponEntry& coupon, std::string& error) {
    error.clear();
    if (!isAvailable()) {
        error = unavailableReason_;
        return false;
    }
    if (!isAcceptableCouponCode(coupon.code)) {
        error = "a coupon code is 1 to " + std::to_string(kMaxCouponCodeBytes) + " bytes without control characters";
        return false;
    }
    try {
        Transaction change(db_);
        Statement insert(db_,
                         "INSERT INTO coupons (code, item_code, item_count, uses_left, valid_until, created) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(code) DO NOTHING");
        insert.text(1, coupon.code).text(2, coupon.itemCode).integer(3, coupon.itemCount).integer(4, coupon.usesLeft)
            .integer(5, coupon.validUntil).integer(6, mailClock()).step();
        // DO NOTHING turns a taken code into zero changed rows instead of an SQLite error, which
        // allows a message naming the code.
        if (sqlite3_changes(db_) == 0) {
            error = "a coupon '" + coupon.code + "' exists already";
            return false;
        }
        change.commit();
        return true;
    } catch (const DatabaseError& e) {
        error = e.what();
        return false;
    }
}

// Lists used-up and expired coupons too, in the order they were added, each with its number of
// uses. As with the other lists, the columns fill the struct by position.
std::optional<std::vector<LocalBackendService::CouponEntry>> LocalBackendService::coupons(std::string& error) {
    error.clear();
    if (!isAvailable()) {
        error = unavailableReason_;
        return std::nullopt;
    }
    try {
        Statement select(db_,
                         "SELECT code, item_code, item_count, uses_left, valid_until, created, "
                         "(SELECT count(*) FROM coupon_uses WHERE coupon_uses.code = coupons.code) FROM coupons ORDER BY coupons.rowid");
        std::vector<CouponEntry> entries;
        while (select.step())
            entries.push_back({select.column(0), select.column(1), select.columnInteger(2), select.columnInteger(3), select.columnInteger(4),
                               select.columnInteger(5), select.columnInteger(6)});
        return entries;
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace platform
