/*
 * Plays the part of an online game service on the local machine: one player is kept in a JSON
 * file, and reports and screens become log lines and text files. A sign-in loads or makes that
 * player but takes effect when deliver() runs the queued answer; until then, calls that report or
 * show something see no user. Reports change player_ in memory, write the identity file again when
 * something improved or was counted, and queue their answer. A slot chooses between this built-in
 * service and one set from outside, and a registered reset returns both to their starting state.
 */
#include "platform/game_services.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"
#include "platform/device.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Built at first use, so it does not depend on the order in which other files set up their
// statics.
LocalGameServices& local() {
    static LocalGameServices services;
    return services;
}

// Holds the replacement service, or nullptr for the built-in one. It returns a reference so that
// setCurrent() and the reset callback can write the slot. The first call also registers the reset,
// once per process, through the initializer of the second static.
GameServices*& currentSlot() {
    static GameServices* slot = nullptr;
    static bool registered = engine::StaticReset::add([] {
        currentSlot() = nullptr;
        local().reset();
    });
    (void)registered;
    return slot;
}

engine::DateTime utcNow() { return engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc); }

// The name of the user running the game, else "Player".
std::string systemUserName() {
    // getpwuid() answers nullptr for a user id without an account, and its record belongs to the C
    // library, so the name is returned as a copy.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr && *entry->pw_name != '\0')
        return entry->pw_name;
    return "Player";
}

// Printable ASCII only, at most kMaxUserIdBytes: anything else fails the sign-in.
bool isUsableUserId(const std::string& id) {
    if (id.empty() || id.size() > LocalGameServices::kMaxUserIdBytes) return false;
    // A space passes and a tab does not. Bytes from 0x80 up fail whether char is signed or not:
    // they are either below 0x20 or above 0x7e.
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// The whole numbers of a JSON object; other values are skipped.
std::map<std::string, std::int64_t> numbersOf(const Json& object) {
    std::map<std::string, std::int64_t> out;
    if (!object.is_object()) return out;
    for (const auto& [key, value] : object.items()) {
        // From {"a": 3, "b": 2.5, "c": "7"} the result holds just a = 3; one odd value does not
        // cost the player the others.
        if (value.is_number_integer()) out[key] = value.get<std::int64_t>();
    }
    return out;
}

}  // namespace

GameServices& GameServices::current() {
    GameServices* s = currentSlot();
    return s ? *s : local();
}

void GameServices::setCurrent(GameServices* services) { currentSlot() = services; }

std::string LocalGameServices::path(const char* name) const { return engine::Files::dataPath() + "/" + name; }

void LocalGameServices::tell(const std::string& message) const {
    if (warn) warn(message);
}

// Queues nothing without a callback, so pendingCount() does not count such a call. The result is
// fixed when the call is made, not when the answer is delivered.
void LocalGameServices::answer(std::function<void(bool)> done, bool result) {
    if (done) pending_.emplace_back([done = std::move(done), result] { done(result); });
}

std::size_t LocalGameServices::deliver() {
    // The queue is emptied before the first answer runs, because an answer may itself sign in or
    // report a score, which appends to pending_ and would invalidate this loop. A reset() from
    // within an answer does not stop the rest of this batch.
    std::vector<std::function<void()>> now = std::move(pending_);
    pending_.clear();
    for (auto& run : now) run();
    return now.size();
}

void LocalGameServices::reset() {
    signedIn_ = false;
    userId_.clear();
    userName_.clear();
    player_ = {};
    pending_.clear();
    autoDeliver = true;
    achievements = nullptr;
    warn = nullptr;
}

std::optional<LocalGameServices::Player> LocalGameServices::loadPlayer() {
    const std::string file = path(kIdentityFile);
    Player player;
    if (engine::Files::exists(file)) {
        bool tooLarge = false;
        std::string movedAside;
        const std::optional<std::string> text = engine::Files::readPlainFile(file, kMaxIdentityBytes, &tooLarge, &movedAside);
        if (!movedAside.empty()) tell("game services: " + file + " was not a plain file and was moved to " + movedAside);
        std::string damage;
        // No text although the file still stands here means it could not be read. Making a new
        // player would then replace an identity that may be intact, so the sign-in fails instead.
        // A file that was moved aside no longer exists, and a new player follows.
        if (!text && !tooLarge && engine::Files::exists(file)) {
            tell("game services: " + file + " cannot be read; the sign-in fails");
            return std::nullopt;
        }
        if (tooLarge) {
            damage = "is over " + std::to_string(kMaxIdentityBytes / 1024) + " KiB";
        } else if (text) {
            // The last argument turns parse exceptions off; broken text comes back as a discarded
            // value.
            const Json json = Json::parse(*text, nullptr, false);
            if (json.is_discarded() || !json.is_object()) {
                damage = "does not parse as a JSON object";
            } else if (!json.contains("user_id") || !json["user_id"].is_string() || json["user_id"].get<std::string>().empty()) {
                damage = "has no user id";
            } else {
                player.userId = json["user_id"].get<std::string>();
                player.name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : systemUserName();
                // A missing key keeps the default "ok", while a value that is not a string becomes
                // empty, which signIn() reports and treats as a failure.
                if (json.contains("sign_in")) player.signIn = json["sign_in"].is_string() ? json["sign_in"].get<std::string>() : "";
                if (json.contains("achievements")) player.steps = numbersOf(json["achievements"]);
                if (json.contains("leaderboards")) player.scores = numbersOf(json["leaderboards"]);
                return player;
            }
        }
        if (!damage.empty()) {
            std::string why;
            const auto aside = engine::Files::moveAside(file, "broken-" + std::to_string(utcNow().ticks()), &why);
            tell("game services: " + file + " " + damage + "; " +
                 (aside ? "moved to " + *aside : "could not be moved aside: " + why) + "; a new player is made");
        }
    }
    player.userId = randomHex(16);
    player.name = systemUserName();
    // savePlayer() writes player_, so the new player has to be put there first. The accessors do
    // not show it yet, since signedIn_ is still false.
    player_ = player;
    savePlayer();
    return player;
}

// Rewrites the complete file from player_. Keys other than these five are dropped, and an edit of
// "sign_in" made while a user is signed in gives way to the value read at sign-in.
void LocalGameServices::savePlayer() {
    Json json = {{"user_id", player_.userId}, {"name", player_.name}, {"sign_in", player_.signIn}};
    json["achievements"] = Json::object();
    for (const auto& [id, steps] : player_.steps) json["achievements"][id] = steps;
    json["leaderboards"] = Json::object();
    for (const auto& [id, score] : player_.scores) json["leaderboards"][id] = score;
    std::string why;
    // Invalid UTF-8 from the file is written back replaced, never refused.
    const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (!engine::Files::writeAllAtomic(path(kIdentityFile), text, &why)) tell("game services: the player was not saved: " + why);
}

void LocalGameServices::log(const std::string& jsonLine) {
    std::string why;
    // A full log moves to "<log>.1", so the folder holds at most twice its limit.
    std::error_code ec;
    // The size is checked before the append: a log of exactly 262144 bytes still takes this line
    // and moves at the next one. A log that does not exist yet sets ec and is left alone.
    if (const auto size = std::filesystem::file_size(path(kLogFile), ec); !ec && size > kMaxLogBytes)
        std::filesystem::rename(path(kLogFile), path(kLogFile) + ".1", ec);
    const int fd = engine::Files::openPlainFile(path(kLogFile), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644, nullptr, &why);
    if (fd < 0) {
        tell("game services: the log was not written: " + why);
        return;
    }
    const std::string line = jsonLine + "\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) tell("game services: a log line was cut short");
    ::close(fd);
}

namespace {

// One log line: the time, the event and its fields.
std::string logLine(const char* event, Json fields) {
    // The JSON object sorts its keys, so a sign-in line reads "event", "result", "time", whatever
    // the order of adding.
    fields["time"] = utcNow().toString();
    fields["event"] = event;
    return fields.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void LocalGameServices::signIn(std::function<void(bool)> done) {
    if (signedIn_) {
        answer(std::move(done), true);
        return;
    }
    std::optional<Player> loaded = loadPlayer();
    Player player = loaded.value_or(Player{});
    // A default Player says "ok", so a failed load has to be turned into "fail" here.
    std::string result = loaded ? player.signIn : "fail";
    if (result == "ok" && !isUsableUserId(player.userId)) {
        tell("game services: the user id of " + path(kIdentityFile) + " is longer than " + std::to_string(kMaxUserIdBytes) +
             " bytes or not printable ASCII; the sign-in fails");
        result = "fail";
    } else if (result != "ok" && result != "fail" && result != "cancel") {
        tell("game services: \"sign_in\" is \"" + result + "\", not ok, fail or cancel; the sign-in fails");
        result = "fail";
    }
    log(logLine("sign_in", {{"result", result}}));
    const bool ok = result == "ok";
    // The player travels inside the queued answer, and the user becomes signed in there, so this
    // entry is queued even without a callback. If two sign-ins wait together, the second finds
    // signedIn_ set and keeps the first one's player_, with any steps an answer in between has
    // added.
    pending_.emplace_back([this, ok, player = std::move(player), done = std::move(done)]() mutable {
        if (ok && !signedIn_) {
            signedIn_ = true;
            userId_ = player.userId;
            userName_ = player.name;
            player_ = std::move(player);
        }
        if (done) done(signedIn_);
    });
}

// player_ keeps its steps and scores, but the accessors hide them while signedIn_ is false, and
// the next sign-in loads the file again. Answers already queued still run.
void LocalGameServices::signOut() {
    if (!signedIn_) return;
    log(logLine("sign_out", Json::object()));
    signedIn_ = false;
    userId_.clear();
    userName_.clear();
}

std::optional<std::int64_t> LocalGameServices::totalSteps(const std::string& achievementId) const {
    if (!achievements) return std::nullopt;
    for (const auto& [id, total] : achievements()) {
        if (id == achievementId) return total;
    }
    return std::nullopt;
}

void LocalGameServices::incrementAchievement(const std::string& achievementId, std::int64_t steps, std::function<void(bool)> done) {
    const std::optional<std::int64_t> total = totalSteps(achievementId);
    if (!signedIn_ || !total || steps <= 0) {
        answer(std::move(done), false);
        return;
    }
    std::int64_t& kept = player_.steps[achievementId];
    // The file may hold a count below 0 or above the present total, so it is brought into range
    // first. The next line compares with what is left instead of adding, which keeps a huge steps
    // from overflowing: with total 10 and kept 7, steps 5 gives 5 >= 3 and so 10, while steps 2
    // gives 9.
    kept = std::clamp<std::int64_t>(kept, 0, *total);
    kept = steps >= *total - kept ? *total : kept + steps;
    log(logLine("increment_achievement", {{"id", achievementId}, {"steps", steps}, {"total", kept}}));
    savePlayer();
    answer(std::move(done), true);
}

void LocalGameServices::reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) {
    if (!signedIn_ || leaderboardId.empty()) {
        answer(std::move(done), false);
        return;
    }
    const auto it = player_.scores.find(leaderboardId);
    // An equal score is no new best: the file is not written again, though the report is still
    // logged and answered with true. A first score counts even when it is negative.
    const bool best = it == player_.scores.end() || score > it->second;
    if (best) player_.scores[leaderboardId] = score;
    log(logLine("report_score", {{"id", leaderboardId}, {"score", score}, {"best", player_.scores[leaderboardId]}}));
    if (best) savePlayer();
    answer(std::move(done), true);
}

void LocalGameServices::showAchievements() {
    if (!signedIn_) return;
    log(logLine("show_achievements", Json::object()));
    std::string text;
    for (const auto& [id, total] : achievements ? achievements() : std::vector<std::pair<std::string, std::int64_t>>{}) {
        text += id + "\t" + std::to_string(std::clamp<std::int64_t>(achievementSteps(id), 0, total)) + " / " +
                std::to_string(total) + "\n";
    }
    std::string why;
    if (!engine::Files::writeAllAtomic(path(kAchievementsFile), text, &why)) tell("game services: the achievements screen: " + why);
}

void LocalGameServices::showLeaderboard(const std::string& leaderboardId) {
    if (!signedIn_) return;
    log(logLine("show_leaderboard", {{"id", leaderboardId}}));
    const std::optional<std::int64_t> best = bestScore(leaderboardId);
    // The board knows one player, so a best score has rank 1.
    const std::string text =
        leaderboardId + "\n" + (best ? "1\t" + userName_ + "\t" + std::to_string(*best) + "\n" : std::string("no scores\n"));
    std::string why;
    if (!engine::Files::writeAllAtomic(path(kLeaderboardFile), text, &why)) tell("game services: the leaderboard screen: " + why);
}

std::int64_t LocalGameServices::achievementSteps(const std::string& achievementId) const {
    if (!signedIn_) return 0;
    const auto it = player_.steps.find(achievementId);
    return it == player_.steps.end() ? 0 : it->second;
}

std::optional<std::int64_t> LocalGameServices::bestScore(const std::string& leaderboardId) const {
    if (!signedIn_) return std::nullopt;
    const auto it = player_.scores.find(leaderboardId);
    if (it == player_.scores.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
