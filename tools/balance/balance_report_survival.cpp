// BalanceReport: staying alive on the field of the level, the potions the auto rules drink for it,
// and the mana potions of the skills.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "skills/skill_manager.h"
#include "tools/balance/balance_report.h"
#include "units/unit_object.h"

namespace {

using Stat = StatManager::StatType;
using CT = CharacterManager::CharacterType;
using SkillType = SkillManager::SkillType;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Hours in a report hour's seconds.
constexpr double kHour = 3600.0;

// Per second of a share of the maximum given back every cool-down; nothing without a cool-down.
double shareRate(double maximum, double share, double cooltime) { return cooltime > 0.0 ? maximum * share / cooltime : 0.0; }

}  // namespace

double BalanceReport::touchShare(CharacterManager::CharacterType characterType) {
    // The warrior fights in its monster's reach; the ranged jobs hit from further and are reached
    // for about half the fight (fitted to the HP potions of an hour of an archer of level 30 on
    // Field2_5, docs/balance.md).
    return characterType == CT::Warrior ? 1.0 : 0.45;
}

double BalanceReport::Healing::perSecond() const {
    return regenPerSecond + shareRate(maxHp, potionShare, potionCooltime) + shareRate(maxHp, healShare, healCooltime);
}

double BalanceReport::Healing::perPotion() const { return maxHp * std::min(potionShare, 1.0 - threshold); }

double BalanceReport::secondsToFall(const Healing& healing, double drainPerSecond) {
    if (!(healing.maxHp > 0.0)) return 0.0;
    const double aboveThreshold = drainPerSecond - healing.regenPerSecond;
    const double belowThreshold = drainPerSecond - healing.perSecond();
    if (belowThreshold <= 0.0) return kNaN;
    // Down to the threshold on the regeneration alone, then against everything that heals.
    return healing.maxHp * (1.0 - healing.threshold) / aboveThreshold + healing.maxHp * healing.threshold / belowThreshold;
}

double BalanceReport::deathsPerKill(const Healing& healing, double drainPerSecond, double touchSeconds, double restSeconds) {
    if (!(healing.maxHp > 0.0) || !(drainPerSecond > 0.0) || !(touchSeconds > 0.0)) return 0.0;
    const double heal = healing.perSecond();
    // HP lost in one fight at the threshold, and what the walk after it gives back.
    const double fight = (drainPerSecond - heal) * touchSeconds;
    // A fight that takes more than the whole HP kills however long the walks are.
    if (fight > healing.maxHp) return fight / healing.maxHp;
    const double lost = fight - heal * std::max(restSeconds, 0.0);
    return lost > 0.0 ? lost / healing.maxHp : 0.0;
}

double BalanceReport::potionsPerKill(const Healing& healing, double drainPerSecond, double touchSeconds, double restSeconds) {
    if (!(healing.perPotion() > 0.0) || !(healing.potionCooltime > 0.0) || !(drainPerSecond > 0.0)) return 0.0;
    const double seconds = std::max(touchSeconds, 0.0) + std::max(restSeconds, 0.0);
    // What the regeneration and Heal leave over a kill falls to the potions.
    const double others = healing.regenPerSecond + shareRate(healing.maxHp, healing.healShare, healing.healCooltime);
    const double need = drainPerSecond * std::max(touchSeconds, 0.0) - others * seconds;
    if (need <= 0.0) return 0.0;
    return std::min(need / healing.perPotion(), seconds / healing.potionCooltime);
}

void BalanceReport::addSurvival(LevelRow& row, const DataManager::CharacterData& record, const UnitManager::StatData& stat,
                                double drainPerSecond, double restSecondsPerKill) {
    row.hpPotion = record.currentHPPotionType;
    row.mpPotion = record.currentManaPotionType;
    row.hpPotionStack = InventoryManager::getConsumableItemCount(record, row.hpPotion);
    row.mpPotionStack = InventoryManager::getConsumableItemCount(record, row.mpPotion);

    Healing healing;
    healing.maxHp = stat.getValue(Stat::BaseHp);
    healing.regenPerSecond = stat.getValue(Stat::HpHeal) / UnitObject::autoHealInterval;
    healing.threshold = record.autoUseHPPotionAmount;
    if (row.hpPotionStack > 0) {
        healing.potionShare = PotionManager::getPotionPercent(record, row.hpPotion) / 100.0;
        healing.potionCooltime = PotionManager::getPotionCooltime(row.hpPotion);
    }
    // The auto rules cast the wizard's Heal before a potion.
    if (record.characterType == CT::Wizard && SkillManager::isCanUseSkill(record, SkillType::Heal, true)) {
        healing.healShare = SkillManager::getSkillValue(&record, SkillType::Heal, 1, true) / 100.0;
        healing.healCooltime = SkillManager::getSkillCooltime(record, SkillType::Heal);
    }
    row.potionHealPerSecond = healing.perSecond();
    row.secondsToFallWithPotions = secondsToFall(healing, drainPerSecond);
    row.deathsPerHour = row.killsPerHour * deathsPerKill(healing, drainPerSecond, row.touchSecondsPerKill, restSecondsPerKill);
    row.hpPotionsDrunkPerHour = row.killsPerHour * potionsPerKill(healing, drainPerSecond, row.touchSecondsPerKill, restSecondsPerKill);

    // Mana: what the skills would spend with mana enough (the auto timer's casts, none held back
    // for mana) beyond the regeneration, at the mana potion's share and cool-down.
    row.mpPotionsDrunkPerHour = 0.0;
    if (row.mpPotionStack > 0 && PotionManager::getPotionCooltime(row.mpPotion) > 0.0f) {
        UnitManager::StatData unlimited = stat;
        const double maxMana = stat.getValue(Stat::Mana);
        unlimited.setValue(Stat::Mana, 1e12);
        double spent = 0.0;
        for (const auto& [type, perSecond] : AutoCastModel::play(record, unlimited).castsPerSecond)
            spent += perSecond * SkillManager::getRequireMana(record, stat, type, false);
        const double need = spent - stat.getValue(Stat::ManaHeal) / UnitObject::autoHealInterval;
        const double perPotion = maxMana * std::min(PotionManager::getPotionPercent(record, row.mpPotion) / 100.0, 1.0 - record.autoUseManaPotionAmount);
        if (need > 0.0 && perPotion > 0.0)
            row.mpPotionsDrunkPerHour = std::min(need * kHour / perPotion, kHour / PotionManager::getPotionCooltime(row.mpPotion));
    }
}
