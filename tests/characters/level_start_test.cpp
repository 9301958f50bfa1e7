// A character put straight at a level: job, skill points and skills, story and auto level.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/character_manager.h"
#include "characters/level_start.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "items/weapon_manager.h"
#include "modes/quest_manager.h"
#include "skills/skill_manager.h"
#include "support/character_rules_fixture.h"

namespace {

using Job = CharacterManagerTypes::CharacterType;
using Resource = GameResourcesManager::GameResourceType;
using SkillType = SkillManager::SkillType;

// The class adds nothing to the shared fixture; it gives the tests below their common set-up and
// name. They take a record from fresh(), let LevelStart change it in place, and read the result
// back through the managers rather than through LevelStart itself.
class LevelStartTest : public test::CharacterRulesTest {};

TEST_F(LevelStartTest, EachLevelGetsItsJobSkillsStoryAndAutoLevel) {
    struct Case {
        Job job;
        std::int64_t level;
        // The expected job index is also the highest skill tier the loop below checks. The cases
        // sit on both sides of the change at level 30: level 29 expects 1 and level 30 expects 2,
        // while 85 and 200 both expect 3.
        int jobIndex;
    };
    for (const Case& c : {Case{Job::Warrior, 1, 1}, Case{Job::Archer, 29, 1}, Case{Job::Wizard, 30, 2}, Case{Job::Warrior, 85, 3},
                          Case{Job::Archer, 200, 3}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // Each case starts from its own record, because apply changes the record in place and the
        // next case would otherwise begin with the level and skills of the one before.
        const auto record = fresh(c.job);
        LevelStart::apply(*record, c.level);
        EXPECT_EQ(record->characterLevel, c.level);
        EXPECT_EQ(record->jobIndex, c.jobIndex);
        EXPECT_EQ(record->currentAutoLevel(), CharacterManager::autoMaxLevel);

        // Every skill of the tiers reached is bought, the actives on buttons while they last.
        double cheapestLevelUp = 1e18;
        int actives = 0;
        int onButtons = 0;
        // Tiers add up rather than replace each other: a job index of 3 checks the skills of tiers
        // 1, 2 and 3.
        for (int tier = 1; tier <= c.jobIndex; ++tier)
            for (const SkillType skill : SkillManager::getCharacterTotalSkillType(c.job, tier, true)) {
                const auto data = SkillManager::getSkillData(*record, skill);
                // This check is fatal because the data is dereferenced right after it.
                ASSERT_NE(data, nullptr);
                EXPECT_TRUE(data->isUnlocked) << record::enumName(skill);
                if (!SkillManager::isPassiveSkill(skill)) {
                    ++actives;
                    // INT_MIN is the deck index of a skill that sits on no button, so any other
                    // value counts as placed. Passive skills are kept out of both counts, or they
                    // would raise the number of buttons expected to be filled.
                    if (SkillManager::getSkillDeckIndex(*record, skill) != INT_MIN) ++onButtons;
                }
                // A skill at its highest level has no next price to compare with. If every skill
                // were there, the start value of 1e18 would stay and any number of points left
                // over would be accepted.
                if (data->level < SkillManager::getSkillMaxLevel(skill))
                    cheapestLevelUp = std::min(cheapestLevelUp, SkillManager::getSkillLevelUpPrice(skill));
            }
        // With fewer actives than buttons each active must have one; with more, every button must
        // be taken and the rest go without.
        EXPECT_EQ(onButtons, std::min(actives, SkillManager::skillButtonMaxIndex));
        // The points of the level-ups are spent until no skill can be raised.
        EXPECT_LT(GameResourcesManager::getGameResource(*record, Resource::SkillPoint), cheapestLevelUp);

        // The story stands at the first quest above the level (the last one from its level on).
        const auto& quests = *BalanceManager::currentBalanceData()->questDataDictionary;
        // This is a key into the quest table, which counts from 1, not an offset from zero. The
        // two checks below pin it from both sides: its own requirement lies above the level and
        // the one before it does not. On the last row the first check is skipped, since no further
        // quest is left to wait for.
        const int at = QuestManager::getCurrentQuestData(*record)->currentQuestIndex;
        const auto row = quests.at(at);
        if (at < static_cast<int>(quests.size())) {
            EXPECT_GT(row->questRequireLevel, c.level);
        }
        // Quest 1 has no row before it to look up.
        if (at > 1) {
            EXPECT_LE(quests.at(at - 1)->questRequireLevel, c.level);
        }
    }
}

TEST_F(LevelStartTest, ALowerLevelChangesNothingAndAHigherOneIsCapped) {
    const auto record = fresh(Job::Wizard);
    LevelStart::apply(*record, 50);
    // The points are read between the two starts and compared exactly afterwards: a start at level
    // 20 on a level 50 record may neither grant points nor spend them.
    const double points = GameResourcesManager::getGameResource(*record, Resource::SkillPoint);
    LevelStart::apply(*record, 20);
    EXPECT_EQ(record->characterLevel, 50);
    EXPECT_EQ(GameResourcesManager::getGameResource(*record, Resource::SkillPoint), points);
    // The record stands at 50 here, so this also shows that a record started once can still be
    // raised by a later start.
    LevelStart::apply(*record, LevelManager::getMaxLevel() + 40);
    EXPECT_EQ(record->characterLevel, LevelManager::getMaxLevel());
}

// Each level is dressed as its player: ten pieces of the level's grade, grown as far as the level,
// the two sets worn, and potions of its tier on the buttons.
TEST_F(LevelStartTest, EachLevelWearsThePiecesAndPotionsOfItsProgress) {
    using Grade = InventoryManagerTypes::Grade;
    using Amplification = LevelStart::Amplification;
    using Potion = LevelStart::Potion;
    struct Case {
        std::int64_t level;
        Grade grade;
        int pieceLevel;
        // Each family has its own reinforcement step, while grade, piece level and amplification
        // are common to all ten pieces.
        int weaponStep, armourStep, accessoryStep;
        Amplification amplification;
        Potion hpPotion;
        int potions;
    };
    // Levels 29 and 30 show the turn of a grade: the piece level has run up to 30 at grade C and
    // starts again at 1 at grade B. The weapon's step stays at 2 across that turn, so
    // reinforcement does not start over with the grade.
    for (const Case& c : {Case{1, Grade::C, 1, 0, 0, 0, Amplification::None, Potion::StarterHPPotion, 300},
                          Case{29, Grade::C, 30, 2, 0, 0, Amplification::Rare, Potion::StarterHPPotion, 300},
                          Case{30, Grade::B, 1, 2, 0, 0, Amplification::Rare, Potion::JuniorHPPotion, 400},
                          Case{120, Grade::S, 15, 20, 14, 11, Amplification::Epic, Potion::SeniorHPPotion, 800},
                          Case{200, Grade::SR, 30, 20, 20, 20, Amplification::Unique, Potion::SeniorHPPotion, 800}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        EXPECT_EQ(LevelStart::gearGradeAt(c.level), c.grade);
        EXPECT_EQ(LevelStart::equipmentLevelAt(c.level), c.pieceLevel);
        EXPECT_EQ(LevelStart::amplificationAt(c.level), c.amplification);
        // An untouched record of the same class gives the reference stats. It has to be a separate
        // record, because apply writes into the one it is given.
        const auto bare = fresh(Job::Archer);
        const double bareDamage = CharacterManager::getCharacterStat(*bare).getValue(StatManagerTypes::StatType::PhysicalDamage);
        const double bareHp = CharacterManager::getCharacterStat(*bare).getValue(StatManagerTypes::StatType::BaseHp);
        const auto record = fresh(Job::Archer);
        LevelStart::apply(*record, c.level);

        const auto weapon = WeaponManager::getWeaponData(*record, record->equippedWeaponDataIndex);
        ASSERT_NE(weapon, nullptr);
        // The order matters: the weapon is at 0, helmet, armour, cape and boots at 1 to 4, and the
        // five accessories at 5 to 9. The set check below casts worn[1] back to an armour piece,
        // so the weapon must stay the only entry in front of the armour.
        std::vector<std::shared_ptr<DataManager::EquipmentInventoryData>> worn{weapon};
        for (const std::int64_t index : {record->equippedHelmetDataIndex, record->equippedArmorDataIndex, record->equippedCapeDataIndex,
                                         record->equippedBootsDataIndex})
            worn.push_back(ArmorManager::getArmorData(*record, index));
        for (const std::int64_t index : {record->equippedNecklaceDataIndex, record->equippedEarringData1Index, record->equippedEarringData2Index,
                                         record->equippedRingData1Index, record->equippedRingData2Index})
            worn.push_back(AccessoryManager::getAccessoryData(*record, index));
        for (const auto& piece : worn) {
            // An equipped index that leads to no piece stops the test here, before the fields
            // below and the later cast of worn[1] use the pointer.
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->currentGrade, c.grade);
            EXPECT_EQ(piece->level, c.pieceLevel);
            // A family's scrolls are shared by its pieces: the weapon is ahead of the armour and the accessories.
            const auto family = piece->currentSlotType;
            EXPECT_EQ(piece->reinforcementLevel, family == InventoryManagerTypes::InventorySlotType::Weapon  ? c.weaponStep
                                                 : family == InventoryManagerTypes::InventorySlotType::Armor ? c.armourStep
                                                                                                             : c.accessoryStep);
            EXPECT_EQ(piece->currentAmplificationGradeType, c.amplification);
            // A piece may hold no list at all, which counts as zero lines.
            const std::size_t lines = piece->totalAmplificationStatList ? piece->totalAmplificationStatList->size() : 0;
            EXPECT_EQ(static_cast<int>(lines), EquipmentAmplificationManager::getAplificationStatCount(c.amplification));
        }
        // The armour and the accessories are sets of one type each.
        EXPECT_EQ(ArmorManager::getArmorTypeSetEffectCount(*record, *std::static_pointer_cast<DataManager::ArmorInventoryData>(worn[1]),
                                                            ArmorManager::ArmorSlotType::None, nullptr),
                  4);
        // The pieces count in the character's stats.
        const UnitStatData stat = CharacterManager::getCharacterStat(*record);
        EXPECT_GT(stat.getValue(StatManagerTypes::StatType::PhysicalDamage), bareDamage);
        EXPECT_GT(stat.getValue(StatManagerTypes::StatType::BaseHp), bareHp);

        // The kit is checked twice: the case table pins what potionsAt returns, and the record
        // shows that apply put those same potions on the buttons.
        const LevelStart::PotionKit kit = LevelStart::potionsAt(c.level);
        EXPECT_EQ(kit.hpPotion, c.hpPotion);
        EXPECT_EQ(record->currentHPPotionType, kit.hpPotion);
        EXPECT_EQ(record->currentManaPotionType, kit.manaPotion);
        // At least the kit (the fixture's simulated records start with more).
        EXPECT_GE(InventoryManager::getConsumableItemCount(*record, kit.hpPotion), kit.count);
        EXPECT_GE(InventoryManager::getConsumableItemCount(*record, kit.manaPotion), kit.count);
        EXPECT_EQ(kit.count, c.potions);
    }
}

// On auto a character drinks at most one potion of a kind per cool-down: every level's stacks last
// the hour of hunting they are given for, whatever the field takes.
TEST_F(LevelStartTest, EveryLevelsPotionsLastAnHourAtTheirCoolDown) {
    for (std::int64_t level = 1; level <= LevelManager::getMaxLevel(); ++level) {
        const LevelStart::PotionKit kit = LevelStart::potionsAt(level);
        EXPECT_TRUE(PotionManager::isHPPotion(kit.hpPotion)) << "level " << level;
        EXPECT_TRUE(PotionManager::isManaPotion(kit.manaPotion)) << "level " << level;
        // Count times cool-down in seconds is the shortest time a stack can last. A stack of 300
        // needs a cool-down of at least 12 seconds to reach 3600, and one of 800 needs 4.5.
        for (const auto potion : {kit.hpPotion, kit.manaPotion})
            EXPECT_GE(kit.count * PotionManager::getPotionCooltime(potion), 3600.0f) << "level " << level << ", " << record::enumName(potion);
    }
}

// The progress alone leaves the pieces and potions as they were.
TEST_F(LevelStartTest, TheProgressAloneWearsNothingNew) {
    const auto record = fresh(Job::Warrior);
    const std::int64_t weapon = record->equippedWeaponDataIndex;
    const std::size_t pieces = record->armorInventoryData->size() + record->accessoryInventoryData->size();
    LevelStart::applyProgress(*record, 120);
    EXPECT_EQ(record->characterLevel, 120);
    EXPECT_EQ(record->equippedWeaponDataIndex, weapon);
    EXPECT_EQ(record->armorInventoryData->size() + record->accessoryInventoryData->size(), pieces);
    // The expected potion is read from a newly built record instead of being written out, so the
    // test follows a change of the default.
    EXPECT_EQ(record->currentHPPotionType, DataManager::CharacterData(Job::Warrior, "x").currentHPPotionType);
}

// Dressing the same level again replaces the worn pieces (nothing piles up), tops the potions up,
// and rolls the same amplification lines.
TEST_F(LevelStartTest, ASecondStartAtTheLevelReplacesThePiecesAndRollsTheSameLines) {
    const auto record = fresh(Job::Wizard);
    LevelStart::apply(*record, 120);
    const auto weapon = WeaponManager::getWeaponData(*record, record->equippedWeaponDataIndex);
    ASSERT_NE(weapon, nullptr);
    // The list is copied before the second start, so the comparison at the end does not have to
    // read it through a weapon that has been replaced.
    const auto lines = *weapon->totalAmplificationStatList;
    // Counted after the first start, so pieces the record already had are in the total on both
    // sides of the comparison.
    const std::size_t pieces = record->weaponInventoryData->size() + record->armorInventoryData->size() + record->accessoryInventoryData->size();
    // The stack is drained to 10: of 800 held, 790 are consumed. Without this a top-up could not
    // be told from a stack that was simply left alone.
    InventoryManager::consumeConsumableItem(*record, record->currentHPPotionType,
                                            InventoryManager::getConsumableItemCount(*record, record->currentHPPotionType) - 10, false);
    LevelStart::apply(*record, 120);
    EXPECT_EQ(record->weaponInventoryData->size() + record->armorInventoryData->size() + record->accessoryInventoryData->size(), pieces);
    // The stack is filled up to the kit, not increased by it: 10 becomes 800, not 810.
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, record->currentHPPotionType), LevelStart::potionsAt(120).count);
    const auto again = WeaponManager::getWeaponData(*record, record->equippedWeaponDataIndex);
    ASSERT_NE(again, nullptr);
    // The sizes must agree before the loop indexes both lists with the same counter.
    ASSERT_EQ(again->totalAmplificationStatList->size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ((*again->totalAmplificationStatList)[i]->statType, lines[i]->statType);
        EXPECT_EQ((*again->totalAmplificationStatList)[i]->valueGrade, lines[i]->valueGrade);
    }
}

}  // namespace
