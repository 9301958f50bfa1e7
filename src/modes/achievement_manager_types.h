/*
 * Gives each achievement kind a fixed 32-bit number and lists the same kinds by name for the
 * enum-name registration. The numbers follow from position alone, so the enum's order and the name
 * list below have to change together.
 */
#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// AchievementManager::AchievementType, apart from the manager so that the record headers need not include
// it (the manager names it by an alias).
struct AchievementManagerTypes {
    // Normal 0-9, Grow 10-26, Equipment 27-33, Battle 34-41, Friendship 42-47.
    enum class AchievementType : std::int32_t {
        // Just None has a written value; the rest count up from GoldGain = 0, which makes
        // LevelUp10 10 and GetSkillPoint 20. An entry inserted in the middle would shift the
        // numbers after it and break the ranges above.
        None = -1, GoldGain, UseHPPotion, UseMPPotion, PetCatchSuccess, PetCatchFail, SellItem, InventoryFull,
        WatchAds, Die, MixMonsterBooty, LevelUp10, LevelUp30, LevelUp50, LevelUp80, LevelUp100, LevelUp120,
        LevelUp140, LevelUp160, LevelUp180, LevelUp200, GetSkillPoint, Warrior2ndChangeJob,
        Warrior3rdChangeJob, Archer2ndChangeJob, Archer3rdChangeJob, Wizard2ndChangeJob, Wizard3rdChangeJob,
        UseMaterialForEquipmentLevelUp, ReinforcementSuccess, ReinforcementFail, TryAmplification,
        GetEpicAmplificationGrade, GetUniqueAmplificationGrade, GetLegendAmplificationGrade, AutoLevelUp,
        StealMonster, HuntMonsterManualy, HuntMonsterAutomatically, CastSkillManualy, HuntMiniBoss, HuntBoss,
        // Length comes right after RefusalParty (47), so it equals 48, the number of real kinds,
        // and has to stay last.
        MultipleKill, MakeFriend, UnFriend, MakeParty, UnParty, UseMegaphone, RefusalParty, Length,
    };
};

// The registered type name keeps the AchievementManager+ prefix although the enum is nested in
// AchievementManagerTypes.
VELOR_ENUM(AchievementManagerTypes::AchievementType, "AchievementManager+AchievementType",
           None, GoldGain, UseHPPotion, UseMPPotion, PetCatchSuccess, PetCatchFail, SellItem, InventoryFull,
           WatchAds, Die, MixMonsterBooty, LevelUp10, LevelUp30, LevelUp50, LevelUp80, LevelUp100, LevelUp120,
           LevelUp140, LevelUp160, LevelUp180, LevelUp200, GetSkillPoint, Warrior2ndChangeJob,
           Warrior3rdChangeJob, Archer2ndChangeJob, Archer3rdChangeJob, Wizard2ndChangeJob, Wizard3rdChangeJob,
           UseMaterialForEquipmentLevelUp, ReinforcementSuccess, ReinforcementFail, TryAmplification,
           GetEpicAmplificationGrade, GetUniqueAmplificationGrade, GetLegendAmplificationGrade, AutoLevelUp,
           StealMonster, HuntMonsterManualy, HuntMonsterAutomatically, CastSkillManualy, HuntMiniBoss,
           HuntBoss, MultipleKill, MakeFriend, UnFriend, MakeParty, UnParty, UseMegaphone, RefusalParty, Length);
