// The worn skin's effects on a basic hit (missiles, shadow hits, the stunning flash, mana, the
// Spartan finisher, booty stealing, water pillars, lightning) and the Dino's kill counter.
#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "items/drop_item_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "online/server_manager.h"
#include "ui/hud/fighting_power_effect_object.h"
#include "units/character_object.h"
#include "units/damage_text_object.h"
#include "units/projectile_manager.h"
#include "units/projectile_object.h"
#include "units/unit_manager.h"

namespace {

using Skin = CharacterSkinManager::CharacterSkinType;
using Stat = StatManager::StatType;
using TextType = DamageTextObject::DamageTextType;
using CCType = UnitManager::CrowdControlType;

// The kill count at which the Dino's HP bonus reaches its cap.
constexpr double kDinoCapKills = 20000.0;

// One basic hit as the effects see it.
struct Hit {
    // A reference, so a Hit is good only while normalAttackEvent runs. Anything that acts later
    // must copy what it needs, as brokenRobot does.
    const DataManager::CharacterData& record;
    CharacterObject* caster;
    MonsterObject* target;
    // Physical and magical damage added together, times the random spread drawn once for the hit.
    double realDamage;
    // The larger of the two damage parts decides; a tie counts as magical. The whole of realDamage
    // is then treated as that one type.
    Stat damageType;
    bool isCritical;
    bool isSuperCritical;

    bool isPhysical() const { return damageType == Stat::PhysicalDamage; }
    TextType textType() const {
        // A super critical takes precedence over a critical, but only for physical hits; the
        // magical branch looks at isCritical alone.
        if (isPhysical()) return isSuperCritical ? TextType::SuperCritical : isCritical ? TextType::CriticalDamage : TextType::MonsterPhysicalDamage;
        return isCritical ? TextType::MagicalCriticalDamage : TextType::MonsterMagicalDamage;
    }
};

// The chance is in percent with steps of a hundredth: a draw of 1234 becomes 12.34 and passes a
// chance of 12.34 or more.
bool rollChance(double chance) { return engine::Random::range(0, 10000) / 100.0 <= chance; }

// Only the player's own characters are heard, so simulated players' effects stay silent.
void playSound(const DataManager::CharacterData& record, const char* name) {
    if (record.isMine) AudioManager::playEffectSound(name, 1.0f);
}

// The armour-adjusted number of d against m.
double shownDamage(const Hit& hit, const MonsterObject& m, double d) {
    // Used for the text alone. The damage calls are given the unadjusted d, so this result must
    // not be passed on to them.
    return hit.isPhysical() ? UnitManager::calculatePhysicalDamage(&m, hit.caster, d, 0.0)
                            : UnitManager::calculateMagicalDamage(&m, hit.caster, d, 0.0);
}

// A number over m at its damage-text point, lifted by y and scattered sideways.
void showText(TextType type, MonsterObject& m, double shown, float y, float scale) {
    const engine::Vector2 at = m.topPositionForDamageText() + engine::Vector2{engine::Random::range(-0.3f, 0.3f), y};
    DamageTextObject::spawnDamageText(type, at, shown, scale);
}

// Extra damage d dealt as a skill hit, which shows no text of its own.
void dealExtra(const Hit& hit, MonsterObject& m, double d) {
    // Puts d in the physical or the magical argument according to the hit's type and zero in the
    // other.
    m.decreaseHP(hit.isPhysical() ? d : 0.0, hit.isPhysical() ? 0.0 : d, hit.caster, hit.isCritical, true, 1.0f, false, false);
}

void spawnEffect(const char* pool, engine::Vector2 at) { ObjectPool::Spawn<engine::GameObject>(pool, engine::Vector3{at.x, at.y, 0.0f}); }

void brokenRobot(const Hit& hit) {
    // Without a caster the function leaves before the roll, so no random number is used up.
    if (hit.caster == nullptr || !rollChance(CharacterSkinManager::getCharacterSkinValue(Skin::BrokenRobot, 1))) return;
    playSound(hit.record, "fx_broken_robot_missile");
    ProjectileObject* missile = ProjectileManager::spawnCustomizedProjectile("@Projectile_BrokenRobot", hit.caster->shootPosition().xy(),
                                                                             hit.caster->scale());
    if (missile == nullptr) return;
    auto attribute = std::make_shared<ProjectileManager::ProjectileAttributeData>(nullptr, 3.0f, 15.0f, hit.target, "");
    attribute->isParabolic = true;
    attribute->parabolicMultiply = 1.0f;
    // The arrival hits only while the target and the caster are the same spawns that shot.
    const PooledRef<MonsterObject> target(hit.target);
    const PooledRef<CharacterObject> caster(hit.caster);
    const double damage = hit.realDamage;
    const bool physical = hit.isPhysical();
    const bool isCritical = hit.isCritical;
    const bool isSuperCritical = hit.isSuperCritical;
    // Everything is captured by value, because the Hit and the record it refers to cannot be
    // relied on once the missile is in flight.
    missile->initProjectile(attribute, [target, caster, damage, physical, isCritical, isSuperCritical](engine::Vector2 at) {
        MonsterObject* m = target.get();
        CharacterObject* c = caster.get();
        if (m == nullptr || c == nullptr || m->isDead()) return;
        const double shown = physical ? UnitManager::calculatePhysicalDamage(m, c, damage, 0.0)
                                      : UnitManager::calculateMagicalDamage(m, c, damage, 0.0);
        // Taken before the damage is dealt, so the text point does not depend on what the blow
        // does to the monster.
        const engine::Vector2 textAt = m->topPositionForDamageText() + engine::Vector2{0.0f, 0.55f};
        // The fifth argument is the one dealExtra sets to true for a hit without its own text.
        // Here it is true for a super critical only, and the line below then draws that text.
        m->decreaseHP(physical ? damage : 0.0, physical ? 0.0 : damage, c, isCritical, isSuperCritical, 1.0f, false, false);
        if (isSuperCritical) DamageTextObject::spawnDamageText(TextType::SuperCritical, textAt, shown, 1.0f);
        spawnEffect("@Effect_BrokenRobotExplosion", at);
    }, true);
}

void shadow(const Hit& hit) {
    if (hit.target->isDead()) return;
    // Value 1 is a percentage of the hit: a value of 50 on a realDamage of 200 adds 100.
    const double d = CharacterSkinManager::getCharacterSkinValue(Skin::Shadow, 1) / 100.0 * hit.realDamage;
    showText(TextType::ShadowDamage, *hit.target, shownDamage(hit, *hit.target, d), 0.1f, 1.0f);
    dealExtra(hit, *hit.target, d);
}

void paparazzi(const Hit& hit) {
    playSound(hit.record, "fx_paparazzi_flash");
    const engine::Vector2 centre = hit.target->centerPositionForProjectileAttack().xy();
    spawnEffect("@Effect_PaparazziFlash", centre);
    const float seconds = static_cast<float>(CharacterSkinManager::getCharacterSkinValue(Skin::Paparazzi, 1));
    // Stuns the living monsters found within 2.5 units of the target's centre; this effect deals
    // no damage.
    for (MonsterObject* m : MonsterManager::getBestClosestMonsters(centre, 2.5f, MonsterManager::MonsterType::None))
        if (!m->isDead()) m->setCrowdControl(CCType::Stun, seconds, 0.0);
}

void doctor(const Hit& hit) {
    if (hit.caster == nullptr) return;
    const double p = CharacterSkinManager::getCharacterSkinValue(Skin::Doctor, 1);
    // Restores a share of the missing mana, not of the maximum: at 10 percent, 80 of 200 mana
    // gains 12, and a full caster gains nothing.
    hit.caster->increaseMana(p / 100.0 * (hit.caster->maxMana - hit.caster->currentMana));
}

void sparta(const Hit& hit) {
    MonsterObject& m = *hit.target;
    // Keeps the division below from a zero maximum.
    if (m.maxHP <= 0.0) return;
    // The share of health already lost: 250 of 1000 HP left gives 0.75. With a value 1 of 100 and
    // a realDamage of 200 the extra damage is then 150, and a monster at full health takes none.
    const double e = 1.0 - m.currentHP / m.maxHP;
    if (e <= 0.0) return;
    const double d = CharacterSkinManager::getCharacterSkinValue(Skin::Sparta, 1) / 100.0 * e * hit.realDamage;
    showText(hit.textType(), m, shownDamage(hit, m, d), 0.95f, 0.8f);
    dealExtra(hit, m, d);
}

void pirate(const Hit& hit) {
    // Bosses are ruled out before the roll, so hits on them use no random number here.
    if (hit.target->isBoss || !rollChance(CharacterSkinManager::getCharacterSkinValue(Skin::Pirate, 1))) return;
    // The drop needs the owner's record held by its unit on the field.
    if (hit.caster == nullptr || hit.caster->currentCharacterData.get() != &hit.record) return;
    playSound(hit.record, "fx_pirate_steal");
    // The unit's own record pointer is passed on, because the hit holds the record only as a const
    // reference. The check above has made sure that both are the same record.
    DropItemManager::spawnDropItem(hit.caster->currentCharacterData, MonsterManager::getMonsterBooty(hit.target->currentMonsterType), 1.0,
                                   hit.target->transform().position().xy(), hit.target, 0, 1);
}

void shark(const Hit& hit) {
    playSound(hit.record, "fx_shark_pillar_of_water_");
    const engine::Vector2 at = hit.target->transform().position().xy();
    spawnEffect("@Effect_SharkWaterPillar", at);
    const double d = CharacterSkinManager::getCharacterSkinValue(Skin::Shark, 1) / 100.0 * hit.realDamage;
    // The search is centred on the target's position with a radius of 1.7, so neighbours are hit
    // as well, each with its own number adjusted to its armour.
    for (MonsterObject* m : MonsterManager::getBestClosestMonsters(at, 1.7f, MonsterManager::MonsterType::None)) {
        if (m->isDead()) continue;
        showText(hit.textType(), *m, shownDamage(hit, *m, d), 0.95f, 0.8f);
        dealExtra(hit, *m, d);
    }
}

void zeus(const Hit& hit) {
    // Value 1 is the chance to strike and value 2 the damage in percent of the hit. A failed roll
    // leaves no sound, bolt or shake.
    if (!rollChance(CharacterSkinManager::getCharacterSkinValue(Skin::Zeus, 1))) return;
    playSound(hit.record, "fx_attack_zeus");
    spawnEffect("@Effect_ZeusLightningBolt", hit.target->transform().position().xy());
    const double d = CharacterSkinManager::getCharacterSkinValue(Skin::Zeus, 2) * hit.realDamage / 100.0;
    showText(hit.textType(), *hit.target, shownDamage(hit, *hit.target, d), 0.95f, 0.8f);
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera(0.5f, 0.15f);
    dealExtra(hit, *hit.target, d);
}

}  // namespace

// A true result already starts the new cooldown, so this is to be called only when the effect
// follows at once. A refusal leaves the old time in place, so repeated hits do not push the
// cooldown back.
bool CharacterSkinManager::tryCooltime(const DataManager::CharacterData& record, CharacterSkinType skinType, double seconds) {
    // Times are kept per record and per skin: two characters with the same skin do not block each
    // other, and a record's first use finds no time and passes.
    auto& times = m_lastCastedCharacterSkinSkillTimeData[&record];
    const engine::DateTime now = ServerManager::utcNow();
    const auto last = times.find(skinType);
    if (last != times.end()) {
        // With a cooldown of 50 seconds, a hit 30 seconds after the last effect is refused and one
        // at exactly 50 goes through.
        const double passed = Util::getDiffSeconds(now, last->second);
        // A clock set back counts as elapsed, so the effect never waits out the jump.
        if (passed >= 0.0 && passed < seconds) return false;
    }
    times[skinType] = now;
    return true;
}

void CharacterSkinManager::normalAttackEvent(const DataManager::CharacterData& targetCharacterData, CharacterObject* caster,
                                             MonsterObject* targetMonster, double physicalDamage, double magicalDamage, bool isCritical,
                                             bool isSuperCritical) {
    // Reads the fully worn skin, so one that is only shown triggers nothing here.
    const CharacterSkinType worn = targetCharacterData.currentEquippedSkin();
    // Kinds without a hit effect draw no spread, so they leave the random sequence as it was.
    static constexpr Skin kHitKinds[] = {Skin::BrokenRobot, Skin::Shadow, Skin::Paparazzi, Skin::Doctor,
                                         Skin::Sparta,      Skin::Pirate, Skin::Shark,     Skin::Zeus};
    if (targetMonster == nullptr || std::find(std::begin(kHitKinds), std::end(kHitKinds), worn) == std::end(kHitKinds)) return;
    // Drawn once for the whole hit, so a skin that strikes several monsters uses the same base
    // damage for each.
    const double r = engine::Random::range(0.9f, 1.1f);
    const Hit hit{targetCharacterData,
                  caster,
                  targetMonster,
                  (physicalDamage + magicalDamage) * r,
                  physicalDamage > magicalDamage ? Stat::PhysicalDamage : Stat::MagicalDamage,
                  isCritical,
                  isSuperCritical};
    switch (worn) {
        case Skin::BrokenRobot: brokenRobot(hit); break;
        case Skin::Shadow: shadow(hit); break;
        case Skin::Paparazzi:
            // Value 2 of this skin is its cooldown in seconds. The test comes before the effect,
            // so a hit within the cooldown plays no sound and stuns nobody.
            if (tryCooltime(targetCharacterData, worn, getCharacterSkinValue(worn, 2))) paparazzi(hit);
            break;
        case Skin::Doctor: doctor(hit); break;
        case Skin::Sparta: sparta(hit); break;
        case Skin::Pirate: pirate(hit); break;
        case Skin::Shark:
            if (tryCooltime(targetCharacterData, worn, getCharacterSkinValue(worn, 2))) shark(hit);
            break;
        case Skin::Zeus: zeus(hit); break;
        default: break;
    }
}

void CharacterSkinManager::killEvent(const DataManager::CharacterData& targetCharacterData, CharacterObject* caster,
                                     MonsterObject* /*targetMonster*/) {
    if (targetCharacterData.currentEquippedSkin() != CharacterSkinType::Dino) return;
    // The record is const, but the entry is shared with its list, so raising the value below
    // changes the record's own count. Nothing is saved here.
    const auto dino = getCharacterSkinData(targetCharacterData, CharacterSkinType::Dino, targetCharacterData.characterType);
    if (!dino) return;
    // The count goes on past the cap but stops at the int maximum.
    dino->value = std::min(dino->value + 1.0, static_cast<double>(std::numeric_limits<int>::max()));
    // The kill that brings the count to 20000 still refreshes, since it takes the HP bonus from
    // 1999.9 to 2000. Later kills no longer change the bonus, so the stat refresh is skipped. The
    // limit has to agree with getDinoMaxHP and the 0.1 per kill in getCharacterSkinStat.
    if (dino->value > kDinoCapKills || caster == nullptr) return;
    caster->refreshStat();
    if (targetCharacterData.isMine)
        if (FightingPowerEffectObject* effect = FightingPowerEffectObject::instance()) effect->stopEffect();
}
