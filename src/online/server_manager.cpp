#include "online/server_manager.h"

#include "engine/core/static_reset.h"
#include "engine/time/clock.h"

engine::DateTime ServerManager::utcNow() {
    return engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc);
}

engine::DateTime ServerManager::now() {
    return utcNow().add(engine::TimeSpan::fromHours(9)).withKind(engine::DateTimeKind::Unspecified);
}

namespace {

const bool accountReset = engine::StaticReset::add([] {
    ServerManager::userID.clear();
    ServerManager::isGuest = false;
});

}  // namespace
