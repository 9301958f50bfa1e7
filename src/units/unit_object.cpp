#include "units/unit_object.h"

#include "monsters/monster_object.h"
#include "units/character_object.h"

CharacterObject* UnitObject::myCharacterObject() { return dynamic_cast<CharacterObject*>(this); }

MonsterObject* UnitObject::myMonsterObject() { return dynamic_cast<MonsterObject*>(this); }

std::shared_ptr<UnitManager::CrowdControlData> UnitObject::getCCData(UnitManager::CrowdControlType type) const {
    for (const auto& data : m_currentCCData)
        if (data != nullptr && data->currentCCType == type) return data;
    return nullptr;
}
