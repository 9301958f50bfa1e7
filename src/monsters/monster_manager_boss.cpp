// The boss crowd control the monster behaviour draws: a stand-in until the boss crowd control
// fills it.
#include "core/stand_in_call_log.h"
#include "monsters/monster_manager.h"

std::shared_ptr<UnitManager::CrowdControlData> MonsterManager::getRandomBossCC(MonsterType monsterType, std::int64_t level, bool isMiniBoss) {
    StandInCallLog::record("MonsterManager::getRandomBossCC", monsterType, level, isMiniBoss);
    return nullptr;
}
