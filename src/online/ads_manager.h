#pragma once

#include <cstdint>
#include <functional>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// Rewarded adverts.
class AdsManager : public Singleton<AdsManager> {
    VELOR_CLASS(AdsManager)
public:
    enum class AdsType : std::int32_t {
        None = -1, DungeonEntry, ChalangeTopEntry, Rebirth, WorldMapWarp, AdsGold, AdsDiamond, Length,
    };

    enum class AdsResponseType : std::int32_t {
        None = -1, Success, Fail, Length,
    };

    // Shows the rewarded advert of that type and answers through response, a frame later. On the
    // desktop no advert exists: the answer is scriptedResponse.
    static void showAds(AdsType adsType, std::function<void(AdsResponseType)> response);

    // What showAds answers.
    static inline AdsResponseType scriptedResponse = AdsResponseType::Success;
};

VELOR_ENUM(AdsManager::AdsType, "AdsManager+AdsType",
           None, DungeonEntry, ChalangeTopEntry, Rebirth, WorldMapWarp, AdsGold, AdsDiamond, Length);

VELOR_ENUM(AdsManager::AdsResponseType, "AdsManager+AdsResponseType",
           None, Success, Fail, Length);
