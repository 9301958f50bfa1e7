/*
 * Ties an object spawned by a skill to its cast and ends it on a change of field or game mode.
 * initSkillObject notes both at the spawn and onFrame compares them with the current ones. A
 * mismatch leads to recycleSkillObject, which unlists the object before pooling it.
 */
#include "skills/skill_object.h"

#include <algorithm>
#include <utility>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/save_records.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"
#include "world/field_manager.h"

void SkillObject::initSkillObject(CharacterObject* caster, std::shared_ptr<DataManager::SkillData> skillData, std::int64_t coroutineID) {
    m_caster = caster;
    m_skillData = std::move(skillData);
    m_coroutineID = coroutineID;
    m_spawnedGameMode = GameManager::currentGameMode;
    // None, kept when there is no caster or no record, turns off the check in onFrame.
    m_spawnedField = caster != nullptr && caster->currentCharacterData != nullptr ? caster->currentCharacterData->currentFieldType
                                                                                  : FieldManagerTypes::FieldType::None;
}

void SkillObject::recycleSkillObject() {
    // A caster that is gone or a cast already cleared skips only the unlisting; the object is
    // still recycled below.
    if (const CharacterObject* caster = m_caster.get()) {
        const auto character = SkillManager::totalSkillCoroutines.find(caster->currentCharacterData);
        if (character != SkillManager::totalSkillCoroutines.end())
            if (const auto cast = character->second.find(m_coroutineID); cast != character->second.end() && cast->second != nullptr) {
                auto& objects = cast->second->totalSkillObjectList;
                engine::GameObject* self = &gameObject();
                // The list drops the object before the pool gets it, or clearing the cast later
                // would meet an entry that may already serve another spawn.
                objects.erase(std::remove_if(objects.begin(), objects.end(), [self](const auto& object) { return object == self; }),
                              objects.end());
            }
    }
    ObjectPool::Recycle(this);
}

void SkillObject::onFrame() {
    if (GameManager::isPause || m_skillData == nullptr || m_spawnedField == FieldManagerTypes::FieldType::None ||
        m_spawnedGameMode == GameManagerTypes::GameModeType::None)
        return;
    if (!SkillManager::isDestroySkillOnChangeField(m_skillData->currentSkillType)) return;
    if (GameManager::currentGameMode != m_spawnedGameMode || FieldManager::currentFieldType() != m_spawnedField) recycleSkillObject();
}
