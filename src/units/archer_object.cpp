/*
 * Turns an attack into a projectile and the projectile's arrivals into damage. attackEvent
 * collects the monsters in front and hands them to archerAttackEvent, which spawns either an arrow
 * with an empty arrival action or one whose arrivals run hitTarget. There the critical is rolled,
 * the damage dealt and the arrow ended or let through, before the explosion, the mark and the
 * crowd control. The main arrow's success action fires extra arrows through the same path. Arrows
 * outlive the call that fired them, so the callbacks hold PooledRef handles and do nothing once
 * the archer no longer resolves.
 */
#include "units/archer_object.h"

#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "units/damage_text_object.h"
#include "units/projectile_object.h"
#include "units/unit_manager.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using S = StatManager::StatType;

// Seconds of the slow and the fear a hit puts on a unit.
constexpr float kHitCrowdControlSeconds = 3.0f;

// A unit without stats reads 0 for each type, which switches off the critical roll, the slow and
// the fear below.
double statOf(const std::shared_ptr<UnitManager::StatData>& stat, S type) { return stat != nullptr ? stat->getValue(type) : 0.0; }

}  // namespace

// One shared callable, built at the first call, so the returned reference stays valid for later
// shots.
const ProjectileManager::SimpleArriveAction& ArcherObject::emptyArriveAction() {
    static const ProjectileManager::SimpleArriveAction empty = [](engine::Vector2) {};
    return empty;
}

void ArcherObject::attackEvent() {
    CharacterObject::attackEvent();
    const engine::Vector2 position = transform().position().xy();
    const auto range = static_cast<float>(statOf(currentStat, S::AttackRange));
    const std::vector<MonsterObject*> targets = MonsterManager::getBestClosestMonstersOnFrontWithRect(*this, position, range, height());
    const auto skin = currentCharacterData != nullptr ? currentCharacterData->currentEquippedSkin() : CharacterSkinManager::CharacterSkinType::None;
    auto attribute = ProjectileManager::getCharacterProjectileAttribute(currentCharacterType, skin,
                                                                        std::vector<PooledRef<UnitObject>>(targets.begin(), targets.end()));
    // The damage is fixed at firing and travels with the arrow, while the critical, slow and fear
    // stats are read again at arrival.
    const double damage = CharacterManager::getBasicAttackDamage(this);
    AudioManager::playEffectSound(this, "fx_archer_attack", 1.0f);
    const PooledRef<ArcherObject> self(this);
    // recycleOnArrive is false because hitTarget decides at each arrival whether this arrow ends
    // or flies on.
    archerAttackEvent(std::move(attribute), damage, scale(), true, false, [self, damage](engine::Vector2 at) {
        if (ArcherObject* archer = self.get()) archer->additionalBlow(at, damage);
    });
}

void ArcherObject::archerAttackEvent(ProjectileManager::Attribute projectileAttribute, double damage, float projectileScale,
                                     bool isMainAttack, bool recycleOnArrive, SuccessAction attackSuccessAction) {
    const engine::Vector2 shoot = shootPosition().xy();
    // A null attribute counts as no target. Otherwise either a single target that still resolves
    // or a non-empty target list is enough.
    const bool hasTarget = projectileAttribute != nullptr &&
                           (projectileAttribute->targetUnit.get() != nullptr || !projectileAttribute->targetUnitList.empty());
    if (!hasTarget) {
        if (!isMainAttack) return;
        const float range = static_cast<float>(statOf(currentStat, S::AttackRange));
        // The miss flies level from the bow: with range 5 and direction 1 from x = 2 it lands at 2
        // + (5 - 0.6) = 6.4.
        const engine::Vector2 point{shoot.x + getDirection() * (range - missShortfall), shoot.y};
        const auto skin = currentCharacterData != nullptr ? currentCharacterData->currentEquippedSkin() : CharacterSkinManager::CharacterSkinType::None;
        auto attribute = ProjectileManager::getCharacterProjectileAttribute(currentCharacterType, skin, point);
        // The miss takes its size from the transform's z scale, not from projectileScale, and
        // recycles on arrival because no hitTarget call follows to end it.
        if (attribute != nullptr) ProjectileManager::spawnProjectile(shoot, std::move(attribute), emptyArriveAction(), transform().localScale().z, true);
        return;
    }
    const PooledRef<ArcherObject> self(this);
    ProjectileManager::spawnProjectile(
        shoot, std::move(projectileAttribute),
        [self](UnitObject* target) {
            if (ArcherObject* archer = self.get()) archer->attackTargetMonster = target != nullptr ? target->myMonsterObject() : nullptr;
        },
        [self, damage, isMainAttack, success = std::move(attackSuccessAction)](engine::Vector2 at, UnitObject* target,
                                                                            ProjectileObject* arrow, bool hasNextTarget) {
            // hitTarget takes damage by value, so a critical on the first monster of a piercing
            // arrow does not carry over to the next one.
            if (ArcherObject* archer = self.get()) archer->hitTarget(at, target, arrow, hasNextTarget, damage, isMainAttack, success);
        },
        projectileScale, recycleOnArrive);
}

bool ArcherObject::rollCritical(double& damage, bool shakeCamera) const {
    const double criticalDamage = statOf(currentStat, S::CriticalDamage) / 100.0;
    // WeakPoint makes the hit critical and raises the critical damage by its value in percent.
    if (const auto buff = BuffManager::getBuffData(this, BuffManager::BuffType::WeakPoint)) {
        // With CriticalDamage 150 and a buff value of 20, a hit of 100 becomes 100 * 1.5 * 1.2 =
        // 180. This branch returns before the camera shake.
        damage = damage * criticalDamage * (1.0 + buff->buffValue / 100.0);
        return true;
    }
    // The roll has steps of 0.01 percent: a chance of 25 makes rolls under 2500 critical, and a
    // chance of 0 never succeeds because the comparison is strict.
    const bool isCritical = engine::Random::range(0, 10000) / 100.0 < statOf(currentStat, S::CriticalChance);
    if (isCritical) damage *= criticalDamage;
    if (shakeCamera && isMine) {
        if (CameraShake* shake = CameraShake::instance()) {
            if (isCritical)
                shake->shakeCamera(1.0f, 0.15f);
            else
                shake->shakeCamera(0.1f, 0.1f);
        }
    }
    return isCritical;
}

void ArcherObject::hitTarget(engine::Vector2 at, UnitObject* target, ProjectileObject* arrow, bool hasNextTarget, double damage,
                             bool isMainAttack, const SuccessAction& attackSuccessAction) {
    using CC = UnitManager::CrowdControlType;
    if (target == nullptr) return;
    // Dealing damage can send the monster or the arrow back to its pool, so both are looked up
    // again through handles before later use.
    const PooledRef<UnitObject> hit(target);
    const PooledRef<ProjectileObject> shot(arrow);
    // Kept because rollCritical overwrites damage; the explosion below starts from the value
    // before the critical and rolls its own.
    const double shotDamage = damage;
    const bool isCritical = rollCritical(damage, true);
    MonsterObject* monster = target->myMonsterObject();
    if (isMainAttack && currentCharacterData != nullptr)
        CharacterSkinManager::normalAttackEvent(*currentCharacterData, this, monster, damage, 0.0, isCritical, false);
    target->decreaseHP(damage, 0.0, this, isCritical, false, 1.0f, false, false);
    tryKnockback(target);
    if (target->isDead()) killedMonster = monster;
    // Life steal counts the arrow's damage after the critical; the explosion and the mark do not
    // add to it here.
    UnitObject::lifeSteal(damage);
    // Runs for a killing hit too, since it needs only the point and not the target.
    if (attackSuccessAction) attackSuccessAction(at);

    // The main arrow flies on to the next monster only when BowMastery1 lets it pierce.
    const double pierce = SkillManager::getSkillValue(this, SkillManager::SkillType::BowMastery1, 1, true);
    // The pierce > 0 test matters because the comparison includes equality: a roll of 0 would
    // otherwise pierce at 0 percent. The last target has no next one, so the arrow always ends
    // there.
    const bool pierces = hasNextTarget && isMainAttack && pierce > 0.0 && engine::Random::range(0, 10000) / 100.0 <= pierce;
    if (!pierces)
        if (ProjectileObject* flying = shot.get()) flying->recycleProjectile(0.0f);

    // The steps below need the struck unit itself, so they stop here if its handle no longer
    // resolves.
    if (hit.get() == nullptr) return;
    const double explosion = SkillManager::getSkillValue(this, SkillManager::SkillType::BowMastery2, 1, true);
    if (explosion > 0.0) {
        const engine::Vector2 ground = GroundManager::getStayingGroundPosition(at, target->currentStayingGround.get());
        ObjectPool::Spawn<engine::GameObject>(groundExplosionEffectPoolName, {ground.x, ground.y, 0.0f});
        // An explosion value of 40 on a shot of 200 gives 80 before the critical. One roll serves
        // all the monsters in the radius.
        double e = explosion / 100.0 * shotDamage;
        const bool explosionCritical = rollCritical(e, false);
        for (MonsterObject* near : MonsterManager::getBestClosestMonsters(ground, explosionRange, MonsterManager::MonsterType::None))
            near->decreaseHP(0.0, e, this, explosionCritical, false, 1.0f, false, false);
    }
    if (monster != nullptr) {
        const PooledRef<ArcherObject> self(this);
        const PooledRef<MonsterObject> marked(monster);
        // The callback carries this hit's critical result, so a broken mark follows it instead of
        // rolling again.
        monster->increaseMark([self, marked, isCritical] {
            ArcherObject* archer = self.get();
            MonsterObject* m = marked.get();
            if (archer != nullptr && m != nullptr) archer->markBrokenDamage(m, isCritical);
        });
    }
    // The explosion or a broken mark may have finished the target, so the handle is tested once
    // more before crowd control is put on it.
    if (hit.get() == nullptr) return;
    if (const double slow = statOf(currentStat, S::SlowValue); slow > 0.0)
        target->setCrowdControl(CC::Slow, kHitCrowdControlSeconds, static_cast<float>(slow));
    if (const double fear = statOf(currentStat, S::Fear); fear > 0.0)
        target->setCrowdControl(CC::Fear, kHitCrowdControlSeconds, static_cast<float>(fear));
    if (isMine) AudioManager::playEffectSound(this, "fx_hit", isMainAttack ? 0.3f : 0.1f);
}

void ArcherObject::markBrokenDamage(MonsterObject* target, bool isCritical) {
    if (isMine) AudioManager::playEffectSound(this, "fx_archer_mark_broken", 1.0f);
    // With PhysicalDamage 200 and a Targeting value of 50 this is 100; after a critical hit with
    // CriticalDamage 150 it becomes 150.
    double damage = statOf(currentStat, S::PhysicalDamage) *
                    CharacterManager::getPassiveSkillValue(currentCharacterData.get(), CharacterManager::PassiveSkillType::Targeting, 1, true) /
                    100.0;
    using Type = DamageTextObject::DamageTextType;
    Type type = Type::MonsterPhysicalDamage;
    if (isCritical) {
        damage *= statOf(currentStat, S::CriticalDamage) / 100.0;
        type = Type::CriticalDamage;
    }
    // Beside the monster on the side it faces (a monster without a facing counts as facing right).
    const engine::Vector2 at = target->topPositionForDamageText() + engine::Vector2{target->getDirection() * 0.6f, 0.2f};
    // The text shows the result of calculatePhysicalDamage, while decreaseHP below receives the
    // raw damage. It is spawned first, before the damage can remove the monster.
    DamageTextObject::spawnDamageText(type, at, UnitManager::calculatePhysicalDamage(target, this, damage, 0.0), 0.75f);
    target->decreaseHP(damage, 0.0, this, false, true, 1.0f, false, false);
}

// mainDamage is the main arrow's damage before its critical. Each extra arrow rolls its own
// critical in hitTarget.
void ArcherObject::additionalBlow(engine::Vector2 at, double mainDamage) {
    const auto buff = BuffManager::getBuffData(this, BuffManager::BuffType::AdditionalBlow);
    if (buff == nullptr) return;
    const auto range = static_cast<float>(statOf(currentStat, S::AttackRange));
    const auto skin = currentCharacterData != nullptr ? currentCharacterData->currentEquippedSkin() : CharacterSkinManager::CharacterSkinType::None;
    for (int i = 0; i < additionalBlowCount; ++i) {
        // The search is repeated from the same point on each pass, so several arrows may go to one
        // monster; a pass that finds no living target fires nothing.
        MonsterObject* target = MonsterManager::getBestClosestMonster(at, range);
        if (target == nullptr || target->isDead()) continue;
        auto attribute = ProjectileManager::getCharacterProjectileAttribute(currentCharacterType, skin, target);
        if (attribute == nullptr) continue;
        attribute->isParabolic = true;
        attribute->parabolicMultiply = engine::Random::range(-0.8f, 0.8f);
        attribute->projectileSpeed = engine::Random::range(2.0f, 8.0f);
        attribute->acceleration = engine::Random::range(5.0f, 16.0f);
        attribute->targetUnit = target;
        // With mainDamage 100, a buff value of 50 and a random factor of 1.1, the arrow carries
        // 55.
        const double damage = mainDamage * engine::Random::range(0.9f, 1.1f) * buff->buffValue / 100.0;
        // isMainAttack is false and the success action empty, so an extra arrow neither pierces
        // nor starts further extra arrows.
        archerAttackEvent(std::move(attribute), damage, scale() * 0.8f, false, true, {});
    }
}
