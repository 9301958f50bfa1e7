#include "modes/boss_raid_manager.h"

#include "engine/core/static_reset.h"

namespace {

const bool raidReset = engine::StaticReset::add([] {
    BossRaidManager::isPlayingBossRaid = false;
    BossRaidManager::remainDeathCount = 0;
});

}  // namespace

void BossRaidManager::clearBossRaid(bool isClear) {
    (void)raidReset;
    if (!isPlayingBossRaid) return;
    isPlayingBossRaid = false;
    if (BossRaidManager* manager = instance()) manager->bossRaidEnd(isClear);
}

void BossRaidManager::dieEvent() {
    if (!isPlayingBossRaid) return;
    --remainDeathCount;
    if (remainDeathCount < 1) clearBossRaid(false);
}
