#include "skills/arrow_tower_skill_object.h"

#include <utility>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/sprite_animation.h"
#include "core/util/util_timer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/buff_slot.h"
#include "skills/skill_arrow.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"
#include "units/projectile_manager.h"
#include "units/projectile_object.h"

namespace {

using State = StateManager::State;

// The tower: its frames on a sprite renderer at its foot, the point its arrows leave from above it.
void buildArrowTower(engine::GameObject& root) {
    auto& tower = root.addComponent<ArrowTowerSkillObject>();
    auto& renderer = root.addComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = -11;  // in front of the ground (-12), behind the units (-10)
    auto& animation = root.addComponent<SpriteAnimation>();
    animation.resetTargets();
    animation.animationPrefix = "Tower";
    animation.animationName = "Idle";
    tower.cachedSpriteAnimation = &animation;
    auto& shoot = root.createChild("ShootPoint");
    shoot.transform().setLocalPosition({0.15f, 1.25f, 0.0f});
    tower.shootPoint = &shoot;
}

const bool registered = engine::Templates::add("Ingame/Skills/@Skill_ArrowTower", buildArrowTower) &&
                        ResourcesManager::registerPooledClass<ArrowTowerSkillObject>();

}  // namespace

void ArrowTowerSkillObject::initSkillObject(CharacterObject* caster, std::shared_ptr<DataManager::SkillData> skillData,
                                            std::int64_t coroutineID) {
    SkillObject::initSkillObject(caster, std::move(skillData), coroutineID);
    m_timer = 0.0f;
    m_totalTimer = 0.0f;
    buffSlot.reset();
    // A new tower starts its loop from the first frame, whatever its last life left playing.
    m_currentState = State::Idle;
    if (SpriteAnimation* animation = cachedSpriteAnimation.get()) animation->playAnimation("Idle", true);
}

MonsterObject* ArrowTowerSkillObject::findTarget() const {
    const CharacterObject* caster = m_caster.get();
    const double attackRange =
        caster != nullptr && caster->currentStat != nullptr ? caster->currentStat->getValue(StatManagerTypes::StatType::AttackRange) : 0.0;
    return MonsterManager::getBestClosestMonster(transform().position().xy(), static_cast<float>(attackRange) * rangeFactor, false,
                                                 allowableFloor);
}

void ArrowTowerSkillObject::setState(StateManager::State state) {
    SpriteAnimation* animation = cachedSpriteAnimation.get();
    if (state == State::Idle) {
        // Already idle, the loop plays on rather than starting again at its first frame.
        const bool isIdlePlaying = m_currentState == State::Idle && animation != nullptr && animation->isPlaying && animation->animationName == "Idle";
        m_currentState = state;
        if (animation != nullptr && !isIdlePlaying) animation->playAnimation("Idle", true);
        return;
    }
    if (state != State::Attack) {
        m_currentState = state;
        return;
    }
    MonsterObject* target = findTarget();
    if (target == nullptr) {
        // The timer stays, so the tower looks again on its next unpaused frame.
        setState(State::Idle);
        return;
    }
    m_currentState = state;
    m_timer = 0.0f;
    setDirection(calculateDirection(transform().position().xy(), target->transform().position().xy()));
    const PooledRef<MonsterObject> aimed(target);
    const PooledRef<ArrowTowerSkillObject> self(this);
    const int frames = animation != nullptr ? animation->getAnimationCount("Attack") : 0;
    if (frames == 0) {
        // Without the Attack frames the shot leaves at once.
        shoot(aimed);
        return;
    }
    SpriteAnimationManager::SpriteAnimationEventData events;
    events.addAction(frames, SpriteAnimationManager::SpriteAnimationEventFrameType::LastFrame, [self, aimed] {
        if (ArrowTowerSkillObject* tower = self.get()) tower->shoot(aimed);
    });
    animation->playAnimation("Attack", attackFrameSeconds, false, std::move(events), [self] {
        // Back to Idle a moment later, whatever began meanwhile, but only on this spawn of the tower.
        Util::waitForSeconds(backToIdleSeconds, [self] {
            if (ArrowTowerSkillObject* tower = self.get()) tower->setState(State::Idle);
        });
    });
}

void ArrowTowerSkillObject::shoot(const PooledRef<MonsterObject>& target) {
    if (target.get() == nullptr) return;
    const engine::GameObject* from = shootPoint.get();
    const engine::Vector2 at = (from != nullptr ? from->transform().position() : transform().position()).xy();
    ProjectileObject* arrow = ProjectileManager::spawnCustomizedProjectile(arrowPoolName, at, 1.0f);
    if (arrow == nullptr) return;
    auto attribute = std::make_shared<ProjectileManager::ProjectileAttributeData>(nullptr, arrowSpeed, target.get(), "");
    // The shot's own caster, skill and cast: a tower reused by a newer cast never credits this arrow to it.
    const PooledRef<ProjectileObject> shot(arrow);
    arrow->initProjectile(attribute, [target, shot, caster = m_caster, skillData = m_skillData, id = m_coroutineID](engine::Vector2) {
        MonsterObject* monster = target.get();
        if (monster != nullptr && !monster->isDead())
            SkillManager::skillAttack(skillData, caster.get(), monster, StatManagerTypes::StatType::PhysicalDamage, id, "", false, 1.0,
                                      UnitManager::CrowdControlType::None, 0.0f, 0.0f);
        SkillArrow::fadeOutAndRecycle(shot, arrowFadeSpeed);
    }, false);
}

void ArrowTowerSkillObject::onFrame() {
    SkillObject::onFrame();
    if (!ObjectPool::IsExistCurrentPool(this) || GameManager::isPause) return;
    const float dt = GameManager::deltaTime();
    m_timer += dt;
    m_totalTimer += dt;
    if (m_timer >= attackInterval) setState(State::Attack);
    if (m_totalTimer >= lifeSeconds) {
        m_totalTimer = 0.0f;
        buffSlot.reset();
        recycleSkillObject();
        return;
    }
    if (BuffSlot* slot = buffSlot.get()) slot->refreshCooltime(lifeSeconds, m_totalTimer);
}
