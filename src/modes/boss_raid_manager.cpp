#include "modes/boss_raid_manager.h"

#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "monsters/monster_manager.h"

namespace {

const bool raidReset = engine::StaticReset::add([] {
    BossRaidManager::isPlayingBossRaid = false;
    BossRaidManager::remainDeathCount = 0;
});

std::shared_ptr<DataManager::BossRaidData> findRaidData(const DataManager::CharacterData::List<DataManager::BossRaidData>& list,
                                                        MonsterManager::MonsterType bossType) {
    if (!list) return nullptr;
    for (const auto& entry : *list)
        if (entry && entry->bossType == bossType) return entry;
    return nullptr;
}

}  // namespace

std::shared_ptr<DataManager::BossRaidData> BossRaidManager::getBossRaidData(const DataManager::CharacterData& targetCharacterData,
                                                                           MonsterManager::MonsterType bossType) {
    return findRaidData(targetCharacterData.totalBossRaidDataList, bossType);
}

std::shared_ptr<DataManager::BossRaidData> BossRaidManager::getBossRaidBestData(const DataManager::CharacterData& targetCharacterData,
                                                                               MonsterManager::MonsterType bossType) {
    return findRaidData(targetCharacterData.totalBestBossRaidDataList, bossType);
}

int BossRaidManager::getBossBaseLevel(MonsterManager::MonsterType bossType) {
    using MT = MonsterManager::MonsterType;
    switch (bossType) {
        case MT::KingMushroom: return 90;
        case MT::SteelMammoth: return 100;
        case MT::KingScorpion: return 110;
        case MT::KingHermitCrab: return 120;
        case MT::KingSlime: return 130;
        default: return 0;
    }
}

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
