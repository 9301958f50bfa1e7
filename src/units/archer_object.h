#pragma once

#include <functional>

#include "units/character_object.h"
#include "units/projectile_manager.h"

class MonsterObject;
class ProjectileObject;

// The archer's character unit.
class ArcherObject : public CharacterObject {
    VELOR_CLASS(ArcherObject)
public:
    using SuccessAction = std::function<void(engine::Vector2)>;

    static constexpr const char* groundExplosionEffectPoolName = "@Effect_GroundExplosion";
    // How far short of its range an arrow that hits nothing lands.
    static constexpr float missShortfall = 0.6f;
    // The radius of the BowMastery2 explosion.
    static constexpr float explosionRange = 1.5f;
    // The extra arrows of AdditionalBlow after each hit of the main arrow.
    static constexpr int additionalBlowCount = 4;

    // The stolen-kill check, then one arrow along the monsters in front, nearest first.
    void attackEvent() override;
    // Fires one arrow and hits with it at each arrival: the main arrow (isMainAttack) flies the miss
    // path when it has no target; an extra arrow without one does nothing.
    void archerAttackEvent(ProjectileManager::Attribute projectileAttribute, double damage, float projectileScale,
                           bool isMainAttack, bool recycleOnArrive, SuccessAction attackSuccessAction);

private:
    // One arrival of an arrow at its target.
    void hitTarget(engine::Vector2 at, UnitObject* target, ProjectileObject* arrow, bool hasNextTarget, double damage,
                   bool isMainAttack, const SuccessAction& attackSuccessAction);
    // A critical hit while WeakPoint lasts, else the critical roll; damage becomes the hit's damage.
    bool rollCritical(double& damage, bool shakeCamera) const;
    // The Targeting damage of a mark broken by a hit that was critical or not.
    void markBrokenDamage(MonsterObject* target, bool isCritical);
    // The four extra arrows of AdditionalBlow from a hit's point.
    void additionalBlow(engine::Vector2 at, double mainDamage);

    // The arrival callback of arrows that hit nothing.
    static const ProjectileManager::SimpleArriveAction& emptyArriveAction();
};
