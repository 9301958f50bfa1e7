#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "modes/achievement_manager_types.h"

// Achievements and their progress.
class AchievementManager : public Singleton<AchievementManager> {
    VELOR_CLASS(AchievementManager)
public:
    using AchievementType = AchievementManagerTypes::AchievementType;

    // The account's rank by achievement points.
    enum class AchievementTierType : std::int32_t { None = -1, Bronze = 0, Silver, Gold, Platinum, Diamond, Length };
    // The five groups of kinds, by value range.
    enum class AchievementCategoryType : std::int32_t { None = -1, Normal = 0, Grow, Equipment, Battle, Friendship, Length };

    // One queued banner.
    struct AchievementCompleteData {
        AchievementType achievementType = AchievementType::None;
        std::int32_t grade = 0;
        bool operator==(const AchievementCompleteData&) const = default;
    };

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

    // Adds value to the kind's progress and checks its goal. No save.
    static void increaseAchievementValue(AchievementType achievementType, double value);
    // Raises the kind's progress to value when larger (never lowers), then checks its goal. No save.
    static void setAchievementValue(AchievementType achievementType, double value);
    // Creates the missing records (grade 1, value 0, both maps), reports every claimed grade to the
    // platform again and saves; called on entering the character select.
    static void refreshAchievementData();

    // The account's progress record of the kind, or null while the save lacks it (refreshAchievementData
    // and the first count make it).
    static std::shared_ptr<DataManager::AchievementData> getAchievementData(AchievementType achievementType);
    // The goal of a grade of the kind: goalValue1..3 for grades 1..3, else 0 (0 without a row).
    static double getGoalValue(AchievementType achievementType, int grade);
    // The grade reached its goal and is not yet claimed; rebuilds missing maps first.
    static bool isCanComplete(AchievementType achievementType, int grade);
    // Claims the kind's current grade: platform report, diamonds to the current character, the next
    // grade, forced save. Nothing when the grade is not claimable or no character is current.
    static void completeAchievement(AchievementType achievementType);
    // baseScore + increaseScore x (grade - 1).
    static int getCompletePoint(AchievementType achievementType, int grade);
    // The diamonds of claiming the grade: floor(points of grades 1..grade / 5 x 1.5) in single precision.
    static int getCompleteRewardValue(AchievementType achievementType, int grade);
    // The points of every claimed grade of every kind.
    static int getTotalAchievementPoint();
    // Bronze below 2500, then a tier every 2500 points up to Diamond from 10000.
    static AchievementTierType getAchievementTierType(double point);
    static std::string getTierName(AchievementTierType tierType);
    // The account's main-stat percentage: the total points / 138.134.
    static double getMainStatBonus();
    // Entry [tier] of achievementTierIconSpriteList (the atlas row "AchievementTier_" + tier while the
    // list is not filled), or null for None and Length.
    static std::shared_ptr<const engine::Sprite> getAchievementTierIconSprite(AchievementTierType tierType);
    // Entry 0 of achievementListIconSpriteList below 31 points, 1 below 61, else 2.
    static std::shared_ptr<const engine::Sprite> getAchievementListIcon(double point);
    static AchievementCategoryType getCategoryType(AchievementType achievementType);
    // "[CATEGORY] NAME", with " I".." III" for the grade when the kind has more than one.
    static std::string getAchievementName(AchievementType achievementType, int grade);
    // The kind's description with {0} the grade's goal ("N0").
    static std::string getAchievementDescription(AchievementType achievementType, int grade);

    // The banner's end: drops the shown entry and shows the next one, or switches the banner off.
    void OnEndAchievementCompleteEvent();
    // The tier icons ("AchievementTier_" + tier) and the list icons ("AchievementListIcon_1".."_3").
    static void setDefaultSprites();

    // Queued banners, the shown one first; in memory only.
    static inline std::vector<AchievementCompleteData> reservedAchievementCompleteTypeList;
    static inline std::vector<std::shared_ptr<const engine::Sprite>> achievementTierIconSpriteList;
    static inline std::vector<std::shared_ptr<const engine::Sprite>> achievementListIconSpriteList;

    // The banner (its clip "AchievementComplete" calls OnEndAchievementCompleteEvent at its end) and its text.
    engine::Ref<engine::GameObject> achievementCompleteObject;
    engine::Ref<engine::ui::Text> achievementCompleteNameText;
    // The banner's clip name and length in seconds.
    static constexpr const char* kBannerClip = "AchievementComplete";
    static constexpr float kBannerSeconds = 3.0f;

private:
    // The kind's record, made as refreshAchievementData makes it when missing; null without a save.
    static std::shared_ptr<DataManager::AchievementData> ensureAchievementData(AchievementType achievementType);
    // Announces the current grade once when its goal is reached; redraws the open window.
    static void checkGoal(DataManager::AchievementData& record);
    // Queues a banner; shown at once when it is the only one.
    static void reserveComplete(AchievementType achievementType, int grade);
    // Shows the first queued banner, or switches the banner off with none.
    void showFirstComplete();
};

VELOR_ENUM(AchievementManager::AchievementTierType, "AchievementManager+AchievementTierType", None, Bronze, Silver, Gold,
           Platinum, Diamond, Length);
VELOR_ENUM(AchievementManager::AchievementCategoryType, "AchievementManager+AchievementCategoryType", None, Normal, Grow,
           Equipment, Battle, Friendship, Length);
