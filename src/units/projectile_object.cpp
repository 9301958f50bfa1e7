/*
 * Registers the projectile and trail templates and runs a projectile's flight. initProjectile
 * resets the state of the last flight and starts the first leg; shootProjectile starts each leg,
 * and arriveAction ends it by telling the shooter and then moving along the chain, recycling or
 * resting. onFrame runs beside this and handles the timer, a lost target and the acceleration. A
 * move can arrive at once and a callback can recycle or relaunch the projectile, so m_isRecycled
 * is checked after such calls before the code goes on.
 */
#include "units/projectile_object.h"

#include <utility>

#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "units/unit_object.h"

namespace {

// A projectile template: the picture on the root (it turns along the flight) with a fader.
engine::TemplateBuilder projectile(const char* spriteName, engine::Color color) {
    // The builder is run after this function has returned, so it holds copies. The name is copied
    // as a pointer only and has to be a string literal.
    return [spriteName, color](engine::GameObject& root) {
        auto& object = root.addComponent<ProjectileObject>();
        auto& renderer = root.addComponent<engine::SpriteRenderer>();
        renderer.setSprite(engine::Sprites::find(spriteName));
        renderer.color = color;
        renderer.sortingOrder = 20;
        // initProjectile reaches the picture and the fader through these two links and skips
        // whichever is missing.
        object.projectileSpriteRenderer = &renderer;
        object.cachedFadeUI = &root.addComponent<FadeUI>();
    };
}

// A trail carried by a projectile: a glow behind its centre.
engine::TemplateBuilder trail(const char* spriteName, engine::Color color) {
    return [spriteName, color](engine::GameObject& root) {
        auto& renderer = root.addComponent<engine::SpriteRenderer>();
        renderer.setSprite(engine::Sprites::find(spriteName));
        renderer.color = color;
        // One below the projectile's 20, which keeps the glow behind the picture.
        renderer.sortingOrder = 19;
    };
}

// The colours must stay above registered: statics in one file initialise in the order they are
// written, and the chain below reads them.
const engine::Color kArrow = engine::Color::bytes(235, 214, 160);
const engine::Color kBolt = engine::Color::bytes(150, 200, 255);
const engine::Color kFire = engine::Color::bytes(255, 140, 60);

// Each && needs the call before it to succeed, so a failed template also stops the class
// registration at the end. Names that share a look, such as the basic arrow and the tower's, still
// get templates of their own.
const bool registered =
    engine::Templates::add("Ingame/@Projectile", projectile("Projectile_Arrow", kArrow)) &&
    engine::Templates::add("Ingame/@Projectile_ArrowTower", projectile("Projectile_Arrow", kArrow)) &&
    engine::Templates::add("Ingame/@Projectile_BrokenRobot", projectile("Projectile_Bomb", engine::Color::bytes(170, 170, 180))) &&
    engine::Templates::add("Ingame/@Projectile_ArrowImpact", projectile("Projectile_BigArrow", kArrow)) &&
    engine::Templates::add("Ingame/Skills/@Skill_EnergyBolt", projectile("Projectile_WizardBolt", kBolt)) &&
    engine::Templates::add("Ingame/Skills/@Skill_Meteor", projectile("Projectile_Meteor", kFire)) &&
    engine::Templates::add("Ingame/Skills/@Skill_ChargingFireBolt", projectile("Projectile_WizardBolt", kFire)) &&
    engine::Templates::add("Ingame/Skills/@Skill_SmallEnergyBolt", projectile("Projectile_SmallBolt", kBolt)) &&
    engine::Templates::add("Ingame/BossSkills/@BossSkill_MushroomMeteor", projectile("Projectile_Meteor", engine::Color::bytes(220, 120, 90))) &&
    engine::Templates::add("Ingame/BossSkills/@BossSkill_PoisonMushroomMeteor", projectile("Projectile_Meteor", engine::Color::bytes(150, 220, 90))) &&
    engine::Templates::add("Ingame/Effects/@ProjectileEffect_ZeusArcher", trail("ProjectileEffect_Glow", engine::Color{0.6f, 0.85f, 1.0f, 0.7f})) &&
    engine::Templates::add("Ingame/Effects/@ProjectileEffect_BlackSmithWizard", trail("ProjectileEffect_Glow", engine::Color{1.0f, 0.55f, 0.2f, 0.7f})) &&
    engine::Templates::add("Ingame/Effects/@ProjectileEffect_SnowKnightWizard", trail("ProjectileEffect_Glow", engine::Color{0.85f, 0.95f, 1.0f, 0.7f})) &&
    engine::Templates::add("Ingame/Effects/@ProjectileEffect_ZeusWizard", trail("ProjectileEffect_Glow", engine::Color{1.0f, 0.95f, 0.4f, 0.7f})) &&
    ResourcesManager::registerPooledClass<ProjectileObject>();

}  // namespace

void ProjectileObject::initProjectile(Attribute attribute, StartAction startAction, DetailedArriveAction arriveAction2,
                                      SimpleArriveAction arriveAction1, bool recycleOnArrive) {
    // Taking a frame's time from the largest float rounds back to the same value, so the timer
    // cannot run out until recycleProjectile sets it.
    m_recycleTimer = std::numeric_limits<float>::max();
    // Cleared before the first leg. Left true from the last flight, it would make
    // recycleProjectile return early and the projectile could not go back.
    m_isRecycled = false;
    m_isMoveEmpty = false;
    m_startAction = std::move(startAction);
    m_arriveAction2 = std::move(arriveAction2);
    m_arriveAction1 = std::move(arriveAction1);
    m_recycleOnArrive = recycleOnArrive;
    m_acceleration = 0.0f;
    m_targetUnitIndex = 0;
    if (FadeUI* fader = cachedFadeUI.get()) fader->setAlpha(1.0f);

    // A launch without attributes flies nowhere: it is a point shot at the origin.
    m_currentAttribute = attribute != nullptr ? std::move(attribute) : std::make_shared<ProjectileManager::ProjectileAttributeData>();
    // Remembered at launch, because m_isChainProjectile turns false once the index passes the last
    // target and arriveAction must still know that this was a chain. It needs the new attribute
    // and the index 0 set above.
    m_isStartWithChainProjectile = m_isChainProjectile();
    const ProjectileManager::ProjectileAttributeData& a = *m_currentAttribute;
    if (engine::SpriteRenderer* renderer = projectileSpriteRenderer.get(); renderer != nullptr && a.projectileImage != nullptr)
        renderer->setSprite(a.projectileImage);

    setParabolic(a.isParabolic, a.parabolicMultiply);
    setRotatable(a.isRotatable);
    setLookAtTarget(!a.isRotatable);
    setOffset({0.0f, 0.0f});
    m_targetUnit.reset();
    m_hasTargetUnit = false;

    // A unit comes before a chain, a chain before the point. If no chain member is alive,
    // shootNextTarget recycles at once and the check below ends the launch before a trail is
    // spawned.
    if (UnitObject* target = a.targetUnit.get())
        shootProjectile(target);
    else if (m_isStartWithChainProjectile)
        shootNextTarget();
    else
        shootProjectile(nullptr);

    // An arrival inside the first step may have recycled the projectile already.
    if (m_isRecycled) return;
    // Removes trails left on the projectile, including one from a relaunch inside the first step,
    // so that it does not carry two.
    clearEffects();
    if (!m_currentAttribute->baseEffectName.empty()) spawnEffect(m_currentAttribute->baseEffectName);
}

void ProjectileObject::shootProjectile(UnitObject* target) {
    stopMove();
    // The last leg may have lost its target; without this reset onFrame would not follow the new
    // one.
    m_isMoveEmpty = false;
    m_targetUnit = target;
    // Kept beside the handle, since a null handle alone cannot tell a unit that is gone from a
    // point shot.
    m_hasTargetUnit = target != nullptr;
    // Runs for every leg and before it moves: a chain that visits three units calls it three
    // times, a point shot once with null.
    if (m_startAction) m_startAction(target);
    const ProjectileManager::ProjectileAttributeData& a = *m_currentAttribute;
    if (target == nullptr) {
        m_lastTargetPosition = a.targetPosition;
        moveTo(m_lastTargetPosition, a.projectileSpeed, [this] { arriveAction(); });
        return;
    }
    // The distance from the unit's position to the point where shots hit it. With the unit at (2,
    // 1) and its centre at (2, 1.5) the offset is (0, 0.5) and the first aim is (2, 1.5).
    const engine::Vector2 offset = (target->centerPositionForProjectileAttack() - target->transform().position()).xy();
    setOffset(offset);
    m_lastTargetPosition = target->transform().position().xy() + offset;
    moveTo(target->transform(), a.projectileSpeed, [this] { arriveAction(); });
}

bool ProjectileObject::m_isChainProjectile() const {
    return m_currentAttribute != nullptr && !m_currentAttribute->targetUnitList.empty() &&
           m_targetUnitIndex < static_cast<int>(m_currentAttribute->targetUnitList.size());
}

// The search begins at m_targetUnitIndex itself. With index 1 and a dead unit in slot 1 of three
// it gives 2 if the last unit lives, else 3, the list's size.
int ProjectileObject::nextLivingTargetIndex() const {
    if (m_currentAttribute == nullptr) return m_targetUnitIndex;
    const auto& list = m_currentAttribute->targetUnitList;
    int index = m_targetUnitIndex;
    for (; index < static_cast<int>(list.size()); ++index) {
        const UnitObject* unit = list[static_cast<std::size_t>(index)].get();
        if (unit != nullptr && !unit->isDead()) break;
    }
    return index;
}

// Only looks ahead and leaves the index alone, so arriveAction can ask before the next leg is
// chosen.
bool ProjectileObject::hasNextLivingTarget() const {
    return m_currentAttribute != nullptr && nextLivingTargetIndex() < static_cast<int>(m_currentAttribute->targetUnitList.size());
}

void ProjectileObject::shootNextTarget() {
    // Members that died or went back to their pool are passed over.
    m_targetUnitIndex = nextLivingTargetIndex();
    if (m_isChainProjectile())
        shootProjectile(m_currentAttribute->targetUnitList[static_cast<std::size_t>(m_targetUnitIndex)].get());
    else
        recycleProjectile(0.0f);
}

// A positive duration only sets the timer, which onFrame counts down for flights launched with
// recycleOnArrive false.
void ProjectileObject::recycleProjectile(float duration) {
    m_recycleTimer = duration;
    if (duration > 0.0f || m_isRecycled) return;
    // Set before the pool is called, so a second call during or after the recycling returns above
    // and the projectile is handed back once.
    m_isRecycled = true;
    m_isMoveEmpty = true;
    stopMove();
    ObjectPool::Recycle(this);
    clearEffects();
    if (ProjectileManager* manager = ProjectileManager::instance()) manager->forgetProjectile(this);
}

void ProjectileObject::spawnEffect(const std::string& poolName) {
    // The list is how clearEffects finds the trail again; an effect left out of it would stay on
    // the projectile into its next flight. A spawn that gives null adds nothing.
    if (auto* effect = ObjectPool::Spawn<engine::GameObject>(poolName, {0.0f, 0.0f, 0.0f}, &gameObject()))
        effectObjectList.emplace_back(effect);
}

void ProjectileObject::clearEffects() {
    for (const PooledRef<engine::GameObject>& effect : effectObjectList)
        if (engine::GameObject* object = effect.get()) ObjectPool::Recycle(object);
    effectObjectList.clear();
}

void ProjectileObject::arriveAction() {
    // Counted before the callbacks, so hasNextLivingTarget starts at the target after the one just
    // reached.
    ++m_targetUnitIndex;
    // Read once, so both callbacks get the same point even if the first one moves the projectile.
    const engine::Vector2 at = transform().position().xy();
    if (m_arriveAction1) {
        SimpleArriveAction action = m_arriveAction1;  // the callback may launch this projectile again
        action(at);
    }
    if (m_arriveAction2) {
        // Copied for the same reason: a relaunch assigns the member, which must not happen to a
        // function while it runs.
        DetailedArriveAction action = m_arriveAction2;
        // The unit is null for a point shot or once it went back to its pool, but a unit that died
        // and is still in use is passed as it is.
        action(at, m_targetUnit.get(), this, hasNextLivingTarget());
    }
    // A shooter that ended the flight in its callback keeps it ended.
    if (m_isRecycled) return;
    // With targets A, B, C and B dead, the first arrival sets the index to 1, shootNextTarget
    // moves it to 2 and flies to C, and the arrival there makes it 3, which ends the chain.
    if (m_isStartWithChainProjectile) {
        if (m_isChainProjectile())
            shootNextTarget();
        else
            recycleProjectile(0.0f);
    }
    // A chain goes on to its next leg only when launched with recycleOnArrive false. A point or
    // unit shot launched that way rests where it landed until its timer or a caller recycles it.
    if (m_recycleOnArrive) recycleProjectile(0.0f);
}

void ProjectileObject::onFrame() {
    if (GameManager::isPause) return;
    const float dt = GameManager::deltaTime();
    if (!m_recycleOnArrive) {
        m_recycleTimer -= dt;
        if (m_recycleTimer <= 0.0f) {
            recycleProjectile(0.0f);
            return;
        }
    }
    // Only a leg in flight chases its target: a projectile resting where it arrived never lands again.
    if (m_hasTargetUnit && isMoving && !m_isMoveEmpty) {
        const UnitObject* target = m_targetUnit.get();
        if (target != nullptr && !target->isDead()) {
            // Refreshed every frame while the unit lives, so the point is at most one frame old
            // when the unit is lost.
            m_lastTargetPosition = target->transform().position().xy() + m_offset;
        } else {
            // The unit died or went back to its pool: land where it was last seen.
            m_isMoveEmpty = true;
            // m_lastTargetPosition already contains the offset, so the flight to that point starts
            // with none.
            setOffset({0.0f, 0.0f});
            // Uses the speed of the moment instead of the attribute's, so an accelerated
            // projectile does not slow down when it loses its target.
            moveTo(m_lastTargetPosition, m_speed, [this] { arriveAction(); });
            if (m_isRecycled) return;
        }
    }
    if (m_currentAttribute != nullptr && m_currentAttribute->acceleration > 0.0f) {
        m_acceleration += dt * m_currentAttribute->acceleration;
        // Base speed plus everything gained: with speed 6 and acceleration 4 the projectile flies
        // at 8 after half a second. The gain is reset only by initProjectile, so it carries over
        // from one chain leg to the next.
        setSpeed(m_currentAttribute->projectileSpeed + m_acceleration);
    }
    if (m_recycleTimer <= 0.0f && !isMoving) recycleProjectile(0.0f);
}
