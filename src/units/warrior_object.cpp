/*
 * Resolves the warrior's basic attack within a single call: it picks one target, rolls one
 * critical result for the swing, and spends it on the cleave and the target. A waiting
 * ChargedSmash replaces the target's normal hit with an area hit that makes its own DeathSword
 * roll. Every monster struck goes through hitMonster and then hitCrowdControl. When there was a
 * target, the swing ends by marking a kill and stealing life.
 */
#include "units/warrior_object.h"

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/object_pool.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "units/unit_manager.h"

namespace {

using S = StatManager::StatType;
using P = CharacterManager::PassiveSkillType;

// Seconds of the slow and the fear a hit puts on a monster.
constexpr float kHitCrowdControlSeconds = 3.0f;

}  // namespace

// The draw is a percentage with four decimals: 25000 becomes 2.5 and passes against a passive
// value of 3. attackEvent asks only after a critical, or for a smash.
bool WarriorObject::rollDeathSword() const {
    const DataManager::CharacterData* record = currentCharacterData.get();
    return engine::Random::range(0, 1000000) / 10000.0 <= CharacterManager::getPassiveSkillValue(record, P::DeathSword, 1, true);
}

double WarriorObject::deathSwordFactor() const {
    return CharacterManager::getPassiveSkillValue(currentCharacterData.get(), P::DeathSword, 2, true) / 100.0;
}

// The super-critical text is built after decreaseHP and shows what calculatePhysicalDamage makes
// of this damage, not the raw number passed in. Without a registered hook no text is built here.
void WarriorObject::hitMonster(MonsterObject* monster, double damage, bool isCritical, bool isSuperCritical, float textScale) {
    monster->decreaseHP(damage, 0.0, this, isCritical, isSuperCritical, textScale, false, false);
    if (isSuperCritical) {
        if (const auto& show = floatingTextHook())
            show(FloatingText{FloatingText::Kind::SuperCritical, monster->topPositionForDamageText() + engine::Vector2{0.0f, 0.55f},
                              UnitManager::calculatePhysicalDamage(monster, this, damage, 0.0), {}, textScale});
    }
}

void WarriorObject::hitCrowdControl(MonsterObject* monster, float slow, float fear) {
    using CC = UnitManager::CrowdControlType;
    if (slow > 0.0f) monster->setCrowdControl(CC::Slow, kHitCrowdControlSeconds, slow, Direction::None, false);
    if (fear > 0.0f) monster->setCrowdControl(CC::Fear, kHitCrowdControlSeconds, fear, Direction::None, false);
}

void WarriorObject::attackEvent() {
    CharacterObject::attackEvent();
    // A copy, so one swing works with the same stats even if a hit changes currentStat on the way;
    // without stats each value reads 0.
    const UnitManager::StatData stat = currentStat != nullptr ? *currentStat : UnitManager::StatData{};
    const float range = static_cast<float>(stat.getValue(S::AttackRange));
    const engine::Vector3 position = transform().position();
    if (range >= 2.0f) {
        const float d = getDirection();
        ObjectPool::Spawn<engine::GameObject>(rangedAttackEffectPoolName, position, {}, engine::Vector3{range * d, 1.0f, 1.0f} * scale());
    }
    AudioManager::playEffectSound(this, "fx_warrior_attack", 1.0f);

    MonsterObject* target = MonsterManager::getBestClosestMonsterOnFrontWithRect(*this, position.xy(), range, height());
    attackTargetMonster = target;
    double damage = CharacterManager::getBasicAttackDamage(this);
    const auto slow = static_cast<float>(stat.getValue(S::SlowValue));
    const auto fear = static_cast<float>(stat.getValue(S::Fear));
    // Leaving only here lets a swing at empty air keep its effect and sound, with
    // attackTargetMonster already reset to null.
    if (target == nullptr) return;

    bool isCritical = false;
    bool isSuperCritical = false;
    CameraShake* shake = isMine ? CameraShake::instance() : nullptr;
    // The strict comparison keeps a chance of 0 from ever passing. Damage 200 with CriticalDamage
    // 150 becomes 300, and a DeathSword factor of 3 lifts it to 900.
    if (engine::Random::range(0, 10000) / 100.0 < stat.getValue(S::CriticalChance)) {
        isCritical = true;
        damage *= stat.getValue(S::CriticalDamage) / 100.0;
        if (rollDeathSword()) {
            isSuperCritical = true;
            damage *= deathSwordFactor();
        }
        if (shake != nullptr) shake->shakeCamera(1.0f, 0.15f);
    } else if (shake != nullptr) {
        shake->shakeCamera(0.1f, 0.1f);
    }

    if (target->currentHP > 0.0) {
        // The cleave hits the others in the box before the target.
        const double cleave = SkillManager::getSkillValue(this, SkillManager::SkillType::SwordMastery1, 1, true);
        if (cleave > 0.0) {
            // The cleave share is taken from the damage after the critical: 900 at 25 percent
            // gives 225 to each other monster.
            for (MonsterObject* other : MonsterManager::getBestClosestMonstersOnFrontWithRect(*this, position.xy(), range, height()))
                if (other != target) {
                    hitMonster(other, damage * cleave / 100.0, isCritical, isSuperCritical, 0.8f);
                    hitCrowdControl(other, slow, fear);
                }
        }
        if (const auto buff = BuffManager::getBuffData(this, BuffManager::BuffType::ChargedSmash)) {
            // Starts again from the basic damage and counts as critical without a roll: 200 with a
            // buff value of 300 and CriticalDamage 150 gives 900. The swing's own critical does
            // not carry over.
            double smash = CharacterManager::getBasicAttackDamage(this) * buff->buffValue / 100.0 * stat.getValue(S::CriticalDamage) / 100.0;
            const bool smashSuper = rollDeathSword();
            if (smashSuper) smash *= deathSwordFactor();
            const engine::Vector3 at = target->transform().position();
            for (MonsterObject* monster : MonsterManager::getBestClosestMonsters(at.xy(), scale() * 8.0f, MonsterManager::MonsterType::None)) {
                hitMonster(monster, smash, true, smashSuper, 1.0f);
                hitCrowdControl(monster, slow, fear);
            }
            ObjectPool::Spawn<engine::GameObject>(chargedSmashEffectPoolName, at, {}, engine::Vector3::one() * scale());
            // Spent only after a smash: a swing without a living target never gets here and keeps
            // the buff.
            BuffManager::clearBuff(this, BuffManager::BuffType::ChargedSmash);
            if (isMine) AudioManager::playEffectSound(this, "fx_warrior_charged_smash", 1.0f);
        } else {
            if (currentCharacterData != nullptr)
                CharacterSkinManager::normalAttackEvent(*currentCharacterData, this, target, damage, 0.0, isCritical, isSuperCritical);
            hitMonster(target, damage, isCritical, isSuperCritical, 1.0f);
            tryKnockback(target);
            hitCrowdControl(target, slow, fear);
        }
        if (isMine) AudioManager::playEffectSound(this, "fx_hit", 0.3f);
    }
    if (target->currentHP <= 0.0) killedMonster = target;
    lifeSteal(damage);
}
