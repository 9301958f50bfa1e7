#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "data/data_manager.h"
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

    // The application's build number.
    static constexpr std::int32_t bundleVersionCode = 1;
    // The application's version text, which the version gates compare.
    static constexpr const char* applicationVersion = "1.0.0";

    // The signed-in account id.
    static inline std::string userID;
    // The player plays as a guest without platform sign-in.
    static inline bool isGuest = false;

    // The state of the cloud copy transfers; one save and one load at a time.
    struct ServerData {
        // Chunks stored but not yet confirmed.
        int currentSavingCount = 0;
        // Received chunk texts by chunk number - 1.
        std::vector<std::string> totalLoadedString;
        // Chunks still to come.
        int targetLoadCount = 0;
        // Whose copy another-user loads read.
        std::string targetLoadOtherUserUUID;
    };
    static ServerData serverData;

    // The parameter of a CloudSave call: the copy to store under the target id, or nothing to
    // store the emptied marker.
    struct CloudSaveParameter {
        std::string targetId;
        std::shared_ptr<DataManager::GameData> data;
    };

    // Seconds of the unscaled clock a load of the player's cloud copy may take before it answers
    // false (counted by a deferred call, so only where a GameManager hosts them).
    static constexpr float cloudLoadTimeLimit = 30.0f;

    // Runs one backend call (the busy overlay shows while it runs when withLoadingUI); response
    // hears whether it succeeded. CloudSave takes a CloudSaveParameter, CloudLoad the chunk number
    // (int; a load starts at 1 and asks for the other chunks itself).
    static void callAPI(APIType apiType, std::any parameter, std::function<void(bool)> response, bool withLoadingUI);

    // True when the network time is known and not being refreshed.
    static bool isCanUseServerTime();
    // UTC now: the network time when known, else the device's UTC clock.
    static engine::DateTime utcNow();
    // The server clock, UTC plus 9 hours; never compare it with utcNow.
    static engine::DateTime now();
};

VELOR_ENUM(ServerManager::PlatformType, "ServerManager+PlatformType",
           AOS, iOS);
// Value 6 is deliberately unused (the calls after it keep their numbers).
VELOR_SPARSE_ENUM(ServerManager::APIType, "ServerManager+APIType",
           None, Init, PostBox_Init, PostBox_Use, Coupon, CloudSave, CloudLoad, GetGameInformation,
           BossRaidRanking, BossRaidMyRanking, BossRaidRankingRecord, GetOtherUserGameData, Length);
