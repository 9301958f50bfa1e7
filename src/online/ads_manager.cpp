#include "online/ads_manager.h"

#include "core/game_manager.h"
#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"

namespace {

const bool adsReset = engine::StaticReset::add([] { AdsManager::scriptedResponse = AdsManager::AdsResponseType::Success; });

}  // namespace

void AdsManager::showAds(AdsType /*adsType*/, std::function<void(AdsResponseType)> response) {
    (void)adsReset;
    const AdsResponseType answer = scriptedResponse;
    // Without the host of deferred calls the answer could never arrive: fail at once instead.
    GameManager* host = GameManager::instance();
    if (host == nullptr || !host->isActiveAndEnabled()) {
        if (response) response(AdsResponseType::Fail);
        return;
    }
    Util::waitFrame(1, [response = std::move(response), answer] {
        if (response) response(answer);
    });
}
