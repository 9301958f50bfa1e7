#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "platform/ad_provider.h"

// Rewarded adverts: the advert of a feature's placement through the advert service, and whether the
// player watched it to the end. A watched advert is logged to analytics and counts for WatchAds.
class AdsManager : public Singleton<AdsManager> {
    VELOR_CLASS(AdsManager)
public:
    enum class AdsType : std::int32_t {
        None = -1, DungeonEntry, ChalangeTopEntry, Rebirth, WorldMapWarp, AdsGold, AdsDiamond, Length,
    };

    enum class AdsResponseType : std::int32_t {
        None = -1, Success, Fail, Length,
    };

    // Seconds of the unscaled clock an advert may take before it counts as failed; a result after
    // that is ignored.
    static constexpr float showTimeLimit = 60.0f;

    // Shows the rewarded advert of the type behind the busy overlay. response hears exactly once,
    // Success or Fail, before the watched advert's event and the overlay's closing. No advert
    // ready: "NO_AVAILABLE_ADS" and Fail. While another advert shows, or without an active
    // GameManager to count the time limit, Fail at once and nothing else.
    static void showAds(AdsType adsType, std::function<void(AdsResponseType)> response);
    // The advert service has an advert ready for the type's placement.
    static bool isReady(AdsType adsType);
    // The type's placement id ("rebirth"); empty for None and other values.
    static std::string getPlacementID(AdsType adsType);
    // The result of the advert being shown: finished is Success; skipped or failed is Fail, then
    // the dialog "ADS_FAILED". Without an advert being shown it does nothing.
    static void HandleShowResult(platform::AdProvider::ShowResult result);
    // An advert is being shown and has not answered.
    static bool isShowing() { return static_cast<bool>(m_response); }

private:
    // The caller's callback followed by the completion step, while an advert is shown.
    static inline std::function<void(AdsResponseType)> m_response;
};

VELOR_ENUM(AdsManager::AdsType, "AdsManager+AdsType",
           None, DungeonEntry, ChalangeTopEntry, Rebirth, WorldMapWarp, AdsGold, AdsDiamond, Length);

VELOR_ENUM(AdsManager::AdsResponseType, "AdsManager+AdsResponseType",
           None, Success, Fail, Length);
