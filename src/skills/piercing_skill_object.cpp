/*
 * Flies a piercing arrow straight on, damages the monsters it passes and returns it to its pool.
 * initPiercing must run for each flight, since a pooled arrow still carries the distance, hit list
 * and fade of its last one. After that onFrame does everything: it moves the arrow, strikes new
 * targets and, past the fade distance, starts a fade whose end leads to the recycling. The picture
 * is faded by FadeUI, and the particle copies its alpha each frame.
 */
#include "skills/piercing_skill_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/util/util_format.h"
#include "core/util/util_timer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"

namespace {

// The arrow's picture (pointing right) with its glowing particle; the fade works on the picture.
void buildPiercing(engine::GameObject& root) {
    auto& piercing = root.addComponent<PiercingSkillObject>();
    auto& renderer = root.addComponent<engine::SpriteRenderer>();
    renderer.setSprite(engine::Sprites::find("Projectile_BigArrow"));
    renderer.color = engine::Color::bytes(255, 236, 170);
    renderer.sortingOrder = 21;
    auto& fade = root.addComponent<FadeUI>();
    fade.targetSpriteRenderer = &renderer;
    piercing.cachedFadeUI = &fade;
    auto& effect = root.createChild("ArrowEffect").addComponent<engine::ParticleSystem>();
    effect.loop = true;
    effect.duration = 0.4f;
    effect.shapeScale = {0.6f, 0.25f, 1.0f};
    piercing.arrowEffect = &effect;
}

// Evaluated during static initialisation, which makes the template and its pool class available
// before the first cast.
const bool registered = engine::Templates::add("Ingame/Skills/@Skill_Piercing", buildPiercing) &&
                        ResourcesManager::registerPooledClass<PiercingSkillObject>();

}  // namespace

void PiercingSkillObject::initPiercing(CharacterObject* caster, std::shared_ptr<DataManager::SkillData> skillData, std::int64_t coroutineID,
                                       MovingObject::Direction direction) {
    setEffectAlpha(1.0f);
    m_movedXPos = 0.0f;
    m_isDisappearing = false;
    // A leftover entry would spare a monster that this flight has not struck yet.
    m_attackedEnemyList.clear();
    SkillObject::initSkillObject(caster, std::move(skillData), coroutineID);
    if (FadeUI* fade = cachedFadeUI.get()) {
        // Stopped before the alpha is set, or a fade from the last flight could go on and dim the
        // new arrow.
        fade->stopFadeRoutine();
        fade->setAlpha(1.0f);
    }
    // Whatever is not Left flies right, so the rest of the code has two cases only.
    m_targetDirection = direction == MovingObject::Direction::Left ? MovingObject::Direction::Left : MovingObject::Direction::Right;
}

void PiercingSkillObject::setEffectAlpha(float alpha) {
    // The colour takes channels from 0 to 255, so an alpha of 0.5 is passed as 127.5.
    if (engine::ParticleSystem* effect = arrowEffect.get()) effect->startColor = Util::getCalculatedColor(255.0f, 255.0f, 255.0f, alpha * 255.0f);
}

bool PiercingSkillObject::isAttacked(const UnitObject* unit) const {
    return std::any_of(m_attackedEnemyList.begin(), m_attackedEnemyList.end(), [unit](const PooledRef<UnitObject>& hit) { return hit == unit; });
}

void PiercingSkillObject::onFrame() {
    if (GameManager::isPause) return;
    const float direction = m_targetDirection == MovingObject::Direction::Left ? -1.0f : 1.0f;
    // Its caster's size, mirrored toward the flight (the caster's own scale is mirrored by its facing).
    if (const CharacterObject* caster = m_caster.get()) {
        // The absolute width drops the caster's own mirroring: a caster scaled -1.2 gives 1.2 for
        // a flight to the right and -1.2 to the left. If the caster is gone, the arrow keeps its
        // last scale.
        const engine::Vector3 size = caster->transform().localScale();
        transform().setLocalScale({std::fabs(size.x) * direction, size.y, size.z});
    }
    const float dx = direction * speed * GameManager::deltaTime();
    engine::Vector3 at = transform().position();
    at.x += dx;
    transform().setPosition(at);
    // Adds up the distance without its sign, so that flights to the left reach the fade distance
    // too.
    m_movedXPos += std::fabs(dx);
    for (MonsterObject* monster : MonsterManager::getBestClosestMonsters(at.xy(), hitRange, MonsterManager::MonsterType::None)) {
        if (isAttacked(monster)) continue;
        // Noted before the attack, so the monster already counts as struck whatever the attack
        // sets off.
        m_attackedEnemyList.emplace_back(monster);
        SkillManager::skillAttack(m_skillData, m_caster.get(), monster, StatManagerTypes::StatType::PhysicalDamage, m_coroutineID, "", false,
                                  1.0, UnitManager::CrowdControlType::None, 0.0f, 0.0f);
    }
    FadeUI* fade = cachedFadeUI.get();
    // The flag starts the fade once only. At 12 units per second the 10 units take about 0.83
    // seconds; the fade at 2.5 alpha per second takes 0.4 more and the delay 0.3, and the arrow
    // goes on flying and hitting through both.
    if (!m_isDisappearing && m_movedXPos >= fadeDistance) {
        m_isDisappearing = true;
        // The callbacks run later, when the arrow may already be back in its pool; through this
        // reference they then find nothing and leave it alone.
        const PooledRef<PiercingSkillObject> self(this);
        if (fade != nullptr)
            fade->fadeOut([self] {
                Util::waitForSeconds(recycleDelay, [self] {
                    if (PiercingSkillObject* arrow = self.get()) arrow->recycleSkillObject();
                });
            }, fadeSpeed);
        else
            recycleSkillObject();
    }
    // The arrow may have been recycled earlier in this same step, so the particle is touched only
    // while the arrow is still in play.
    if (fade != nullptr && ObjectPool::IsExistCurrentPool(this)) setEffectAlpha(fade->currentAlpha());
}
