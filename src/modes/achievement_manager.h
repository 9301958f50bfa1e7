#pragma once

#include "core/singleton.h"
#include "modes/achievement_manager_types.h"

// Achievements and their progress.
class AchievementManager : public Singleton<AchievementManager> {
    VELOR_CLASS(AchievementManager)
public:
    using AchievementType = AchievementManagerTypes::AchievementType;

    // Stand-ins: the three operations below do nothing yet (they come with the achievements).
    // Adds to an achievement's progress.
    static void increaseAchievementValue(AchievementType /*achievementType*/, double /*value*/) {}
    // Raises an achievement's progress to value.
    static void setAchievementValue(AchievementType /*achievementType*/, double /*value*/) {}
    // Makes sure every achievement has its record and brings completion up to date.
    static void refreshAchievementData() {}
};
