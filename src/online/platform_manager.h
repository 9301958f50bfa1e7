#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// The phone platform's game services: sign-in, achievements and leaderboards.
class PlatformManager : public Singleton<PlatformManager> {
    VELOR_CLASS(PlatformManager)
public:
    enum class LeaderBoardType : std::int32_t {
        None = -1, FightingPower,
    };

    // Reports value to the leaderboard of that type when signed in with the account the save is
    // linked to; otherwise nothing. On the desktop the reports are kept in reportedScores.
    static void setLeaderBoard(LeaderBoardType type, double value);

    // Signed in with the platform account the save is linked to.
    static inline bool isSignedInWithLinkedAccount = false;
    // The scores reported, oldest first.
    static inline std::vector<std::pair<LeaderBoardType, std::int64_t>> reportedScores;
};

VELOR_ENUM(PlatformManager::LeaderBoardType, "PlatformManager+LeaderBoardType",
           None, FightingPower);
