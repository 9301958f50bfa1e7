// The archer's nine active skills, each an effect routine on the shared frame.
#include "skills/skill_manager.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "data/save_records.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/arrow_tower_skill_object.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "skills/piercing_skill_object.h"
#include "skills/skill_arrow.h"
#include "skills/skill_routine_frame.h"
#include "units/character_object.h"
#include "units/projectile_manager.h"
#include "units/projectile_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using SkillType = SkillManager::SkillType;
using Frame = SkillRoutineFrame;
using CC = Frame::CC;
using MonsterType = MonsterManager::MonsterType;
using Attribute = ProjectileManager::Attribute;
using Stat = StatManagerTypes::StatType;

// The current field's bottom ground, or null without a field or one.
GroundObject* bottomGround() {
    const FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    return field != nullptr ? field->bottomGroundObject.get() : nullptr;
}

// A landing point raised to the bottom ground's top, then put on the surface of the ground it
// stands on or falls onto.
engine::Vector2 groundSnapped(engine::Vector2 point) {
    if (GroundObject* bottom = bottomGround()) point.y = std::max(point.y, bottom->topPosition().y);
    if (GroundObject* ground = GroundManager::getStayingGround(point)) point.y = GroundManager::getStayingGroundPosition(point, ground).y;
    return point;
}

// The caster's arrow for its job and worn skin at a point or a unit (a plain one for another job).
template <class Target>
Attribute casterArrow(const Frame& cast, Target target) {
    const CharacterObject* caster = cast.caster();
    const auto skin = cast.casterData != nullptr ? cast.casterData->currentEquippedSkin() : CharacterSkinManagerTypes::CharacterSkinType::None;
    const auto job = caster != nullptr ? caster->currentCharacterType : CharacterManagerTypes::CharacterType::Archer;
    if (Attribute attribute = ProjectileManager::getCharacterProjectileAttribute(job, skin, target)) return attribute;
    return ProjectileManager::getCharacterProjectileAttribute(CharacterManagerTypes::CharacterType::Archer, skin, target);
}

// An arrow from the pool at from, launched with its arrival and a trail; registered with the cast
// when asked. The arrival gets the arrow as a handle of that flight.
template <class Arrival>
void shootArrow(const Frame& cast, const char* pool, engine::Vector2 from, float scale, Attribute attribute, const char* trail,
                bool registered, Arrival arrival) {
    ProjectileObject* arrow = ProjectileManager::spawnCustomizedProjectile(pool, from, scale);
    if (arrow == nullptr || attribute == nullptr) return;
    const PooledRef<ProjectileObject> shot(arrow);
    arrow->initProjectile(std::move(attribute), [shot, arrival](engine::Vector2 at) { arrival(at, shot); }, false);
    if (shot.get() == nullptr) return;
    if (trail != nullptr) arrow->spawnEffect(trail);
    if (registered) SkillManager::addSkillObject(cast.casterData, cast.coroutineID, &arrow->gameObject());
}

// Some object registered with the cast is still out of its pool.
bool isAnyRegisteredInUse(const Frame& cast) {
    const auto character = SkillManager::totalSkillCoroutines.find(cast.casterData);
    if (character == SkillManager::totalSkillCoroutines.end()) return false;
    const auto found = character->second.find(cast.coroutineID);
    if (found == character->second.end() || found->second == nullptr) return false;
    for (const PooledRef<engine::GameObject>& object : found->second->totalSkillObjectList)
        if (engine::GameObject* spawned = object.get(); spawned != nullptr && ObjectPool::IsExistCurrentPool(spawned)) return true;
    return false;
}

void shakeCamera(float amount, float duration) {
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera(amount, duration);
}

// The buff skills: the buff with the skill's icon; AdditionalBlow's cast lasts as long as its buff.
engine::Routine buffSkill(Frame cast, SkillType skill, BuffManager::BuffType buff, bool lastsWithBuff) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    CharacterObject* caster = cast.caster();
    if (caster->isMine) AudioManager::playEffectSound("fx_use_buff_skill", 1.0f);
    BuffManager::startBuff(caster, buff, SkillManager::getSkillBuffDuration(skill), SkillManager::getSkillValue(caster, skill, 1, true),
                           SkillManager::getSkillIconSprite(skill));
    while (lastsWithBuff && BuffManager::isExistBuff(cast.caster(), buff))
        if (!co_await cast.nextStep()) co_return;
    cast.clear();
}

// One arrow straight ahead that hurts every monster it passes once; the cast lasts as long as the arrow.
engine::Routine piercing(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    cast.playSound("fx_archer_piercing");
    CharacterObject* caster = cast.caster();
    auto* arrow = ObjectPool::Spawn<PiercingSkillObject>(PiercingSkillObject::poolName, caster->shootPosition());
    PooledRef<engine::GameObject> object;
    if (arrow != nullptr) {
        arrow->initPiercing(caster, cast.skillData, cast.coroutineID, caster->getDirectionEnum());
        object = &arrow->gameObject();
        SkillManager::addSkillObject(cast.casterData, cast.coroutineID, &arrow->gameObject());
    }
    while (object.get() != nullptr && ObjectPool::IsExistCurrentPool(object.get()))
        if (!co_await cast.nextStep()) co_return;
    cast.clear();
}

// Sixty arrows (one every 0.015 s, several in a long frame) falling at random around where the
// archer stood; the cast ends once the last registered arrow is back in its pool.
engine::Routine arrowRain(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    constexpr float interval = 0.015f;
    int count = 0;
    float timer = 0.0f;
    cast.playSound("fx_archer_arrow_rain");
    const float facing = cast.caster()->getDirection();
    const engine::Vector2 origin = cast.casterPosition();
    // The limit is tested once a step, before that step's arrows, so a long frame may pass 60.
    while (count <= 59 && bottomGround() != nullptr) {
        if (!Frame::isPaused()) {
            timer += Frame::deltaTime();
            while (timer >= interval) {
                timer -= interval;
                ++count;
                const float scale = cast.casterScale();
                const engine::Vector2 aim = groundSnapped(
                    origin + engine::Vector2{engine::Random::range(-6.5f, 6.5f) * scale, engine::Random::range(-5.2f, 5.2f) * scale});
                Attribute attribute = casterArrow(cast, aim);
                if (attribute != nullptr) attribute->projectileSpeed = 28.0f;
                shootArrow(cast, ProjectileManager::projectilePoolName, aim + engine::Vector2{-5.0f * facing, 7.0f}, scale, std::move(attribute),
                           "@ProjectileEffect_ArrowRain", true, [cast, scale](engine::Vector2 at, const PooledRef<ProjectileObject>& shot) {
                               for (MonsterObject* target : MonsterManager::getBestClosestMonsters(at, scale * 2.5f, MonsterType::None))
                                   cast.hit(target);
                               SkillArrow::fadeOutAndRecycle(shot, 1.5f);
                           });
            }
        }
        if (!co_await cast.nextStep()) co_return;
    }
    while (cast.isRegistered() && isAnyRegisteredInUse(cast))
        if (!co_await cast.nextStep()) co_return;
    cast.clear();
}

// Eighteen accelerating arrows, one every 0.07 s, all at the monster in front with the most HP;
// once it is dead they fly to where it was last seen and still hit it. Refused without a monster
// in front (a dying one counts).
engine::Routine carpetBombing(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    constexpr int arrows = 18;
    int count = 0;
    Frame::TickTimer ticks{0.07f};
    cast.playSound("fx_broken_robot_missile");
    CharacterObject* caster = cast.caster();
    const double range = caster->currentStat != nullptr ? caster->currentStat->getValue(Stat::AttackRange) : 0.0;
    std::vector<MonsterObject*> candidates = MonsterManager::getBestClosestMonstersOnFrontWithRect(
        *caster, cast.casterPosition(), static_cast<float>(range), caster->height());
    if (candidates.empty()) {
        cast.refuse();
        co_return;
    }
    cast.succeed();
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const MonsterObject* a, const MonsterObject* b) { return a->currentHP > b->currentHP; });
    const PooledRef<MonsterObject> target(candidates.front());
    // Shared with the arrivals, which may come after the routine has ended.
    const auto lastPoint = std::make_shared<engine::Vector2>(candidates.front()->centerPositionForProjectileAttack().xy());
    while (count < arrows) {
        if (!Frame::isPaused() && ticks.tick(Frame::deltaTime())) {
            ++count;
            MonsterObject* aimed = target.get();
            Attribute attribute = casterArrow(cast, static_cast<UnitObject*>(aimed));
            if (attribute != nullptr) {
                attribute->projectileSpeed = 0.1f;
                attribute->acceleration = 39.0f;
                attribute->isParabolic = false;
                if (aimed == nullptr || aimed->isDead()) {
                    attribute->targetPosition = *lastPoint;
                    attribute->targetUnit.reset();
                } else {
                    *lastPoint = aimed->centerPositionForProjectileAttack().xy();
                }
            }
            const engine::Vector2 from = cast.caster()->shootPosition().xy() +
                                         engine::Vector2{engine::Random::range(-0.5f, 0.5f), engine::Random::range(-0.7f, 0.7f)};
            shootArrow(cast, ProjectileManager::projectilePoolName, from, 1.0f, std::move(attribute), "@ProjectileEffect_CarpetBombing", true,
                       [cast, target, lastPoint](engine::Vector2 at, const PooledRef<ProjectileObject>& shot) {
                           AudioManager::playEffectSound(cast.caster(), "fx_hit", 0.5f);
                           *lastPoint = at;
                           cast.hit(target.get(), {.chainDamageText = true});
                           SkillArrow::fadeOutAndRecycle(shot, 4.5f);
                       });
        }
        if (!co_await cast.nextStep()) co_return;
    }
    while (cast.isRegistered() && isAnyRegisteredInUse(cast))
        if (!co_await cast.nextStep()) co_return;
    cast.clear();
}

// Frightens every monster of the field for 15 s, without damage.
engine::Routine fear(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    cast.playSound("fx_archer_fear");
    CharacterObject* caster = cast.caster();
    const std::vector<MonsterObject*> targets = MonsterManager::getBestClosestMonsters(cast.casterPosition(), 100.0f, MonsterType::None);
    ObjectPool::Spawn<engine::GameObject>("@Effect_Fear", {}, &caster->gameObject());
    for (MonsterObject* target : targets) {
        const auto strength = static_cast<float>(SkillManager::getSkillValue(caster, SkillType::Fear, 1, true));
        cast.hit(target, {.ccType = CC::Fear, .ccDuration = 15.0f, .ccValue = strength, .damageType = Stat::None});
    }
    cast.clear();
}

// An arrow tower on the ground under the archer once one attack's time has passed; the cast lasts
// as long as the tower.
engine::Routine bowTurret(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    const CharacterObject* caster = cast.caster();
    const double attackSeconds = caster->currentStat != nullptr ? caster->currentStat->getValue(Stat::CurrentAttackSpeed) : 0.0;
    const auto delay = static_cast<float>(0.85 * attackSeconds);
    float timer = 0.0f;
    for (;;) {
        if (!Frame::isPaused()) timer += Frame::deltaTime();
        if (timer >= delay) break;
        if (!co_await cast.nextStep()) co_return;
    }
    CharacterObject* builder = cast.caster();
    const PooledRef<BuffSlot> slot = cast.spawnBuffSlot(ArrowTowerSkillObject::lifeSeconds);
    const engine::Vector2 at = GroundManager::getStayingGroundPosition(cast.casterPosition(), builder->currentStayingGround.get());
    cast.playSound("fx_archer_install_arrow_tower");
    PooledRef<engine::GameObject> object;
    if (auto* tower = ObjectPool::Spawn<ArrowTowerSkillObject>(ArrowTowerSkillObject::poolName, {at.x, at.y, 0.0f})) {
        tower->initSkillObject(builder, cast.skillData, cast.coroutineID);
        tower->buffSlot = slot;
        object = &tower->gameObject();
        SkillManager::addSkillObject(cast.casterData, cast.coroutineID, &tower->gameObject());
    }
    while (object.get() != nullptr && ObjectPool::IsExistCurrentPool(object.get()))
        if (!co_await cast.nextStep()) co_return;
    cast.clear();
}

// One heavy arrow that comes down just in front of the archer and blasts a wide area; the cast
// ends when it strikes.
engine::Routine arrowImpact(Frame cast) {
    const float facing = cast.caster() != nullptr ? cast.caster()->getDirection() : 1.0f;
    const engine::Vector2 origin = cast.casterPosition();
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    cast.playSound("fx_archer_arrow_impact");
    const float s = cast.casterScale();
    const engine::Vector2 aim = groundSnapped(origin + engine::Vector2{facing * 1.5f * s, 1.0f});
    const engine::Vector2 from = aim + engine::Vector2{-11.0f * facing, 14.0f};
    auto attribute = std::make_shared<ProjectileManager::ProjectileAttributeData>(nullptr, 21.0f, aim, "");
    // Not registered: the arrow hits only while its caster is still the spawn that cast.
    shootArrow(cast, "@Projectile_ArrowImpact", from, s + 0.5f, std::move(attribute), nullptr, false,
               [cast, s, aim](engine::Vector2 at, const PooledRef<ProjectileObject>& shot) {
                   // No hit once the caster's unit went back to its pool (the frame's hits need that spawn).
                   for (MonsterObject* target : MonsterManager::getBestClosestMonsters(at, s * 8.5f, MonsterType::None)) cast.hit(target);
                   shakeCamera(1.6f, 0.35f);
                   ObjectPool::Spawn<engine::GameObject>("@Effect_ArrowImpactExplosion", {aim.x, aim.y, 0.0f}, {},
                                                         engine::Vector3::one() * s);
                   SkillArrow::fadeOutAndRecycle(shot, 1.5f);
                   cast.clear();
               });
}

Frame frame(CharacterObject* targetCharacter, SkillManager::SkillDataRef skillData, std::int64_t coroutineID,
            SkillManager::CastSuccessAction castSuccessAction) {
    return Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction));
}

}  // namespace

SkillManager::SkillRoutine SkillManager::WeakPoint(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                   CastSuccessAction castSuccessAction) {
    return buffSkill(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)), SkillType::WeakPoint,
                     BuffManager::BuffType::WeakPoint, false);
}

SkillManager::SkillRoutine SkillManager::SpeedyAttack(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                      CastSuccessAction castSuccessAction) {
    return buffSkill(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)), SkillType::SpeedyAttack,
                     BuffManager::BuffType::SpeedyAttack, false);
}

SkillManager::SkillRoutine SkillManager::AdditionalBlow(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                        CastSuccessAction castSuccessAction) {
    return buffSkill(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)), SkillType::AdditionalBlow,
                     BuffManager::BuffType::AdditionalBlow, true);
}

SkillManager::SkillRoutine SkillManager::Piercing(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                  CastSuccessAction castSuccessAction) {
    return piercing(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::ArrowRain(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                   CastSuccessAction castSuccessAction) {
    return arrowRain(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::CarpetBombing(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                       CastSuccessAction castSuccessAction) {
    return carpetBombing(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::Fear(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                              CastSuccessAction castSuccessAction) {
    return fear(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::BowTurret(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                   CastSuccessAction castSuccessAction) {
    return bowTurret(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::ArrowImpact(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                     CastSuccessAction castSuccessAction) {
    return arrowImpact(frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}
