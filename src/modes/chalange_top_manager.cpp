#include "modes/chalange_top_manager.h"

#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"

namespace {

const bool towerReset = engine::StaticReset::add([] { ChalangeTopManager::isPlayingChalangeTop = false; });

}  // namespace

void ChalangeTopManager::chalangeTopClear(bool isClear) {
    (void)towerReset;
    if (!isPlayingChalangeTop) return;
    isPlayingChalangeTop = false;
    Util::waitForSeconds(1.0f, [isClear] {
        if (ChalangeTopManager* manager = instance()) manager->chalangeTopEnd(isClear);
    });
}
