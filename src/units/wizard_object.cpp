/*
 * Splits the wizard's attack in two: attackEvent fixes target, damage and facing and launches a
 * projectile, and arrive decides at landing between an explosion paid with mana and a plain hit.
 * An explosion may also start a chain routine, which runs over later frames and is kept in a list
 * so that initUnit can stop it. Separately, the orbs share one expiry timer and raise
 * MagicalDamage through refreshStat, so gaining or losing an orb in play is followed by a refresh.
 * Objects that may be recycled in between are held through PooledRef and checked again before use.
 */
#include "units/wizard_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/skill_manager.h"
#include "ui/windows/ui_window_skill.h"
#include "units/projectile_manager.h"
#include "units/unit_manager.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using S = StatManager::StatType;
using P = CharacterManager::PassiveSkillType;
using CC = UnitManager::CrowdControlType;

constexpr float kHitCrowdControlSeconds = 3.0f;
constexpr int kChainCount = 3;
constexpr float kChainInterval = 0.3f;
// The timer's starting value, not the wait itself: the first explosion comes after 0.3 - 0.15 =
// 0.15 seconds of unpaused time, the next ones at about 0.45 and 0.75.
constexpr float kChainFirstDelay = 0.15f;
constexpr float kChainStep = 0.6f;
constexpr float kChainRadius = 1.2f;

// A missing stat set reads as 0, so critical rolls fail and slow and fear are skipped without a
// null check in the callers.
double statOf(const std::shared_ptr<UnitManager::StatData>& stat, S type) { return stat != nullptr ? stat->getValue(type) : 0.0; }

double roll() { return engine::Random::range(0, 10000) / 100.0; }

double randomFactor() { return engine::Random::range(0.9f, 1.1f); }

bool isOpen(const UIWindow* window) { return window != nullptr && window->isOpen.value_or(false); }

}  // namespace

// Changes damage in place and leaves it alone on a failed roll: 80 with CriticalDamage 175 becomes
// 140. Each call draws anew, so monsters in one explosion can differ.
bool WizardObject::rollCritical(double& damage) const {
    const bool isCritical = roll() < statOf(currentStat, S::CriticalChance);
    if (isCritical) damage *= statOf(currentStat, S::CriticalDamage) / 100.0;
    return isCritical;
}

// Reads the stats at the moment of the hit, not at launch. A stat of 0 must not reach
// setCrowdControl, as it stands for having no such effect.
void WizardObject::hitCrowdControl(MonsterObject* monster) const {
    if (const double slow = statOf(currentStat, S::SlowValue); slow > 0.0)
        monster->setCrowdControl(CC::Slow, kHitCrowdControlSeconds, static_cast<float>(slow), Direction::None, false);
    if (const double fear = statOf(currentStat, S::Fear); fear > 0.0)
        monster->setCrowdControl(CC::Fear, kHitCrowdControlSeconds, static_cast<float>(fear), Direction::None, false);
}

void WizardObject::attackEvent() {
    CharacterObject::attackEvent();
    const engine::Vector2 position = transform().position().xy();
    const auto range = static_cast<float>(statOf(currentStat, S::AttackRange));
    MonsterObject* target = MonsterManager::getBestClosestMonsterOnFrontWithRect(*this, position, range, height());
    attackTargetMonster = target;
    const double damage = CharacterManager::getBasicAttackDamage(this);
    const Direction facing = getDirectionEnum();
    const auto skin = currentCharacterData != nullptr ? currentCharacterData->currentEquippedSkin() : CharacterSkinManager::CharacterSkinType::None;
    const engine::Vector2 shoot = shootPosition().xy();
    // Without a target the bolt flies to a fixed point: from x = 2 with range 5 and direction -1
    // it ends at x = -3, at the height of the wizard's own position.
    auto attribute = target != nullptr
                         ? ProjectileManager::getCharacterProjectileAttribute(currentCharacterType, skin, target)
                         : ProjectileManager::getCharacterProjectileAttribute(currentCharacterType, skin,
                                                                              engine::Vector2{shoot.x + getDirection() * range, position.y});
    // No projectile means arrive never runs, so this attack costs no mana and deals no damage.
    if (attribute == nullptr) return;
    // The wizard may be recycled while the bolt is in flight; the callback then finds null and
    // does nothing, where a captured this could act on a reused object.
    const PooledRef<WizardObject> self(this);
    ProjectileManager::spawnProjectile(
        shoot, std::move(attribute),
        [self, damage, facing](engine::Vector2 at) {
            if (WizardObject* wizard = self.get()) wizard->arrive(at, damage, facing);
        },
        transform().localScale().z, true);
}

void WizardObject::arrive(engine::Vector2 point, double damage, Direction facing) {
    double dealt = damage;
    MonsterObject* target = attackTargetMonster.get();
    CameraShake* shake = isMine ? CameraShake::instance() : nullptr;
    // The cost is a percentage of the maximum, not of what is left: 500 maxMana at 4 percent needs
    // 20, and exactly 20 is enough.
    const double need = maxMana / 100.0 * CharacterManager::getWizardBasicAttackManaCost(this);
    if (currentMana >= need) {
        decreaseMana(need);
        const auto f = static_cast<float>(SkillManager::getSkillValue(this, SkillManager::SkillType::OrbOfSpell, 1, true) / 100.0);
        const float s = 1.0f + f * scale();
        const double e = CharacterManager::getPassiveSkillValue(currentCharacterData.get(), P::OrdOfExplosion, 1, true);
        // An OrbOfSpell value of 20 gives f = 0.2, so at scale 1 the radius is 1.56 and the effect
        // scale s is 1.2.
        const float radius = (f + 1.0f) * 1.3f * scale();
        // Wide when the passive's value read with the last argument true exceeds the one read with
        // false. The search then gets a second size of 0.3 times the radius, and the filter below
        // drops monsters farther than the radius sideways.
        const bool wide = e > CharacterManager::getPassiveSkillValue(currentCharacterData.get(), P::OrdOfExplosion, 1, false);
        std::vector<MonsterObject*> monsters = MonsterManager::getBestClosestMonstersWithRect(point, radius, wide ? radius * 0.3f : 0.0f);
        std::erase_if(monsters, [&](const MonsterObject* m) {
            return m->isDead() || (wide && std::abs(m->transform().position().x - point.x) > radius);
        });
        ObjectPool::Spawn<engine::GameObject>(wide ? wideExplosionEffectPoolName : explosionEffectPoolName,
                                              {point.x, point.y - 0.25f, 0.0f}, {}, {s, s, 0.0f});
        bool first = true;
        for (MonsterObject* monster : monsters) {
            // Both the skin event and decreaseHP may recycle the monster, hence a check after
            // each; knockback and crowd control must not touch a reused object.
            const PooledRef<MonsterObject> hit(monster);
            double physical = damage;
            const bool isCritical = rollCritical(physical);
            if (shake != nullptr) shake->shakeCamera(isCritical ? 1.0f : 0.5f, 0.15f);
            // Only the physical part was subject to the critical. With e = 50, MagicalDamage 200
            // and a factor of 1.1 this adds 110.
            const double magical = e / 100.0 * (statOf(currentStat, S::MagicalDamage) * randomFactor());
            // The skin's extra runs once per explosion, on the first monster of the list, however
            // many are hit.
            if (first && currentCharacterData != nullptr)
                CharacterSkinManager::normalAttackEvent(*currentCharacterData, this, monster, physical, magical, isCritical, false);
            first = false;
            if (hit.get() == nullptr) continue;
            monster->decreaseHP(physical, magical, this, isCritical, false, 1.0f, false, false);
            dealt += physical + magical;
            if (hit.get() == nullptr) continue;
            tryKnockback(monster);
            hitCrowdControl(monster);
        }
        if (target != nullptr && target->currentHP <= 0.0) killedMonster = target;
        const double v = SkillManager::getSkillValue(this, SkillManager::SkillType::OrdMastery2, 1, true);
        // The test for v above 0 is needed because a draw of exactly 0 would pass the <= even
        // without the skill.
        if (v > 0.0 && roll() <= v) {
            // The handle exists only once startRoutine returns, so the routine shares this slot
            // and reads it at its end. It waits at least two frames before that, so the handle is
            // in the list by then.
            auto slot = std::make_shared<engine::RoutineHandle>();
            *slot = startRoutine(castOrdMastery2Skill({point.x, point.y, 0.0f}, attackTargetMonster, facing, slot));
            if (*slot) m_ordMastery2RoutineList.push_back(*slot);
        }
        if (isMine) {
            if (target != nullptr) AudioManager::playEffectSound(this, "fx_hit", 0.3f);
            AudioManager::playEffectSound(this, "fx_wizard_attack", 1.0f);
        }
    } else if (target != nullptr && target->currentHP > 0.0) {
        const PooledRef<MonsterObject> hit(target);
        double physical = damage;
        const bool isCritical = rollCritical(physical);
        if (shake != nullptr) {
            if (isCritical)
                shake->shakeCamera(1.0f, 0.15f);
            else
                shake->shakeCamera(0.1f, 0.1f);
        }
        if (currentCharacterData != nullptr)
            CharacterSkinManager::normalAttackEvent(*currentCharacterData, this, target, physical, 0.0, isCritical, false);
        if (hit.get() != nullptr) {
            target->decreaseHP(physical, 0.0, this, isCritical, false, 1.0f, false, false);
            dealt += physical;
        }
        if (hit.get() != nullptr) {
            tryKnockback(target);
            if (target->currentHP <= 0.0) killedMonster = target;
            hitCrowdControl(target);
        }
        AudioManager::playEffectSound(this, "fx_hit", 1.0f);
    }
    lifeSteal(dealt);
}

engine::Routine WizardObject::castOrdMastery2Skill(engine::Vector3 startPosition, PooledRef<MonsterObject> targetMonster,
                                                   Direction direction, std::shared_ptr<engine::RoutineHandle> self) {
    const double k = SkillManager::getSkillValue(currentCharacterData.get(), SkillManager::SkillType::OrdMastery2, 2, true);
    const double e = CharacterManager::getPassiveSkillValue(currentCharacterData.get(), P::OrdOfExplosion, 1, true);
    int count = 0;
    float timer = kChainFirstDelay;
    // The target serves only to find the ground to walk on; if it is gone, the chain keeps the
    // height it was given.
    if (MonsterObject* monster = targetMonster.get()) {
        const engine::Vector2 ground = GroundManager::getStayingGroundPosition(startPosition.xy(), monster->currentStayingGround.get());
        startPosition = {ground.x, ground.y, startPosition.z};
    }
    const float d = static_cast<float>(static_cast<int>(direction));
    while (count < kChainCount) {
        // A pause stops the timer but not the routine, which goes on waiting frame by frame.
        if (!GameManager::isPause) {
            timer += GameManager::deltaTime();
            if (timer >= kChainInterval) {
                // Keeps the surplus so that the rhythm does not drift: 0.32 leaves 0.02. A long
                // frame still sets off one explosion at most.
                timer -= kChainInterval;
                ++count;
                // The count is already raised, so the explosions stand 0.6, 1.2 and 1.8 away from
                // the start, never on it.
                const engine::Vector3 at = startPosition + engine::Vector3{count * d * kChainStep, 0.0f, 0.0f};
                ObjectPool::Spawn<engine::GameObject>(chainExplosionEffectPoolName, at, {}, engine::Vector3::one() * scale());
                for (MonsterObject* monster : MonsterManager::getBestClosestMonsters(at.xy(), scale() * kChainRadius,
                                                                                     MonsterManager::MonsterType::None)) {
                    const PooledRef<MonsterObject> hit(monster);
                    // Both percentages apply in turn: MagicalDamage 200 at factor 1 with e = 50
                    // and k = 40 gives 40, before the critical. The two percentages are fixed at
                    // the start of the chain, the stats are read at each hit.
                    double magical = statOf(currentStat, S::MagicalDamage) * randomFactor() * e / 100.0 * k / 100.0;
                    const bool isCritical = rollCritical(magical);
                    monster->decreaseHP(0.0, magical, this, isCritical, false, 1.0f, false, false);
                    if (hit.get() != nullptr) monster->setCrowdControl(CC::Knockback, 0.0f, 0.6, direction, false);
                }
            }
        }
        if (count >= kChainCount) break;
        co_await engine::nextFrame();
    }
    // Leaves only running chains in the list for initUnit to stop; a caller that passed no slot
    // has nothing to remove.
    if (self != nullptr) std::erase(m_ordMastery2RoutineList, *self);
}

void WizardObject::refreshOpenSkillWindow() const {
    if (!isMine) return;
    if (UIWindowSkill* window = UIWindowSkill::instance(); isOpen(window)) window->refreshSelectedSkillInformation();
}

void WizardObject::spawnOrdEnergy() {
    // Restarted before the early returns, so a cast at the maximum adds no orb but still prolongs
    // those present.
    m_timerForRecycleOrdEnergy = ordEnergyLifetime;
    if (currentCharacterData == nullptr) return;
    if (static_cast<int>(totalOrdEnergyList.size()) >= CharacterManager::getOrdEnergyMaxCount(*currentCharacterData)) return;
    auto* orb = ObjectPool::Spawn<OrdEnergyObject>(OrdEnergyObject::poolName, {}, &gameObject());
    if (orb == nullptr) return;
    totalOrdEnergyList.emplace_back(orb);
    // Called after the orb joins the list, so numbering starts at 1; refreshStat below counts the
    // same list.
    orb->initOrdEnergy(static_cast<int>(totalOrdEnergyList.size()), this);
    refreshStat();
    refreshOpenSkillWindow();
}

void WizardObject::recycleLastOrdEnergy() {
    if (!totalOrdEnergyList.empty()) {
        // A full lifetime for the orbs that remain, so they expire one by one instead of together.
        m_timerForRecycleOrdEnergy = ordEnergyLifetime;
        OrdEnergyObject* orb = totalOrdEnergyList.back().get();
        totalOrdEnergyList.pop_back();
        if (orb != nullptr) {
            ObjectPool::Recycle(orb);
            orb->deInitOrdEnergy();
        }
        refreshStat();
    }
    refreshOpenSkillWindow();
}

// Passing false leaves MagicalDamage with the old orb bonus until the next refresh; initUnit and
// deInit do so because the unit is being set up or put away.
void WizardObject::clearAllOrdEnergy(bool isRefreshStat) {
    for (const auto& ref : totalOrdEnergyList)
        if (OrdEnergyObject* orb = ref.get()) {
            ObjectPool::Recycle(orb);
            orb->deInitOrdEnergy();
        }
    totalOrdEnergyList.clear();
    if (isRefreshStat) refreshStat();
    refreshOpenSkillWindow();
}

void WizardObject::refreshStat() {
    // Taken before the base call changes the stats, so the text can compare the power before and
    // after.
    const double before = UnitManager::getCalculatedFightingPower(currentStat, false);
    CharacterObject::refreshStat();
    if (currentStat != nullptr) {
        const double n = static_cast<double>(totalOrdEnergyList.size());
        const double v = CharacterManager::getPassiveSkillValue(currentCharacterData.get(), P::OrdEnergy, 1, true);
        // Three orbs at 10 percent give a factor of 1.3, turning 200 into 260. It multiplies what
        // the base refresh left, so running it twice on one value would compound the bonus.
        currentStat->setValue(S::MagicalDamage, (n * v / 100.0 + 1.0) * currentStat->getValue(S::MagicalDamage));
    }
    // The explicit base call is needed: this class overrides the method with an empty body, so an
    // ordinary call would show nothing.
    CharacterObject::refreshFightingPowerText(before);
}

void WizardObject::onFrame() {
    CharacterObject::onFrame();
    if (GameManager::isPause || totalOrdEnergyList.empty()) return;
    m_timerForRecycleOrdEnergy -= GameManager::deltaTime();
    if (m_timerForRecycleOrdEnergy <= 0.0f) recycleLastOrdEnergy();
}

void WizardObject::initUnit() {
    clearAllOrdEnergy(false);
    m_timerForRecycleOrdEnergy = ordEnergyLifetime;
    // The list is emptied before the loop, which walks its own copy, so a change to the member
    // during stopRoutine cannot upset it.
    for (const engine::RoutineHandle handle : std::exchange(m_ordMastery2RoutineList, {})) stopRoutine(handle);
    CharacterObject::initUnit();
}

void WizardObject::deInit() {
    CharacterObject::deInit();
    clearAllOrdEnergy(false);
}
