#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "data/data_manager.h"
#include "data/stat_manager_types.h"
#include "engine/render/sprite.h"
#include "items/inventory_manager_types.h"
#include "monsters/monster_manager_types.h"

// Stat types, their caps and how the screens show them.
class StatManager : public Singleton<StatManager> {
    VELOR_CLASS(StatManager)
public:
    using StatType = StatManagerTypes::StatType;

    static constexpr double maxArmorPenetration = 90.0;
    static constexpr double maxSlowValue = 99.0;
    static constexpr double maxFearValue = 99.0;
    static constexpr double maxSkillCooltimeDecrease = 100.0;
    static constexpr double maxAbsoluteArmor = 90.0;
    static constexpr double maxSkillManaConsumptionDecrease = 80.0;
    static constexpr double maxEvade = 50.0;
    static constexpr double maxLifeSteal = 1.5;
    static constexpr double maxMoveSpeedRatio = 1.5;

    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    // The icon the scene gives one stat.
    struct StatIconData {
        StatType currentStatType = StatType::None;
        SpriteRef sprite;
    };

    // Stat icons set in the scene, any subset in any order.
    std::vector<StatIconData> statIconSpriteList;

    // The stat's translated title; "" for ExtraBasicAttackDamage and values outside the stats.
    static std::string getStatTitleName(StatType statType);
    // The text key of the stat's title; "" when it has none.
    static std::string getStatTitleKey(StatType statType);
    // "%" for percentage stats, "" otherwise.
    static std::string getStatDescriptionTailString(StatType statType);
    // The sprite of the first icon entry of the stat, or nullptr.
    static SpriteRef getStatIconSprite(StatType statType);

    using ConsumableType = InventoryManagerTypes::InventoryConsumableItemType;

    // True for the five Tear-of-Goddess consumables.
    static bool isTearOfGoddess(ConsumableType type);
    // The Tear-of-Goddess item of a world boss; None for any other monster.
    static ConsumableType getTearOfGoddessType(MonsterManagerTypes::MonsterType bossType);
    // The permanent main-stat percent bonus the character has from Tear-of-Goddess items.
    static double getTotalTearOfGoddessValue(const DataManager::CharacterData& targetCharacterData);
    // The change of a failed use (negative); 0 for other items.
    static double getMinTearOfGoddess(ConsumableType tearOfGoddessType);
    // The largest change of a successful use; 0 for other items.
    static double getMaxTearOfGoddess(ConsumableType tearOfGoddessType);
    // Uses one held Tear-of-Goddess item: a roll on the character's stored stream decides success,
    // the change is drawn between 0 and max, or min and 0, and the total never goes below 0.
    // Does not save.
    static void increaseTearOfGoddess(DataManager::CharacterData& targetCharacterData, ConsumableType tearOfGoddessType);
};
