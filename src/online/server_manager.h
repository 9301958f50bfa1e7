#pragma once

#include <cstdint>
#include <string>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "engine/time/date_time.h"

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

    // The signed-in account id.
    static inline std::string userID;
    // The player plays as a guest without platform sign-in.
    static inline bool isGuest = false;

    // True when the network time is known and not being refreshed.
    static bool isCanUseServerTime();
    // UTC now: the network time when known, else the device's UTC clock.
    static engine::DateTime utcNow();
    // The server clock, UTC plus 9 hours; never compare it with utcNow.
    static engine::DateTime now();
};

VELOR_ENUM(ServerManager::PlatformType, "ServerManager+PlatformType",
           AOS, iOS);
VELOR_ENUM(ServerManager::APIType, "ServerManager+APIType",
           None, Init, PostBox_Init, PostBox_Use, Coupon, CloudSave, CloudLoad, GetGameInformation,
           BossRaidRanking, BossRaidMyRanking, BossRaidRankingRecord, GetOtherUserGameData, Length);
