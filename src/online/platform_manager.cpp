#include "online/platform_manager.h"

#include "engine/core/static_reset.h"
#include "online/server_manager.h"

namespace {

const bool platformReset = engine::StaticReset::add([] {
    PlatformManager::isSignedInWithLinkedAccount = false;
    PlatformManager::reportedScores.clear();
});

}  // namespace

void PlatformManager::setLeaderBoard(LeaderBoardType type, double value) {
    (void)platformReset;
    if (ServerManager::isGuest || !isSignedInWithLinkedAccount) return;
    reportedScores.emplace_back(type, static_cast<std::int64_t>(value));
}
