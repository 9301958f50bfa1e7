#pragma once

#include <cstdint>
#include <functional>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "modes/achievement_manager_types.h"

namespace platform {
class GameServices;
}

// The phone platform's game services: sign-in, achievements and leaderboards. Reports go only to
// the account the save belongs to: a user is signed in, the player is no guest and
// ServerManager::userID equals the save's linkedAccountId; otherwise they quietly do nothing, and
// the platform's answers are not read.
class PlatformManager : public Singleton<PlatformManager> {
    VELOR_CLASS(PlatformManager)
public:
    enum class LeaderBoardType : std::int32_t {
        None = -1, FightingPower,
    };

    // The game-services platform's id of the fighting-power leaderboard, issued for this game (a setting).
    static constexpr const char* fightingPowerLeaderBoardId = "velor_leaderboard_fighting_power";
    // Steps one completed grade adds to its platform achievement.
    static constexpr std::int64_t achievementGradeSteps = 100;

    void onCreate() override;

    // Makes the game services the active platform client; on the local game services each achievement's
    // total is 100 steps per grade of its balance row.
    static void activatePlatform();
    // Signs in when nobody is; callback hears the result, a frame later on the local game services. With
    // a user signed in it hears true at once; without a client, false at once.
    void login(std::function<void(bool)> callback);
    // A client exists and reports a signed-in user.
    static bool isAuthenticated();
    // Signs the user out: true when one was signed in, else false and nothing changes.
    static bool logout();
    // The platform's achievements screen, when signed in.
    static void openAchievement();
    // The platform's fighting-power leaderboard screen, when signed in.
    static void openLeaderBoard();
    // Adds 100 steps to the platform achievement of the type, for the save's account.
    static void completePlatformAchievement(AchievementManagerTypes::AchievementType achievementType);
    // Reports value, truncated toward zero, to the leaderboard of the type, for the save's account.
    static void setLeaderBoard(LeaderBoardType type, double value);

    // The platform client after activatePlatform, else null.
    static inline platform::GameServices* client = nullptr;

private:
    // Signed in with the account the save belongs to.
    static bool isReportingAccount();
};

VELOR_ENUM(PlatformManager::LeaderBoardType, "PlatformManager+LeaderBoardType",
           None, FightingPower);
