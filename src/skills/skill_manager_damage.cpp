// The damage of every skill hit, its number over the target and its crowd control.
#include "skills/skill_manager.h"

#include <algorithm>

#include "data/save_records.h"
#include "engine/util/random.h"
#include "skills/buff_manager.h"
#include "units/character_object.h"
#include "units/damage_text_object.h"
#include "units/unit_object.h"
#include "units/warrior_object.h"

namespace {

using Stat = StatManagerTypes::StatType;
using TextType = DamageTextObject::DamageTextType;

// A unit without stats counts as 0, which makes its skill damage 0 and its critical chance nil.
double statOf(const UnitObject& unit, Stat stat) { return unit.currentStat != nullptr ? unit.currentStat->getValue(stat) : 0.0; }

// Where a number over the target appears: a little left or right of the point, 0.15 above it.
engine::Vector2 scattered(engine::Vector2 point) { return point + engine::Vector2{engine::Random::range(-0.2f, 0.2f), 0.15f}; }

// Searches the casts of all characters, as the id is all that a hit carries. That is enough, since
// every id comes from the one counter in castActiveSkill and no two running casts share one.
bool isRegisteredCast(std::int64_t id) {
    return std::any_of(SkillManager::totalSkillCoroutines.begin(), SkillManager::totalSkillCoroutines.end(),
                       [id](const auto& character) { return character.second.contains(id); });
}

}  // namespace

// Works out the damage, shows its number, takes the health and then applies the crowd control.
// With Stat::None the whole damage part is skipped and the crowd control remains. The skill's
// value comes from the character behind the caster, the stats from the caster itself, and the two
// can be different units.
void SkillManager::skillAttack(const SkillDataRef& skillData, UnitObject* caster, UnitObject* targetUnit, Stat damageType,
                               std::int64_t id, const std::string& scriptDamage, bool chainDamageText, double damageMultiply,
                               UnitManager::CrowdControlType ccType, float ccDuration, float ccValue) {
    if (caster == nullptr || targetUnit == nullptr || skillData == nullptr) return;
    if (damageType != Stat::None) {
        const CharacterObject* owner = caster->myCharacterObject();
        const double value = getSkillValue(owner, skillData->currentSkillType, 1, true);
        const double extra = statOf(*caster, Stat::ExtraSkillDamage);
        const double base = extra > 0.0 ? value * (extra / 100.0 + 1.0) : value;
        // Percentages throughout: a skill value of 150 with 20 extra skill damage gives a base of
        // 180, and a damage stat of 200 makes that 360. The random factor then spreads it from
        // about 324 to 396, before damageMultiply.
        double damage = base / 100.0 * statOf(*caster, damageType) * engine::Random::range(0.9f, 1.1f) * damageMultiply;
        const double criticalDamage = statOf(*caster, Stat::CriticalDamage) / 100.0;
        bool isCritical = false;
        bool isSuperCritical = false;
        // With this buff the hit is critical without a roll, and the branch with the critical
        // chance and the death sword is not entered.
        if (const auto buff = BuffManager::getBuffData(owner, BuffManager::BuffType::ChargedSmash)) {
            // Kept as designed: the buff's bonus is added to the critical damage, not multiplied.
            damage = damage * criticalDamage + (buff->buffValue / 100.0 + 1.0);
            isCritical = true;
        } else if (engine::Random::range(0, 10000) / 100.0 < statOf(*caster, Stat::CriticalChance)) {
            // The roll that leads here moves in steps of 0.01 percent: with a chance of 25.5, a
            // roll of 2549 is critical and 2550 is not. A CriticalDamage of 150 then multiplies
            // the damage by 1.5.
            damage *= criticalDamage;
            isCritical = true;
            // Rolled only after an ordinary critical hit and multiplied on top of it: a critical
            // factor of 1.5 and a death sword factor of 2 make 3 in all. The null test must come
            // first, as casters of other classes give null here.
            if (const auto* warrior = dynamic_cast<const WarriorObject*>(caster); warrior != nullptr && warrior->rollDeathSword()) {
                damage *= warrior->deathSwordFactor();
                isSuperCritical = true;
            }
        }
        // Any other type than PhysicalDamage is handled as magical from here on, in the text, the
        // calculation and the health loss.
        const bool isPhysical = damageType == Stat::PhysicalDamage;
        const TextType textType = isPhysical ? (isSuperCritical ? TextType::SuperCritical
                                                : isCritical    ? TextType::CriticalDamage
                                                                : TextType::MonsterPhysicalDamage)
                                             : (isCritical ? TextType::MagicalCriticalDamage : TextType::MonsterMagicalDamage);
        // With chainDamageText, the last number this cast showed over this same target becomes the
        // parent of the new one. The first hit on a target finds none and passes null.
        DamageTextObject* parent = nullptr;
        if (chainDamageText)
            if (const auto texts = m_lastDamageTextObjectData.find(id); texts != m_lastDamageTextObjectData.end())
                if (const auto last = texts->second.find(targetUnit); last != texts->second.end()) parent = last->second.get();
        if (!scriptDamage.empty())
            DamageTextObject::spawnDamageText(TextType::Editable, scattered(targetUnit->topPosition()), 0.0, scriptDamage, parent, 1.0f);
        // This result is for the number on screen. The target's decreaseHP is given the damage
        // from before this calculation, so the two must not be swapped.
        const double shown = isPhysical ? UnitManager::calculatePhysicalDamage(targetUnit, caster, damage, 0.0)
                                        : UnitManager::calculateMagicalDamage(targetUnit, caster, damage, 0.0);
        DamageTextObject* text = DamageTextObject::spawnDamageText(textType, scattered(targetUnit->topPositionForDamageText()), shown, "", parent, 1.0f);
        // Only a running cast keeps its numbers: a late hit of a cleared one would leave an entry for good.
        if (text != nullptr && isRegisteredCast(id)) m_lastDamageTextObjectData[id][targetUnit] = text;
        targetUnit->decreaseHP(isPhysical ? damage : 0.0, isPhysical ? 0.0 : damage, caster, isCritical, true, 1.0f, false, false);
    }
    // Stands outside the damage block so that a hit without damage still applies its effect. On a
    // damaging hit it follows the health loss.
    if (ccType != UnitManager::CrowdControlType::None) targetUnit->setCrowdControl(ccType, ccDuration, ccValue);
}

// The plain hit: no extra text, no chained numbers and a multiplier of 1.
void SkillManager::skillAttack(const SkillDataRef& skillData, UnitObject* caster, UnitObject* targetUnit, Stat damageType,
                               std::int64_t id, UnitManager::CrowdControlType ccType, float ccDuration, float ccValue) {
    skillAttack(skillData, caster, targetUnit, damageType, id, "", false, 1.0, ccType, ccDuration, ccValue);
}

// Crowd control without damage: Stat::None skips the damage block, so no number appears and no
// health is taken.
void SkillManager::skillAttack(const SkillDataRef& skillData, UnitObject* caster, UnitObject* targetUnit, std::int64_t id,
                               UnitManager::CrowdControlType ccType, float ccDuration, float ccValue) {
    skillAttack(skillData, caster, targetUnit, Stat::None, id, "", false, 1.0, ccType, ccDuration, ccValue);
}
