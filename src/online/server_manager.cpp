#include "online/server_manager.h"

#include "engine/time/clock.h"

engine::DateTime ServerManager::utcNow() {
    return engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc);
}

engine::DateTime ServerManager::now() {
    return utcNow().add(engine::TimeSpan::fromHours(9)).withKind(engine::DateTimeKind::Unspecified);
}
