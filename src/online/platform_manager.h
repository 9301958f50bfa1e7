#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// The phone platform's game services: sign-in, achievements and leaderboards.
class PlatformManager : public Singleton<PlatformManager> {
    VELOR_CLASS(PlatformManager)
public:
    enum class LeaderBoardType : std::int32_t {
        None = -1, FightingPower,
    };
};

VELOR_ENUM(PlatformManager::LeaderBoardType, "PlatformManager+LeaderBoardType",
           None, FightingPower);
