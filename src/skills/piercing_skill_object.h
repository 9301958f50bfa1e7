#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "skills/skill_object.h"

class FadeUI;
class UnitObject;
namespace engine {
class ParticleSystem;
}

// The piercing arrow: it flies straight on at 12 units per second, hurts every living monster it
// passes within 0.9 once, fades out after 10 units, still hitting, and goes back to its pool.
class PiercingSkillObject : public SkillObject {
    VELOR_CLASS(PiercingSkillObject)
public:
    static constexpr const char* poolName = "@Skill_Piercing";
    static constexpr float speed = 12.0f;
    static constexpr float hitRange = 0.9f;
    static constexpr float fadeDistance = 10.0f;
    static constexpr float fadeSpeed = 2.5f;
    static constexpr float recycleDelay = 0.3f;

    // Template data.
    engine::Ref<FadeUI> cachedFadeUI;
    // Its start colour carries the arrow's alpha.
    engine::Ref<engine::ParticleSystem> arrowEffect;

    MovingObject::Direction m_targetDirection = MovingObject::Direction::Right;
    // The units this flight has hit.
    std::vector<PooledRef<UnitObject>> m_attackedEnemyList;
    float m_movedXPos = 0.0f;
    bool m_isDisappearing = false;

    // A new flight from where it stands toward direction, opaque, nothing hit yet.
    void initPiercing(CharacterObject* caster, std::shared_ptr<DataManager::SkillData> skillData, std::int64_t coroutineID,
                      MovingObject::Direction direction);
    // The arrow's particle starts white at this alpha (0 to 1).
    void setEffectAlpha(float alpha);
    // In place of the base step (no field check): unpaused, the flight, its hits and its fade.
    void onFrame() override;

private:
    bool isAttacked(const UnitObject* unit) const;
};
