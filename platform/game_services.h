#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The game-services platform: the player's sign-in, achievements with steps, leaderboards and
// their screens. Answers come later, never inside the call; every call with a callback gets
// exactly one answer.
class GameServices {
public:
    virtual ~GameServices() = default;
    // Starts a sign-in; done hears whether a user is signed in.
    virtual void signIn(std::function<void(bool)> done) = 0;
    virtual bool isSignedIn() const = 0;
    // The signed-in user's id and name; empty without one.
    virtual std::string userId() const = 0;
    virtual std::string userName() const = 0;
    virtual void signOut() = 0;
    // The platform's screens, for the signed-in user.
    virtual void showAchievements() = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    // Adds steps to an achievement (up to its total); done, when given, hears whether it counted.
    virtual void incrementAchievement(const std::string& achievementId, std::int64_t steps, std::function<void(bool)> done) = 0;
    // Reports a score; done, when given, hears whether it was taken.
    virtual void reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) = 0;

    // The services the game uses; the built-in LocalGameServices until start-up sets others.
    static GameServices& current();
    // Takes no ownership; nullptr goes back to the built-in local services.
    static void setCurrent(GameServices* services);
};

// Stand-in: keeps one player, its steps and best scores in the data folder (comes with the phone
// platform's game services). The player lives in "game-services.json": "user_id" (made once from
// 16 random bytes), "name" (the system's user name), "sign_in" ("ok", "fail" or "cancel", for a
// tester to edit), "achievements" and "leaderboards". Every report and screen is one JSON line in
// "game-services.log.jsonl"; the screens write "achievements.txt" and "leaderboard.txt". Answers
// are queued and handed out by deliver().
class LocalGameServices : public GameServices {
public:
    static constexpr const char* kIdentityFile = "game-services.json";
    static constexpr const char* kLogFile = "game-services.log.jsonl";
    static constexpr const char* kAchievementsFile = "achievements.txt";
    static constexpr const char* kLeaderboardFile = "leaderboard.txt";
    // A log beyond this moves to "game-services.log.jsonl.1" before the next line.
    static constexpr std::size_t kMaxLogBytes = 256 * 1024;
    // An identity file beyond this is moved aside unread.
    static constexpr std::size_t kMaxIdentityBytes = 64 * 1024;
    // The user id becomes the backend identity and the prefix of storage keys.
    static constexpr std::size_t kMaxUserIdBytes = 128;

    void signIn(std::function<void(bool)> done) override;
    bool isSignedIn() const override { return signedIn_; }
    std::string userId() const override { return signedIn_ ? userId_ : std::string(); }
    std::string userName() const override { return signedIn_ ? userName_ : std::string(); }
    void signOut() override;
    void showAchievements() override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void incrementAchievement(const std::string& achievementId, std::int64_t steps, std::function<void(bool)> done) override;
    void reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) override;

    // Runs the queued answers; answers queued while delivering wait for the next call. Returns how
    // many ran.
    std::size_t deliver();
    std::size_t pendingCount() const { return pending_.size(); }
    // When set, the game delivers the answers one frame after the call; tests clear it to deliver
    // them themselves.
    bool autoDeliver = true;

    // The achievements in the order of their screen, with their total steps, asked for at each
    // step and screen (an id not listed takes no steps).
    std::function<std::vector<std::pair<std::string, std::int64_t>>()> achievements;
    // Where a damaged identity file or a failed write is told.
    std::function<void(const std::string&)> warn;

    // The signed-in player's steps of an achievement (0 without sign-in) and best score (nothing
    // without sign-in or a score).
    std::int64_t achievementSteps(const std::string& achievementId) const;
    std::optional<std::int64_t> bestScore(const std::string& leaderboardId) const;

    // Forgets the player and the queued answers, as at a new start.
    void reset();

private:
    struct Player {
        std::string userId;
        std::string name;
        std::string signIn = "ok";
        std::map<std::string, std::int64_t> steps;
        std::map<std::string, std::int64_t> scores;
    };

    std::string path(const char* name) const;
    // The player of the identity file, a new one when there is none or it is damaged; nothing when
    // the file is there but cannot be read.
    std::optional<Player> loadPlayer();
    void savePlayer();
    void log(const std::string& jsonLine);
    void tell(const std::string& message) const;
    std::optional<std::int64_t> totalSteps(const std::string& achievementId) const;
    void answer(std::function<void(bool)> done, bool result);

    bool signedIn_ = false;
    std::string userId_;
    std::string userName_;
    Player player_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
