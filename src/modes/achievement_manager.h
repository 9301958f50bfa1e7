#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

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

    // The game-services platform's id of each achievement, issued for this game (settings).
    static inline const std::map<AchievementType, std::string> achievementPlatformIds = {
        {AchievementType::GoldGain, "velor_achievement_00_gold_gain"},
        {AchievementType::UseHPPotion, "velor_achievement_01_use_hppotion"},
        {AchievementType::UseMPPotion, "velor_achievement_02_use_mppotion"},
        {AchievementType::PetCatchSuccess, "velor_achievement_03_pet_catch_success"},
        {AchievementType::PetCatchFail, "velor_achievement_04_pet_catch_fail"},
        {AchievementType::SellItem, "velor_achievement_05_sell_item"},
        {AchievementType::InventoryFull, "velor_achievement_06_inventory_full"},
        {AchievementType::WatchAds, "velor_achievement_07_watch_ads"},
        {AchievementType::Die, "velor_achievement_08_die"},
        {AchievementType::MixMonsterBooty, "velor_achievement_09_mix_monster_booty"},
        {AchievementType::LevelUp10, "velor_achievement_10_level_up_10"},
        {AchievementType::LevelUp30, "velor_achievement_11_level_up_30"},
        {AchievementType::LevelUp50, "velor_achievement_12_level_up_50"},
        {AchievementType::LevelUp80, "velor_achievement_13_level_up_80"},
        {AchievementType::LevelUp100, "velor_achievement_14_level_up_100"},
        {AchievementType::LevelUp120, "velor_achievement_15_level_up_120"},
        {AchievementType::LevelUp140, "velor_achievement_16_level_up_140"},
        {AchievementType::LevelUp160, "velor_achievement_17_level_up_160"},
        {AchievementType::LevelUp180, "velor_achievement_18_level_up_180"},
        {AchievementType::LevelUp200, "velor_achievement_19_level_up_200"},
        {AchievementType::GetSkillPoint, "velor_achievement_20_get_skill_point"},
        {AchievementType::Warrior2ndChangeJob, "velor_achievement_21_warrior_2nd_change_job"},
        {AchievementType::Warrior3rdChangeJob, "velor_achievement_22_warrior_3rd_change_job"},
        {AchievementType::Archer2ndChangeJob, "velor_achievement_23_archer_2nd_change_job"},
        {AchievementType::Archer3rdChangeJob, "velor_achievement_24_archer_3rd_change_job"},
        {AchievementType::Wizard2ndChangeJob, "velor_achievement_25_wizard_2nd_change_job"},
        {AchievementType::Wizard3rdChangeJob, "velor_achievement_26_wizard_3rd_change_job"},
        {AchievementType::UseMaterialForEquipmentLevelUp, "velor_achievement_27_use_material_for_equipment_level_up"},
        {AchievementType::ReinforcementSuccess, "velor_achievement_28_reinforcement_success"},
        {AchievementType::ReinforcementFail, "velor_achievement_29_reinforcement_fail"},
        {AchievementType::TryAmplification, "velor_achievement_30_try_amplification"},
        {AchievementType::GetEpicAmplificationGrade, "velor_achievement_31_get_epic_amplification_grade"},
        {AchievementType::GetUniqueAmplificationGrade, "velor_achievement_32_get_unique_amplification_grade"},
        {AchievementType::GetLegendAmplificationGrade, "velor_achievement_33_get_legend_amplification_grade"},
        {AchievementType::AutoLevelUp, "velor_achievement_34_auto_level_up"},
        {AchievementType::StealMonster, "velor_achievement_35_steal_monster"},
        {AchievementType::HuntMonsterManualy, "velor_achievement_36_hunt_monster_manualy"},
        {AchievementType::HuntMonsterAutomatically, "velor_achievement_37_hunt_monster_automatically"},
        {AchievementType::CastSkillManualy, "velor_achievement_38_cast_skill_manualy"},
        {AchievementType::HuntMiniBoss, "velor_achievement_39_hunt_mini_boss"},
        {AchievementType::HuntBoss, "velor_achievement_40_hunt_boss"},
        {AchievementType::MultipleKill, "velor_achievement_41_multiple_kill"},
        {AchievementType::MakeFriend, "velor_achievement_42_make_friend"},
        {AchievementType::UnFriend, "velor_achievement_43_un_friend"},
        {AchievementType::MakeParty, "velor_achievement_44_make_party"},
        {AchievementType::UnParty, "velor_achievement_45_un_party"},
        {AchievementType::UseMegaphone, "velor_achievement_46_use_megaphone"},
        {AchievementType::RefusalParty, "velor_achievement_47_refusal_party"},
    };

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
