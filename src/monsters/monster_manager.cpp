#include "monsters/monster_manager.h"

bool MonsterManager::isBossMonster(MonsterType monsterType) {
    switch (monsterType) {
        case MonsterType::KingMushroom:
        case MonsterType::SteelMammoth:
        case MonsterType::KingScorpion:
        case MonsterType::KingHermitCrab:
        case MonsterType::KingSlime: return true;
        default: return false;
    }
}
