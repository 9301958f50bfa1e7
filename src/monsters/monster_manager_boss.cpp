// The boss casts the monster behaviour calls: stand-ins until the boss skills and the boss crowd
// control fill them.
#include "core/stand_in_call_log.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"

void MonsterManager::castBossSkill(BossSkillType skillType, MonsterObject* caster, float delay) {
    StandInCallLog::record("MonsterManager::castBossSkill", skillType, caster == nullptr ? MonsterType::None : caster->currentMonsterType,
                           delay);
}

MonsterManager::BossSkillType MonsterManager::getRandomBossSkillType(const MonsterObject* caster) {
    const MonsterType kind = caster == nullptr ? MonsterType::None : caster->currentMonsterType;
    StandInCallLog::record("MonsterManager::getRandomBossSkillType", kind);
    switch (kind) {
        case MonsterType::KingMushroom: return BossSkillType::KingMushroom;
        case MonsterType::SteelMammoth: return BossSkillType::SteelMammoth;
        case MonsterType::KingScorpion: return BossSkillType::KingScorpion;
        case MonsterType::KingHermitCrab: return BossSkillType::KingHermitCrab;
        case MonsterType::KingSlime: return BossSkillType::KingSlime;
        default: return BossSkillType::None;
    }
}

void MonsterManager::castBossRaidSkill(MonsterObject* caster, BossRaidSkillType skillType) {
    StandInCallLog::record("MonsterManager::castBossRaidSkill", caster == nullptr ? MonsterType::None : caster->currentMonsterType, skillType);
}

MonsterManager::BossRaidSkillType MonsterManager::getRandomBossRaidSkillType() {
    StandInCallLog::record("MonsterManager::getRandomBossRaidSkillType");
    return BossRaidSkillType::None;
}

std::shared_ptr<UnitManager::CrowdControlData> MonsterManager::getRandomBossCC(MonsterType monsterType, std::int64_t level, bool isMiniBoss) {
    StandInCallLog::record("MonsterManager::getRandomBossCC", monsterType, level, isMiniBoss);
    return nullptr;
}
