/*
 * Looks up display data for stats (title, unit suffix, icon) and applies the TearOfGoddess items
 * that raise or lower a character's accumulated total. The lookups use tables, enum order or the
 * manager's icon list, and answer with an empty or null result when nothing fits. The item path
 * checks type and stock, consumes one item, rolls for success, draws a change within the type's
 * bounds, stores the clamped total and then refreshes the character's object if there is one.
 */
#include "data/stat_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "units/character_object.h"

namespace {

using S = StatManager::StatType;
using C = StatManager::ConsumableType;

constexpr int kStatCount = static_cast<int>(S::Length);

// Title keys by stat value; PotionValueIncreases has no key of its own and shows the accuracy title.
constexpr std::array<std::string_view, kStatCount> kTitleKeys = {
    "STAT_PHYSICAL_DAMAGE", "STAT_MAGICAL_DAMAGE", "STAT_PHYSICAL_ARMOR", "STAT_MAGICAL_ARMOR", "STAT_HP",
    "STAT_ATTACK_SPEED", "STAT_ATTACK_SPEED", "STAT_ATTACK_SPEED", "STAT_LIFE_STEAL", "STAT_CRITICAL_CHANCE",
    "STAT_CRITICAL_DAMAGE", "STAT_ABSOLUTE_ARMOR", "STAT_MANA", "STAT_HP_HEAL", "STAT_MANA_HEAL",
    "STAT_SKILL_COOLTIME_DECREASE", "STAT_SKILL_MANA_CONSUMPTION_DECREASE", "STAT_EVADE", "STAT_ACCURACY",
    "STAT_DROP_CHANCE", "STAT_GOLD_GAIN", "STAT_MINI_BOSS_APPEAR_CHANCE", "STAT_SPEED", "STAT_ATTACK_RANGE",
    "STAT_SLOW", "STAT_NORMAL_MONSTER_DAMAGE", "STAT_BOSS_DAMAGE", "STAT_FEAR", "STAT_SPEED", "",
    "STAT_EXTRA_EXP", "STAT_CCIGNORE", "STAT_PENETRATION", "STAT_KNOCKBACK", "STAT_EXTRA_ATTACK_RANGE",
    "STAT_COUNTER_ATTACK", "STAT_HP_HEAL", "STAT_MANA_HEAL", "STAT_HP", "STAT_MANA", "STAT_PHYSICAL_ARMOR",
    "STAT_MAGICAL_ARMOR", "STAT_PHYSICAL_DAMAGE", "STAT_MAGICAL_DAMAGE", "STAT_CRITICAL_DAMAGE",
    "STAT_SKILL_DAMAGE",
};

// Guards the index into the title table: negative values, Length itself and anything above it are
// rejected.
bool isStat(S statType) {
    const int v = static_cast<int>(statType);
    return v >= 0 && v < kStatCount;
}

struct TearBounds {
    C type;
    double min;
    double max;
};

// The bounds are symmetric and widen by 0.1 per row. A type without a row gets 0 for both bounds
// from the getters below.
constexpr std::array<TearBounds, 5> kTearBounds = {{
    {C::KingMushroom_TearOfGoddess, -0.1, 0.1},
    {C::SteelMammoth_TearOfGoddess, -0.2, 0.2},
    {C::KingScorpion_TearOfGoddess, -0.3, 0.3},
    {C::KingHermitCrab_TearOfGoddess, -0.4, 0.4},
    {C::KingSlime_TearOfGoddess, -0.5, 0.5},
}};

const TearBounds* tearBounds(C type) {
    for (const TearBounds& b : kTearBounds)
        if (b.type == type) return &b;
    return nullptr;
}

}  // namespace

std::string StatManager::getStatTitleKey(StatType statType) {
    return isStat(statType) ? std::string(kTitleKeys[static_cast<size_t>(statType)]) : std::string();
}

std::string StatManager::getStatTitleName(StatType statType) {
    // An unknown stat and a stat with a blank table entry both arrive as an empty key, which is
    // answered without a translation lookup.
    const std::string key = getStatTitleKey(statType);
    return key.empty() ? std::string() : I18NManager::Get(key);
}

std::string StatManager::getStatDescriptionTailString(StatType statType) {
    switch (statType) {
        case S::ExtraAttackSpeed:
        case S::LifeSteal:
        case S::CriticalChance:
        case S::CriticalDamage:
        case S::AbsoluteArmor: return "%";
        default: break;
    }
    const int v = static_cast<int>(statType);
    // Relies on the enum order: every value from SkillCooltimeDecrease through ExtraSkillDamage
    // gets the percent sign, so a new stat placed between them gets it too.
    return v >= static_cast<int>(S::SkillCooltimeDecrease) && v <= static_cast<int>(S::ExtraSkillDamage) ? "%" : "";
}

StatManager::SpriteRef StatManager::getStatIconSprite(StatType statType) {
    const StatManager* manager = instance();
    if (manager == nullptr) return nullptr;
    // The first entry for a stat wins if the list holds several.
    for (const StatIconData& icon : manager->statIconSpriteList)
        if (icon.currentStatType == statType) return icon.sprite;
    return nullptr;
}

bool StatManager::isTearOfGoddess(ConsumableType type) {
    // Decided by the enum name alone, so a new type counts as soon as its name contains this text,
    // while its bounds come from the separate table.
    return record::enumName(type).find("_TearOfGoddess") != std::string_view::npos;
}

StatManager::ConsumableType StatManager::getTearOfGoddessType(MonsterManager::MonsterType bossType) {
    if (!MonsterManager::isBossMonster(bossType)) return C::None;
    // Pairs the two enums by name: a boss named KingSlime leads to KingSlime_TearOfGoddess, so
    // renaming a value on one side breaks the pair.
    const std::string name = std::string(record::enumName(bossType)) + "_TearOfGoddess";
    return Util::ToEnum(name, C::None);
}

double StatManager::getTotalTearOfGoddessValue(const DataManager::CharacterData& targetCharacterData) {
    return targetCharacterData.totalTearOfGoddessValue;
}

double StatManager::getMinTearOfGoddess(ConsumableType tearOfGoddessType) {
    const TearBounds* b = tearBounds(tearOfGoddessType);
    return b != nullptr ? b->min : 0.0;
}

double StatManager::getMaxTearOfGoddess(ConsumableType tearOfGoddessType) {
    const TearBounds* b = tearBounds(tearOfGoddessType);
    return b != nullptr ? b->max : 0.0;
}

void StatManager::increaseTearOfGoddess(DataManager::CharacterData& targetCharacterData, ConsumableType tearOfGoddessType) {
    if (!isTearOfGoddess(tearOfGoddessType)) return;
    if (InventoryManager::getConsumableItemCount(targetCharacterData, tearOfGoddessType) < 1) return;
    // The item is used up before the roll, so a failed attempt costs it too.
    InventoryManager::consumeConsumableItem(targetCharacterData, tearOfGoddessType, 1, false);

    const double roll = targetCharacterData.tearOfGoddessSuccessRandom.getRandomValue(0, 100);
    const float minValue = static_cast<float>(getMinTearOfGoddess(tearOfGoddessType));
    const float maxValue = static_cast<float>(getMaxTearOfGoddess(tearOfGoddessType));
    const bool isMine = targetCharacterData.isMine;
    const double threshold = isMine ? 100.0 : 170.0;
    const double lowRollLimit = isMine ? 70.0 : 88.0;
    const double total = targetCharacterData.totalTearOfGoddessValue;
    // Below the threshold a low roll wins, from the threshold on only a high one. With isMine set,
    // a roll of 70 succeeds at a total of 99.9 but fails at 100, where it takes more than 80.
    // Other characters switch at 170 and win with rolls up to 88 before that.
    const bool isSuccess = total < threshold ? roll <= lowRollLimit : roll > 80.0;

    // For KingScorpion_TearOfGoddess a success draws between 0 and 0.3, a failure between -0.3 and
    // 0.
    const double change = isSuccess ? engine::Random::range(0.0f, maxValue) : engine::Random::range(minValue, 0.0f);
    const double next = total + change;
    // The total does not drop below zero: 0.1 with a change of -0.25 is stored as 0. A sum that is
    // not finite discards the change.
    targetCharacterData.totalTearOfGoddessValue = std::isfinite(next) ? std::max(next, 0.0) : std::max(total, 0.0);

    if (isMine) {
        DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::TearOfGoddess);
        // The sound follows the drawn change, not isSuccess, so a successful roll that draws
        // exactly 0 plays fx_fail.
        AudioManager::playEffectSound(change > 0.0 ? "fx_get_reward" : "fx_fail", 1.0f);
    }
    // Comes after the new total is stored, so the refresh can take it into account; without an
    // object only the data changes.
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(targetCharacterData))
        character->refreshCharacterStat();
}
