// How a monster takes a hit: evasion, the HP bar and the HUD's monster panel, the damage record,
// death, the texts, the reaction, and the red hit flash of normal monsters.
#include <algorithm>
#include <memory>

#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/stat_manager.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/util/random.h"
#include "monsters/monster_object.h"
#include "ui/hud/monster_information_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"
#include "units/damage_text_object.h"
#include "units/hp_gauge_object.h"

namespace {
// "MISS" lands this far left or right of the monster's top at random.
constexpr float kMissScatter = 0.2f;
}  // namespace

// A hit runs in a fixed order: reduced amounts, evasion, damage record, HP, death or flash, texts,
// reaction. An evaded hit ends before the bar, the record and the HP are touched, so it leaves
// nothing but the "MISS" text.
void MonsterObject::decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool isCritical, bool isSkill,
                               float damageTextScale, bool /*forceDamage*/, bool /*isIgnoreInvincible*/) {
    const bool wasDead = isDead();
    // A negative (or NaN) amount would heal.
    const double physical = std::max(0.0, UnitManager::calculatePhysicalDamage(this, attacker, physicalDamage, 0.0));
    const double magical = std::max(0.0, UnitManager::calculateMagicalDamage(this, attacker, magicalDamage, 0.0));
    CharacterObject* character = attacker == nullptr ? nullptr : attacker->myCharacterObject();

    // A monster that was already dead gets no second damage record and no second change to Die,
    // but a non-skill hit still shows its numbers below.
    if (!wasDead) {
        const double evade = std::min(currentStat == nullptr ? 0.0 : currentStat->getValue(StatManager::StatType::Evade), StatManager::maxEvade);
        // The roll is a percentage with four decimals: 250000 becomes 25.0, which is a miss at an
        // evade of 25, while 250001 becomes 25.0001 and hits.
        if (evade > 0.0 && engine::Random::range(0, 1000000) / 10000.0 <= evade) {
            const float x = engine::Random::range(-kMissScatter, kMissScatter);
            if (const auto& show = floatingTextHook())
                show(FloatingText{FloatingText::Kind::Editable, topPosition() + engine::Vector2{x, 0.0f}, 0.0, "MISS", damageTextScale});
            return;
        }
        showHPGaugeBar();
        if (character != nullptr && character->isMine)
            if (UIWindowIngame* hud = UIWindowIngame::instance())
                if (MonsterInformationObject* panel = hud->monsterInformation.get()) panel->openMonsterInformation(this);
        if (character != nullptr && character->currentCharacterData != nullptr) {
            // emplace leaves an existing entry alone, so a character's hits add up. The share is
            // capped by the HP left, so this must come before the HP is lowered: a hit of 50 on 30
            // HP adds 30.
            double& dealt = m_attackCharacterList.emplace(character->currentCharacterData, 0.0).first->second;
            dealt += std::min(physical + magical, currentHP);
        }
        currentHP = std::max(currentHP - physical, 0.0);
        currentHP = std::max(currentHP - magical, 0.0);
        // Holds the full amount, not the capped one, and is written before the change to Die, so
        // code run by that change already finds the killing hit here.
        lastAttackerData = std::make_shared<UnitManager::AttackerData>(attacker, physical + magical);
        if (isDead()) {
            m_attackerCharacter = attacker;
            // The lock is lifted before Die, in case one is still on from earlier, and set again
            // once the monster is in that state.
            setStateLock(false);
            setState(State::Die);
            setStateLock(true);
        } else {
            startHitFlash();
        }
    }

    // The two kinds of damage get separate texts, and a kind that came to 0 gets none. The numbers
    // are the full amounts: 50 on a monster with 30 HP reads 50.
    if (!isSkill) {
        using Type = DamageTextObject::DamageTextType;
        if (physical > 0.0)
            DamageTextObject::spawnDamageText(isCritical ? Type::CriticalDamage : Type::MonsterPhysicalDamage,
                                              topPositionForDamageText() + engine::Vector2{0.0f, 0.55f}, physical, damageTextScale);
        if (magical > 0.0)
            DamageTextObject::spawnDamageText(isCritical ? Type::MagicalCriticalDamage : Type::MonsterMagicalDamage,
                                              topPositionForDamageText() + engine::Vector2{0.25f * getDirection(), 0.25f}, magical,
                                              damageTextScale);
    }

    // Tested after the texts, so a killing blow still shows its number. In states other than Idle
    // and Move the hit changes neither target nor state.
    if (isDead() || (currentState != State::Idle && currentState != State::Move)) return;
    reactToHit(attacker);
}

// The first hit, or a hit while the target is gone, makes the attacker's character the target;
// otherwise the present target stays. A null attacker leaves no target, so the next hit chooses
// again.
void MonsterObject::reactToHit(UnitObject* attacker) {
    if (!m_isAttackedForBossRaid.has_value() || attackTargetCharacter.get() == nullptr) {
        m_isAttackedForBossRaid = true;
        attackTargetCharacter = attacker == nullptr ? nullptr : attacker->myCharacterObject();
    }
    followCharacterTimer = 0.0f;
    // A monster casting the raid's Heal keeps its state, though its target and follow timer were
    // already updated.
    if (!MonsterManager::isCastingBossRaidSkill(this, MonsterManager::BossRaidSkillType::Heal)) setState(State::Move);
}

void MonsterObject::showHPGaugeBar() {
    if (currentHPGaugeObject.get() != nullptr) return;
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* parent = cached == nullptr ? nullptr : cached->hpGaugeParentRectTransform.get();
    auto* bar = ObjectPool::Spawn<HPGaugeObject>("@HPGauge", {0.0f, 0.0f, 0.0f}, parent == nullptr ? nullptr : &parent->gameObject());
    if (bar == nullptr) return;
    currentHPGaugeObject = bar;
    bar->initGaugeBar(this);
}

// The reference is dropped with the bar, because showHPGaugeBar spawns a new one only while it is
// empty.
void MonsterObject::resetHPGaugeBar() {
    if (HPGaugeObject* bar = currentHPGaugeObject.get()) ObjectPool::Recycle(bar);
    currentHPGaugeObject.reset();
}

// ---- hit flash ----

void MonsterObject::startHitFlash() {
    if (isBoss || isMiniBoss) return;
    // Ends a running flash first, so two routines never write the tint in turn and each hit starts
    // again from red.
    stopHitFlash();
    m_decreaseHPEffectUpdateCoroutine = startRoutine(hitFlashUpdate());
}

void MonsterObject::stopHitFlash() {
    if (m_decreaseHPEffectUpdateCoroutine) stopRoutine(m_decreaseHPEffectUpdateCoroutine);
    m_decreaseHPEffectUpdateCoroutine = {};
    setSkeletonGreenBlue(1.0f);
}

// Turns red at once and swaps colour at each interval. The loop runs while changes <=
// hitFlashChanges, which makes one swap more than that value: with 3 it goes white, red, white,
// red, and the last line then restores white.
engine::Routine MonsterObject::hitFlashUpdate() {
    float timer = 0.0f;
    bool isRed = true;
    int changes = 0;
    setSkeletonGreenBlue(0.0f);
    while (changes <= hitFlashChanges) {
        co_await engine::nextFrame();
        timer += GameManager::deltaTime();
        if (timer >= hitFlashInterval) {
            // The overshoot is dropped, so a slow frame causes one swap at most and lengthens the
            // flash.
            timer = 0.0f;
            isRed = !isRed;
            ++changes;
        }
        setSkeletonGreenBlue(isRed ? 0.0f : 1.0f);
    }
    // The routine clears its own handle at the end, so a later stopHitFlash does not try to stop a
    // finished routine.
    m_decreaseHPEffectUpdateCoroutine = {};
    setSkeletonGreenBlue(1.0f);
}

void MonsterObject::setSkeletonGreenBlue(float value) {
    engine::WorldSkeleton* view = cachedSkeleton.get();
    if (view == nullptr) return;
    view->tint.g = value;
    view->tint.b = value;
    // White is the skeleton's own colour.
    if (value >= 1.0f) view->tint.r = 1.0f;
}
