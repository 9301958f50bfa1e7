#pragma once

#include <limits>
#include <string>
#include <vector>

#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "units/moving_object.h"
#include "units/projectile_manager.h"

class FadeUI;
class UnitObject;
namespace engine {
class SpriteRenderer;
}

// Anything that flies from a shooter to a point or a unit: it flies at a point, homes on a unit or
// visits a chain of units, reports every arrival to its shooter, carries pooled trail effects, may
// accelerate, and goes back to its pool on arrival or after a timer. What a hit does is always the
// shooter's callback.
class ProjectileObject : public MovingObject {
    VELOR_CLASS(ProjectileObject)
public:
    using Attribute = ProjectileManager::Attribute;
    using StartAction = ProjectileManager::StartAction;
    using SimpleArriveAction = ProjectileManager::SimpleArriveAction;
    using DetailedArriveAction = ProjectileManager::DetailedArriveAction;

    // Template data.
    engine::Ref<engine::SpriteRenderer> projectileSpriteRenderer;
    engine::Ref<FadeUI> cachedFadeUI;
    // The trail effects spawned on the projectile.
    std::vector<PooledRef<engine::GameObject>> effectObjectList;

    SimpleArriveAction m_arriveAction1;
    DetailedArriveAction m_arriveAction2;
    StartAction m_startAction;
    Attribute m_currentAttribute;
    // Speed gained so far.
    float m_acceleration = 0.0f;
    // Seconds until the projectile goes back; never at launch.
    float m_recycleTimer = std::numeric_limits<float>::max();
    engine::Vector2 m_lastTargetPosition{};
    bool m_isRecycled = false;
    // The target is lost and the projectile flies on to m_lastTargetPosition.
    bool m_isMoveEmpty = false;
    PooledRef<UnitObject> m_targetUnit;
    // Arrivals so far: the index of the next chain target.
    int m_targetUnitIndex = 0;
    bool m_recycleOnArrive = false;
    bool m_isStartWithChainProjectile = false;

    // Launches a flight.
    void initProjectile(Attribute attribute, StartAction startAction, DetailedArriveAction arriveAction2,
                        SimpleArriveAction arriveAction1, bool recycleOnArrive);
    void initProjectile(Attribute attribute, SimpleArriveAction arriveAction1, bool recycleOnArrive) {
        initProjectile(std::move(attribute), {}, {}, std::move(arriveAction1), recycleOnArrive);
    }
    // One leg toward a unit, or toward the attribute's point without one.
    void shootProjectile(UnitObject* target);
    // The next living chain target, or back to the pool when none remains.
    void shootNextTarget();
    // Chain targets remain, living or not.
    bool m_isChainProjectile() const;
    // A chain target that is alive and still in use remains.
    bool hasNextLivingTarget() const;
    // Back to the pool now (0 or less), or after duration seconds of game time.
    void recycleProjectile(float duration);
    // A pooled effect carried at the projectile's centre.
    void spawnEffect(const std::string& poolName);
    // The carried effects go back to their pools.
    void clearEffects();
    // The end of one leg.
    void arriveAction();

    // The recycle timer, the lost target's last point and the acceleration.
    void onFrame() override;

    // The speed of the flight now.
    float currentSpeed() const { return m_speed; }

private:
    // The index of the first chain target from m_targetUnitIndex on that is alive and still in use,
    // else the list's size.
    int nextLivingTargetIndex() const;

    // A unit was aimed at in this leg (the handle reads null once it is gone).
    bool m_hasTargetUnit = false;
};
