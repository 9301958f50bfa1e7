#pragma once

#include <cstdint>
#include <memory>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "modes/achievement_manager_types.h"

// Achievements and their progress.
class AchievementManager : public Singleton<AchievementManager> {
    VELOR_CLASS(AchievementManager)
public:
    using AchievementType = AchievementManagerTypes::AchievementType;

    // The account's rank by achievement points.
    enum class AchievementTierType : std::int32_t { None = -1, Bronze = 0, Silver, Gold, Platinum, Diamond, Length };

    // Stand-in: the three operations below do nothing yet (they come with the achievements).
    // Adds to an achievement's progress.
    static void increaseAchievementValue(AchievementType achievementType, double value);
    // Raises an achievement's progress to value.
    static void setAchievementValue(AchievementType achievementType, double value);
    // Makes sure every achievement has its record and brings completion up to date.
    static void refreshAchievementData();

    // The account's progress record of the kind, or null. Stand-in: only reads the save, so a new
    // save has none yet (the records come with the achievements).
    static std::shared_ptr<DataManager::AchievementData> getAchievementData(AchievementType achievementType);
    // The goal of a grade of the kind. Stand-in: 0 yet (comes with the achievements).
    static double getGoalValue(AchievementType achievementType, int grade);
    // The account's main-stat percentage from achievement points. Stand-in: 0 yet (comes with the
    // achievements).
    static double getMainStatBonus();
    // The icon of a tier: the atlas row "AchievementTier_" + its name (placeholders yet).
    static std::shared_ptr<const engine::Sprite> getAchievementTierIconSprite(AchievementTierType tierType);
};

VELOR_ENUM(AchievementManager::AchievementTierType, "AchievementManager+AchievementTierType", None, Bronze, Silver, Gold,
           Platinum, Diamond, Length);
