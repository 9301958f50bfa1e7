#pragma once

#include <cstdint>
#include <memory>

#include "core/game_manager_types.h"
#include "core/pooled_ref.h"
#include "data/data_manager.h"
#include "units/moving_object.h"
#include "world/field_manager_types.h"

class CharacterObject;

// The base of the objects a skill leaves on the field to act by themselves: it knows its caster,
// skill and cast, and where it was spawned, and goes back to its pool once the game moved to
// another field or mode while its skill is one that ends there.
class SkillObject : public MovingObject {
    VELOR_CLASS(SkillObject)
public:
    PooledRef<CharacterObject> m_caster;
    std::shared_ptr<DataManager::SkillData> m_skillData;
    std::int64_t m_coroutineID = 0;
    GameManagerTypes::GameModeType m_spawnedGameMode = GameManagerTypes::GameModeType::None;
    FieldManagerTypes::FieldType m_spawnedField = FieldManagerTypes::FieldType::None;

    // Keeps the caster, the skill and the cast, with the current game mode and the caster's field.
    virtual void initSkillObject(CharacterObject* caster, std::shared_ptr<DataManager::SkillData> skillData, std::int64_t coroutineID);
    // Leaves its cast's object list (while the cast is registered) and goes back to its pool.
    void recycleSkillObject();
    // Nothing while paused or before initSkillObject; in another field or mode than its own, a
    // skill that ends on a field change recycles the object.
    void onFrame() override;
};
