#pragma once

#include <cstdint>
#include <memory>

#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "skills/skill_object.h"
#include "core/state_manager.h"

class BuffSlot;
class MonsterObject;
class SpriteAnimation;
namespace engine {
class GameObject;
}

// The arrow tower of BowTurret: it stands 80 s of game time, shoots the nearest living monster in
// reach every 0.5 s, shows its time in its caster's skill slot and goes back to its pool at the end.
class ArrowTowerSkillObject : public SkillObject {
    VELOR_CLASS(ArrowTowerSkillObject)
public:
    static constexpr const char* poolName = "@Skill_ArrowTower";
    static constexpr const char* arrowPoolName = "@Projectile_ArrowTower";
    static constexpr float attackInterval = 0.5f;
    static constexpr float lifeSeconds = 80.0f;
    static constexpr float rangeFactor = 1.4f;
    static constexpr float allowableFloor = 4.0f;
    static constexpr float attackFrameSeconds = 0.06f;
    static constexpr float backToIdleSeconds = 0.15f;
    static constexpr float arrowSpeed = 12.0f;
    static constexpr float arrowFadeSpeed = 3.5f;

    // Template data.
    engine::Ref<SpriteAnimation> cachedSpriteAnimation;
    engine::Ref<engine::GameObject> shootPoint;

    // Seconds since the last attack began, and since the tower stands (game time).
    float m_timer = 0.0f;
    float m_totalTimer = 0.0f;
    StateManager::State m_currentState = StateManager::State::Idle;
    // The own caster's slot in the buff bar; none for other characters.
    PooledRef<BuffSlot> buffSlot;

    // The base's record of the cast, both timers at 0 and Idle.
    void initSkillObject(CharacterObject* caster, std::shared_ptr<DataManager::SkillData> skillData, std::int64_t coroutineID) override;
    // Idle loops its animation; Attack shoots the nearest monster in reach or falls back to Idle.
    void setState(StateManager::State state);
    // The base's field check, then (unpaused) the timers, the attack every 0.5 s, the end after 80 s
    // and the slot.
    void onFrame() override;

    // The monster the tower would shoot now, or nullptr.
    MonsterObject* findTarget() const;

private:
    // One arrow at the target from the shoot point; its hit is credited to the cast of this shot.
    void shoot(const PooledRef<MonsterObject>& target);
};
