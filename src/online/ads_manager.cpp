/*
 * Runs one rewarded advert at a time, from the request to the caller's answer. showAds stores the
 * wrapped callback in m_response and takes a new id; the provider's result and the time limit both
 * carry that id and both end in HandleShowResult. Whichever comes first empties m_response and
 * raises the id, so the other no longer matches. The caller hears the result first, then complete
 * logs a success and closes the overlay.
 */
#include "online/ads_manager.h"

#include <cstdint>
#include <utility>

#include "core/game_manager.h"
#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"
#include "modes/achievement_manager.h"
#include "online/plugin_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_loading.h"

namespace {

using Response = AdsManager::AdsResponseType;

// The show the provider's result and the time limit belong to; an answer of another is ignored.
struct Showing {
    // Raised at the start and again at the end of a show: counting from 0, the first show runs as
    // 1 and leaves 2, and the next runs as 3.
    std::uint64_t id = 0;
    engine::RoutineHandle timeLimit;
};

Showing& showing() {
    static Showing s;
    return s;
}

void closeOverlay() {
    if (UIWindowLoading* overlay = UIWindowLoading::instance()) overlay->close(false);
}

// After the caller: a watched advert's event and WatchAds, then the overlay closes.
void complete(AdsManager::AdsType adsType, Response response) {
    if (response == Response::Success) {
        // The advert type's number is used directly as the event type, Rebirth as 2 for example,
        // so the two enums must stay aligned.
        PluginManager::LogEvent(static_cast<PluginManager::EventType>(adsType), "");
        AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::WatchAds, 1);
    }
    closeOverlay();
}

}  // namespace

std::string AdsManager::getPlacementID(AdsType adsType) {
    switch (adsType) {
        case AdsType::DungeonEntry: return "dungeonentry";
        case AdsType::ChalangeTopEntry: return "chalangetopentry";
        case AdsType::Rebirth: return "rebirth";
        case AdsType::WorldMapWarp: return "worldmapwarp";
        case AdsType::AdsGold: return "adsgold";
        case AdsType::AdsDiamond: return "adsdiamond";
        // isReady relies on this empty id to turn down None and Length without asking the
        // provider.
        default: return {};
    }
}

bool AdsManager::isReady(AdsType adsType) {
    const std::string placement = getPlacementID(adsType);
    return !placement.empty() && platform::AdProvider::current().isReady(placement);
}

void AdsManager::showAds(AdsType adsType, std::function<void(AdsResponseType)> response) {
    // Registered once, on the first call. The reset drops a waiting callback without calling it.
    static const bool reset = engine::StaticReset::add([] {
        m_response = nullptr;
        showing() = {};
    });
    (void)reset;
    // One advert at a time: the one showing keeps its caller, which alone hears its result.
    GameManager* host = GameManager::instance();
    if (m_response || host == nullptr || !host->isActiveAndEnabled()) {
        // Calls the caller's function directly rather than through complete, which would close the
        // overlay of the advert still showing.
        if (response) response(Response::Fail);
        return;
    }
    if (UIWindowLoading* overlay = UIWindowLoading::instance()) overlay->openLoadingUI();
    // From here on the parameter has been moved from, and the caller must be answered through this
    // wrapper.
    auto answer = [adsType, response = std::move(response)](AdsResponseType result) {
        if (response) response(result);
        complete(adsType, result);
    };
    if (!isReady(adsType)) {
        UIWindowDialog::openSimpleDialog("NO_AVAILABLE_ADS", true);
        // m_response has not been set yet, so this failure leaves no show behind.
        answer(Response::Fail);
        return;
    }
    // Stored before show is called, since HandleShowResult drops any result that arrives while
    // m_response is empty.
    m_response = std::move(answer);
    const std::uint64_t id = ++showing().id;
    showing().timeLimit = Util::waitForSeconds(showTimeLimit, [id] {
        if (showing().id != id) return;
        // The handle is dropped first so that HandleShowResult does not try to stop the routine it
        // is being called from.
        showing().timeLimit = {};
        HandleShowResult(platform::AdProvider::ShowResult::Failed);
    });
    platform::AdProvider::current().show(getPlacementID(adsType), [id](platform::AdProvider::ShowResult result) {
        if (showing().id == id) HandleShowResult(result);
    });
}

void AdsManager::HandleShowResult(platform::AdProvider::ShowResult result) {
    if (!m_response) return;
    std::function<void(AdsResponseType)> response = std::move(m_response);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; isShowing
    // is then false by the time the caller hears.
    m_response = nullptr;
    // The show is over: a later result or the time limit finds another id.
    ++showing().id;
    if (showing().timeLimit) {
        if (GameManager* host = GameManager::instance()) host->stopRoutine(showing().timeLimit);
        showing().timeLimit = {};
    }
    if (result == platform::AdProvider::ShowResult::Finished) {
        response(Response::Success);
        return;
    }
    response(Response::Fail);
    UIWindowDialog::openDialog("ADS_FAILED", UIWindowDialog::DialogType::CloseUI, true);
}
