#include "characters/level_start.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/level_manager.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "items/weapon_manager.h"
#include "skills/skill_manager.h"

namespace {

using Resource = GameResourcesManager::GameResourceType;
using SkillType = SkillManager::SkillType;
using Grade = InventoryManagerTypes::Grade;
using WeaponKind = WeaponManagerTypes::WeaponTypeData;
using ArmorKind = ArmorManagerTypes::ArmorTypeData;
using AccessoryKind = AccessoryManagerTypes::AccessoryTypeData;

// The first character level of each grade, C to SR.
constexpr std::int64_t kGradeStart[] = {1, 30, 60, 100, 140, 180};
constexpr int kGradeCount = static_cast<int>(std::size(kGradeStart));

// The first character level of each reinforcement step, 1 to 20, of a weapon, an armour and an
// accessory: the step the scrolls and gold of the levels hunted below it pay for, each step at its
// expected tries, a family's scrolls shared by its pieces worn (one weapon, four armours, five
// accessories). The balance report computes them (levels.tsv's earnedForgeLevel,
// earnedArmorForgeLevel and earnedAccessoryForgeLevel columns; its content test holds these tables
// within a step of them): after a change to the drops, the forge's sheet or the pace, take the first
// level of each step from those columns. A step past level 200 is never reached.
constexpr std::int64_t kWeaponStepStart[] = {17, 26, 31, 35, 38, 41, 44, 46, 48, 51, 54, 57, 59, 62, 65, 67, 70, 72, 74, 77};
constexpr std::int64_t kArmorStepStart[] = {34, 45, 53, 61, 69, 75, 82, 87, 92, 97, 103, 109, 114, 119, 125, 130, 135, 140, 146, 152};
constexpr std::int64_t kAccessoryStepStart[] = {37, 49, 59, 68, 76, 84, 90, 95, 102, 109, 115, 121, 127, 133, 139, 145, 152, 157, 162, 167};

template <std::size_t N>
int stepAt(const std::int64_t (&starts)[N], std::int64_t level) {
    int step = 0;
    while (step < static_cast<int>(N) && level >= starts[step]) ++step;
    return std::min(step, InventoryManager::getReinforcementMaxLevel());
}

// The kinds worn: a sword, bow or orb of the class, the King armour set (more HP) and the Curse
// accessories (boss damage), without attribute.
constexpr auto kWeaponType = WeaponKind::WeaponType::Barbari;
constexpr auto kArmorType = ArmorKind::ArmorType::King;
constexpr auto kAccessoryType = AccessoryKind::AccessoryType::Curse;

// The place of a level's grade in kGradeStart.
int gradeIndexAt(std::int64_t level) {
    int grade = 0;
    while (grade + 1 < kGradeCount && level >= kGradeStart[grade + 1]) ++grade;
    return grade;
}

// The seconds of the hour a potion stack lasts.
constexpr double kHourSeconds = 3600.0;

// The potion stacks' own stream (a stack keeps one; potions draw nothing from it).
constexpr int kPotionStreamSeed = 7907;

// Each piece's amplification lines come from a stream of its own place, so a level always gets the
// same lines whatever ran before.
int amplificationSeed(int place) { return 7919 + place * 104729; }

// Grows a made piece to the level's progress and puts it in the record's list (no save).
template <class Piece>
std::shared_ptr<Piece> grown(std::shared_ptr<Piece> piece, std::int64_t level, int place) {
    InventoryManager::setItemIndex(*piece, false);
    piece->level = LevelStart::equipmentLevelAt(level);
    piece->reinforcementLevel = LevelStart::reinforcementLevelAt(level, piece->currentSlotType);
    if (const auto amplification = LevelStart::amplificationAt(level); amplification != LevelStart::Amplification::None) {
        piece->amplificationRandom = DataManager::RandomData(amplificationSeed(place));
        EquipmentAmplificationManager::changeAmplificationOption(piece, amplification);
    }
    return piece;
}

// The piece the record wears in a slot is given away for the new one.
void takeOff(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& worn) {
    if (worn != nullptr) InventoryManager::removeInventoryData(record, worn, false);
}

void dress(DataManager::CharacterData& record, std::int64_t level) {
    const Grade grade = LevelStart::gearGradeAt(level);
    int place = 0;
    takeOff(record, WeaponManager::getWeaponData(record, record.equippedWeaponDataIndex));
    auto weapon = grown(std::make_shared<DataManager::WeaponInventoryData>(static_cast<WeaponKind::WeaponClassType>(record.characterType),
                                                                          kWeaponType, WeaponKind::WeaponAttributeType::None, grade),
                        level, place++);
    WeaponManager::obtainWeapon(record, weapon, true);
    WeaponManager::equipWeapon(record, weapon);
    for (int slot = 0; slot < static_cast<int>(ArmorKind::ArmorSlotType::Length); ++slot) {
        const auto slotType = static_cast<ArmorKind::ArmorSlotType>(slot);
        takeOff(record, ArmorManager::getEquippedArmorData(record, slotType));
        auto armour = grown(std::make_shared<DataManager::ArmorInventoryData>(slotType, kArmorType, ArmorKind::ArmorAttributeType::None, grade),
                            level, place++);
        ArmorManager::obtainArmor(record, armour, true);
        ArmorManager::equipArmor(record, slotType, armour);
    }
    using Slot = AccessoryKind::AccessorySlotType;
    for (const auto& [slot, index] : {std::pair{Slot::Necklace, 0}, std::pair{Slot::Earring, 1}, std::pair{Slot::Earring, 2},
                                      std::pair{Slot::Ring, 1}, std::pair{Slot::Ring, 2}}) {
        takeOff(record, AccessoryManager::getEquippedAccessoryData(record, slot, index));
        auto accessory = grown(
            std::make_shared<DataManager::AccessoryInventoryData>(slot, kAccessoryType, AccessoryKind::AccessoryAttributeType::None, grade),
            level, place++);
        AccessoryManager::obtainAccessory(record, accessory, true);
        AccessoryManager::equipAccessory(record, slot, accessory, index);
    }
}

void givePotions(DataManager::CharacterData& record, std::int64_t level) {
    const LevelStart::PotionKit kit = LevelStart::potionsAt(level);
    for (const auto potion : {kit.hpPotion, kit.manaPotion}) {
        const int missing = kit.count - InventoryManager::getConsumableItemCount(record, potion);
        DataManager::RandomData stream(kPotionStreamSeed);
        if (missing > 0) InventoryManager::obtainConsumableItem(record, potion, missing, false, true, stream);
    }
    record.currentHPPotionType = kit.hpPotion;
    record.currentManaPotionType = kit.manaPotion;
}

}  // namespace

LevelStart::Grade LevelStart::gearGradeAt(std::int64_t level) {
    return static_cast<Grade>(static_cast<int>(Grade::C) + gradeIndexAt(level));
}

int LevelStart::equipmentLevelAt(std::int64_t level) {
    level = std::clamp<std::int64_t>(level, 1, LevelManager::getMaxLevel());
    const int grade = gradeIndexAt(level);
    const std::int64_t first = kGradeStart[grade];
    const std::int64_t last = grade + 1 < kGradeCount ? kGradeStart[grade + 1] - 1 : LevelManager::getMaxLevel();
    const int top = InventoryManager::getEquipmentMaxLevel();
    if (last <= first) return top;
    return 1 + static_cast<int>((level - first) * (top - 1) / (last - first));
}

int LevelStart::reinforcementLevelAt(std::int64_t level, Slot family) {
    switch (family) {
        case Slot::Armor: return stepAt(kArmorStepStart, level);
        case Slot::Accessory: return stepAt(kAccessoryStepStart, level);
        default: return stepAt(kWeaponStepStart, level);
    }
}

LevelStart::Amplification LevelStart::amplificationAt(std::int64_t level) {
    if (level >= 180) return Amplification::Unique;
    if (level >= 80) return Amplification::Epic;
    if (level >= 15) return Amplification::Rare;
    return Amplification::None;
}

LevelStart::PotionKit LevelStart::potionsAt(std::int64_t level) {
    PotionKit kit;
    if (level >= 90) {
        kit.hpPotion = Potion::SeniorHPPotion;
        kit.manaPotion = Potion::SeniorMPPotion;
    } else if (level >= 30) {
        kit.hpPotion = Potion::JuniorHPPotion;
        kit.manaPotion = Potion::JuniorMPPotion;
    }
    // No rule drinks faster than the cool-down: a stack of an hour of it, rounded up to a hundred,
    // never runs out within the hour.
    const double cooltime = std::min(PotionManager::getPotionCooltime(kit.hpPotion), PotionManager::getPotionCooltime(kit.manaPotion));
    kit.count = cooltime > 0.0 ? 100 * static_cast<int>(std::ceil(kHourSeconds / cooltime / 100.0)) : 0;
    return kit;
}

int LevelStart::jobIndexAt(std::int64_t level) {
    int job = 1;
    while (job < CharacterManager::jobMaxIndex && level >= CharacterManager::getJobQuestRequireLevel(job + 1)) ++job;
    return job;
}

void LevelStart::apply(DataManager::CharacterData& record, std::int64_t level) {
    level = std::clamp<std::int64_t>(level, 1, LevelManager::getMaxLevel());
    if (level < record.characterLevel) return;
    applyProgress(record, level);
    dress(record, level);
    givePotions(record, level);
}

void LevelStart::applyProgress(DataManager::CharacterData& record, std::int64_t level) {
    level = std::clamp<std::int64_t>(level, 1, LevelManager::getMaxLevel());
    if (level < record.characterLevel) return;
    const std::int64_t levelUps = level - record.characterLevel;
    record.characterLevel = level;
    record.exp = 0.0;
    record.jobIndex = std::max(record.jobIndex, jobIndexAt(level));
    GameResourcesManager::increaseResource(record, Resource::SkillPoint,
                                           static_cast<double>(levelUps) * SkillManager::skillPointRewardForLevelUp, false);

    // Every skill of the tiers reached, bought with gold given for it.
    std::vector<SkillType> skills;
    for (int tier = 1; tier <= record.jobIndex; ++tier)
        for (const SkillType skill : SkillManager::getCharacterTotalSkillType(record.characterType, tier, true)) skills.push_back(skill);
    double price = 0.0;
    for (const SkillType skill : skills)
        if (const auto data = SkillManager::getSkillData(record, skill); data != nullptr && !data->isUnlocked)
            price += SkillManager::getSkillUnlockPrice(skill);
    GameResourcesManager::increaseResource(record, Resource::Gold, price, false);
    for (const SkillType skill : skills) SkillManager::unlockSkill(record, skill, false);

    // The points spent a level at a time, skill after skill, until none can be raised.
    for (bool raised = true; raised;) {
        raised = false;
        for (const SkillType skill : skills) {
            const auto data = SkillManager::getSkillData(record, skill);
            if (data == nullptr || !data->isUnlocked || data->level >= SkillManager::getSkillMaxLevel(skill)) continue;
            if (GameResourcesManager::getGameResource(record, Resource::SkillPoint) < SkillManager::getSkillLevelUpPrice(skill)) continue;
            const auto before = data->level;
            SkillManager::levelUpSkill(record, skill, false);
            raised = raised || data->level > before;
        }
    }

    // The story as far as the level reaches: the first main quest above the level is the one on
    // offer (the last one from its level on). The quests' rewards are not given.
    if (const auto& quests = BalanceManager::currentBalanceData()->questDataDictionary; quests != nullptr && !quests->empty()) {
        int next = 0;
        for (const auto& [index, quest] : *quests) {
            next = index;
            if (quest != nullptr && quest->questRequireLevel > level) break;
        }
        if (record.questData == nullptr || record.questData->currentQuestIndex < next) {
            auto quest = std::make_shared<DataManager::QuestData>();
            quest->currentQuestIndex = next;
            record.questData = quest;
        }
    }

    record.setCurrentAutoLevel(CharacterManager::autoMaxLevel);
    record.setCurrentAutoLevelExp(0.0);
    record.isUseAutoSkill = true;
    record.hpProgress = 100.0;
    record.manaProgress = 100.0;
}
