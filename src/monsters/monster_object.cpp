#include "monsters/monster_object.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "units/damage_text_object.h"
#include "units/hp_gauge_object.h"
#include "units/targeting_mark_object.h"

void MonsterObject::showHPGaugeBar() {
    if (hpGaugeBar.get() != nullptr) return;
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* parent = cached == nullptr ? nullptr : cached->hpGaugeParentRectTransform.get();
    auto* bar = ObjectPool::Spawn<HPGaugeObject>("@HPGauge", {0.0f, 0.0f, 0.0f}, parent == nullptr ? nullptr : &parent->gameObject());
    if (bar == nullptr) return;
    hpGaugeBar = bar;
    bar->initGaugeBar(this);
}

void MonsterObject::resetHPGaugeBar() {
    if (HPGaugeObject* bar = hpGaugeBar.get()) ObjectPool::Recycle(bar);
    hpGaugeBar.reset();
}

void MonsterObject::decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool isCritical,
                               bool isSkill, float damageTextScale, bool /*forceDamage*/, bool /*isIgnoreInvincible*/) {
    if (isDead()) return;
    const double evade = std::min(currentStat ? currentStat->getValue(StatManager::StatType::Evade) : 0.0, StatManager::maxEvade);
    if (engine::Random::range(0, 1000000) / 10000.0 <= evade) {
        if (const auto& show = floatingTextHook())
            show(FloatingText{FloatingText::Kind::Editable, topPositionForDamageText() + engine::Vector2{0.0f, 0.55f}, 0.0, "MISS",
                              damageTextScale});
        return;
    }
    // A negative (or NaN) amount would heal.
    const double physical = std::max(0.0, UnitManager::calculatePhysicalDamage(this, attacker, physicalDamage, 0.0));
    const double magical = std::max(0.0, UnitManager::calculateMagicalDamage(this, attacker, magicalDamage, 0.0));
    lastAttackerData = std::make_shared<UnitManager::AttackerData>(attacker, physical + magical);
    currentHP = std::max(0.0, currentHP - physical - magical);
    if (!isSkill) {
        using Type = DamageTextObject::DamageTextType;
        const engine::Vector2 at = topPositionForDamageText() + engine::Vector2{0.0f, 0.55f};
        if (physical > 0.0)
            DamageTextObject::spawnDamageText(isCritical ? Type::CriticalDamage : Type::MonsterPhysicalDamage, at, physical, damageTextScale);
        if (magical > 0.0)
            DamageTextObject::spawnDamageText(isCritical ? Type::MagicalCriticalDamage : Type::MonsterMagicalDamage,
                                              at + engine::Vector2{getDirection() * 0.25f, 0.25f}, magical, damageTextScale);
    }
    showHPGaugeBar();
}

void MonsterObject::increaseMark(std::function<void()> markBrokenAction) {
    TargetingMarkObject* mark = currentTargetingMark.get();
    if (mark == nullptr) {
        mark = ObjectPool::Spawn<TargetingMarkObject>(TargetingMarkObject::poolName, transform().position());
        if (mark == nullptr) return;
        currentTargetingMark = mark;
        mark->initMark(this);
    }
    m_markRemainTime = markDuration;
    if (!m_markTimerRoutine) m_markTimerRoutine = startRoutine(markTimer());
    mark->markBrokenAction = [this, action = std::move(markBrokenAction), self = PooledRef<MonsterObject>(this)] {
        if (action) action();
        // The broken mark recycles itself; the monster only forgets it.
        if (self.get() == this) {
            currentTargetingMark.reset();
            if (m_markTimerRoutine) stopRoutine(m_markTimerRoutine);
            m_markTimerRoutine = {};
        }
    };
    mark->increaseMark();
}

engine::Routine MonsterObject::markTimer() {
    while (m_markRemainTime > 0.0f) {
        co_await engine::nextFrame();
        if (!GameManager::isPause) m_markRemainTime -= GameManager::deltaTime();
    }
    m_markTimerRoutine = {};
    clearMark();
}

void MonsterObject::clearMark() {
    if (m_markTimerRoutine) stopRoutine(m_markTimerRoutine);
    m_markTimerRoutine = {};
    if (TargetingMarkObject* mark = currentTargetingMark.get()) mark->recycle();
    currentTargetingMark.reset();
}

void MonsterObject::setCrowdControl(CCType type, float duration, double value, MovingObject::Direction knockBackDirection,
                                    bool knockbackIgnoreGround) {
    UnitObject::setCrowdControl(type, duration, value, knockBackDirection, knockbackIgnoreGround);
}

void MonsterObject::initUnit() {
    UnitObject::initUnit();
    clearMark();
}
