/*
 * Builds the monster HP gauge template and runs a gauge from binding to return. initGaugeBar
 * resets the state left by an earlier use and fades the bar in; onLateFrame then follows the
 * monster, updates both fills and runs the two timers that lead to closeGauge. When the fade-out
 * ends, the monster is asked to release the bar, or the bar recycles itself if the monster is
 * gone. m_isOpen keeps the fades from being started twice.
 */
#include "units/hp_gauge_object.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "monsters/monster_object.h"

namespace {

constexpr engine::Vector2 kBarSize{96.0f, 11.0f};

engine::ui::Image& addBar(engine::GameObject& parent, const char* name, engine::Color color, float inset) {
    auto& node = parent.createChild(name);
    auto& rect = engine::ui::rectOf(node);
    rect.stretchToParent();
    // An inset of 2 on all sides leaves 92 x 7 of the 96 x 11 gauge, so the background shows as a
    // frame.
    rect.setOffsetMin({inset, inset});
    rect.setOffsetMax({-inset, -inset});
    auto& image = node.addComponent<engine::ui::Image>();
    image.color = color;
    image.raycastTarget = false;
    image.type = engine::ui::Image::Type::Filled;
    image.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    return image;
}

// A dark frame, the pale lagging bar and the red bar over it.
void buildHPGauge(engine::GameObject& root) {
    auto& rect = engine::ui::rectOf(root);
    rect.setSizeDelta(kBarSize);
    auto& group = root.addComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    auto& gauge = root.addComponent<HPGaugeObject>();
    gauge.targetCanvasGroup = &group;
    auto& frame = root.createChild("Background");
    engine::ui::rectOf(frame).stretchToParent();
    auto& background = frame.addComponent<engine::ui::Image>();
    background.color = engine::Color::bytes(24, 20, 24, 220);
    background.raycastTarget = false;
    gauge.hpLerpBarImage = &addBar(root, "HPLerpBar", engine::Color::bytes(255, 226, 160), 2.0f);
    gauge.hpBarImage = &addBar(root, "HPBar", engine::Color::bytes(226, 48, 48), 2.0f);
}

const bool registered = engine::Templates::add("UI/@HPGauge", buildHPGauge) && ResourcesManager::registerPooledClass<HPGaugeObject>();

}  // namespace

void HPGaugeObject::initGaugeBar(MonsterObject* targetUnit) {
    m_timerForLifeTime = 0.0f;
    m_timerForAfterDead = 0.0f;
    m_isOpen = false;
    targetUnitObject = targetUnit;
    // Without lerp both bars jump to the new value; otherwise the pale bar would glide from the
    // previous monster's HP.
    if (targetUnit != nullptr) setGauge(targetUnit->currentHP, targetUnit->maxHP, false);
    m_isOpen = true;
    fadeIn(nullptr, kFadeSpeed);
}

void HPGaugeObject::setGauge(double currentValue, double maxValue, bool lerpOn) {
    // A monster without a maximum (not initialised yet) shows an empty bar, never 0 / 0.
    const double ratio = maxValue > 0.0 ? currentValue / maxValue : 0.0;
    // The finite check comes first because clamp would let a NaN through to the images.
    const float fill = std::isfinite(ratio) ? static_cast<float>(std::clamp(ratio, 0.0, 1.0)) : 0.0f;
    if (engine::ui::Image* bar = hpBarImage.get()) bar->setFillAmount(fill);
    engine::ui::Image* lag = hpLerpBarImage.get();
    if (lag == nullptr) return;
    if (!lerpOn) {
        lag->setFillAmount(fill);
        return;
    }
    // At 1/60 s t is 0.05, so a lag bar at 1.0 heading for 0.5 moves to 0.975. The clamp makes a
    // long frame land on the target instead of passing it.
    const float t = std::clamp(3.0f * GameManager::deltaTime(), 0.0f, 1.0f);
    lag->setFillAmount(lag->fillAmount() + (fill - lag->fillAmount()) * t);
}

void HPGaugeObject::openGauge() {
    if (m_isOpen) return;
    m_isOpen = true;
    fadeIn(nullptr, kFadeSpeed);
}

void HPGaugeObject::closeGauge() {
    if (!m_isOpen) return;
    // Cleared before the fade starts: onLateFrame calls this again each frame while the monster is
    // missing, and those calls must return early.
    m_isOpen = false;
    // The callback runs later, so it carries references that are checked at that time and not raw
    // pointers.
    PooledRef<MonsterObject> monster = targetUnitObject;
    engine::Ref<HPGaugeObject> self = this;
    // A bar whose monster is gone goes back to its pool by itself.
    fadeOut(
        [monster, self] {
            if (MonsterObject* m = monster.get())
                m->resetHPGaugeBar();
            else if (HPGaugeObject* gauge = self.get())
                ObjectPool::Recycle(gauge);
        },
        kFadeSpeed);
}

void HPGaugeObject::onLateFrame() {
    MonsterObject* monster = targetUnitObject.get();
    if (monster == nullptr) {
        closeGauge();
        return;
    }
    // Following and filling go on during the fade-out, as they do not depend on m_isOpen.
    const engine::Vector2 top = monster->topPosition() + offset;
    transform().setPosition({top.x, top.y, 0.0f});
    setGauge(monster->currentHP, monster->maxHP, true);
    m_timerForLifeTime += GameManager::deltaTime();
    if (m_timerForLifeTime >= kLifeTime && m_isOpen) closeGauge();
    // Whichever limit comes first closes the bar. A death at 1 s closes it just after 2.5 s; a
    // death at 4.5 s leaves the 5 s limit to do it.
    if (monster->isDead() && m_isOpen) {
        m_timerForAfterDead += GameManager::deltaTime();
        if (m_timerForAfterDead > kLifeTimeAfterDead) closeGauge();
    }
}
