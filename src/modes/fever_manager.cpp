#include "modes/fever_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/balance_manager.h"
#include "engine/core/static_reset.h"

namespace {

const bool feverReset = engine::StaticReset::add([] { FeverManager::currentPlayingFeverType = FeverManager::FeverType::None; });

}  // namespace

bool FeverManager::isPlayingFever(FeverType feverType) {
    (void)feverReset;
    return currentPlayingFeverType == feverType;
}

double FeverManager::getFeverValue(FeverType feverType) {
    const auto row = BalanceManager::getFeverData(feverType);
    return row != nullptr ? row->feverValue : 0.0;
}

void FeverManager::increaseFever(int value) {
    if (currentPlayingFeverType != FeverType::None) return;
    currentFeverValue =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{currentFeverValue} + value, INT_MIN, INT_MAX));
}
