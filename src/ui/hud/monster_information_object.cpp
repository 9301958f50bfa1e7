/*
 * Stores the given monster as the panel's target, or routes null through the virtual
 * closeInformation.
 */
#include "ui/hud/monster_information_object.h"

#include "monsters/monster_object.h"

void MonsterInformationObject::openMonsterInformation(MonsterObject* monster) {
    if (monster == nullptr) {
        closeInformation(false);
        return;
    }
    targetMonster = monster;
}
