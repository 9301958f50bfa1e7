/*
 * Answers time queries from the network time manager when one exists and from the device's UTC
 * clock otherwise, and clears the signed-in account on a static reset.
 */
#include "online/server_manager.h"

#include "core/server_time_manager.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"

bool ServerManager::isCanUseServerTime() {
    const Velor::Utils::ServerTimeManager* time = Velor::Utils::ServerTimeManager::existingInstance();
    return time != nullptr && !time->isUpdating && !time->failed;
}

engine::DateTime ServerManager::utcNow() {
    // Reading the clock never starts the network time; start-up creates its manager.
    if (const Velor::Utils::ServerTimeManager* time = Velor::Utils::ServerTimeManager::existingInstance())
        return time->utcNow();
    return engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc);
}

engine::DateTime ServerManager::now() {
    // Unspecified keeps the shifted value from passing as UTC: 20:00 UTC becomes 05:00 of the next
    // day.
    return utcNow().add(engine::TimeSpan::fromHours(9)).withKind(engine::DateTimeKind::Unspecified);
}

namespace {

const bool accountReset = engine::StaticReset::add([] {
    ServerManager::userID.clear();
    ServerManager::isGuest = false;
});

}  // namespace
