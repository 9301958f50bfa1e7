#include "modes/boss_raid_manager.h"

#include "characters/character_manager.h"
#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "monsters/monster_manager.h"
#include "units/character_object.h"

namespace {

const bool raidReset = engine::StaticReset::add([] {
    BossRaidManager::isPlayingBossRaid = false;
    BossRaidManager::remainDeathCount = 0;
    BossRaidManager::currentBossType = MonsterManager::MonsterType::None;
    BossRaidManager::bossObject.reset();
    BossRaidManager::isInitedBossRaidBuffData = false;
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

std::shared_ptr<DataManager::BossRaidData> BossRaidManager::currentBossRaidData() {
    (void)raidReset;
    const auto record = CharacterManager::currentCharacterGameData();
    return record != nullptr ? getBossRaidData(*record, currentBossType) : nullptr;
}

int BossRaidManager::currentBossLevel() {
    const auto raidData = currentBossRaidData();
    return raidData != nullptr ? getBossLevel(currentBossType, raidData->realClearCount) : 1;
}

BuffManager::BuffType BossRaidManager::getBossRaidBuffType(int rank) {
    using Buff = BuffManager::BuffType;
    if (rank < 1) return Buff::None;
    if (rank == 1) return Buff::LegendSlayer;
    if (rank <= 10) return Buff::RaidChalanger;
    if (rank <= 50) return Buff::KnightKing;
    return Buff::None;
}

WorldManagerTypes::WorldType BossRaidManager::getWorldTypeFromBoss(MonsterManager::MonsterType bossType) {
    using MT = MonsterManager::MonsterType;
    using World = WorldManagerTypes::WorldType;
    switch (bossType) {
        case MT::KingMushroom: return World::Rirozu;
        case MT::SteelMammoth: return World::Trabian;
        case MT::KingScorpion: return World::Demos;
        case MT::KingHermitCrab: return World::Florans;
        case MT::KingSlime: return World::Cruzna;
        default: return World::None;
    }
}

void BossRaidManager::setCharacterPosition(CharacterObject* targetCharacter) {
    const bool hasRecord = targetCharacter != nullptr && targetCharacter->currentCharacterData != nullptr;
    StandInCallLog::record("BossRaidManager::setCharacterPosition",
                           hasRecord ? targetCharacter->currentCharacterData->characterName : std::string("null"));
}

void BossRaidManager::dropEvent() { StandInCallLog::record("BossRaidManager::dropEvent"); }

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
