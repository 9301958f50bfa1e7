/*
 * Tests the opening of lottery chests, from the bare roll tables up to the full effect on a
 * character's inventory. Chests are given known seeds, and where a draw has to be predicted, a
 * copy of the chest's stream is taken first and read ahead in the order the opening reads it. The
 * lower tests ask for one piece, material or count from a chest and look at how far the seed
 * moved. The upper ones go through lotteryItem, which uses up a held stack, puts the draws into
 * the inventory and, for the current character, saves, forbids the cloud copy and shows the result
 * window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "items/chest_rolls.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager_types.h"
#include "support/inventory_fixture.h"
#include "support/recording_saves.h"
#include "ui/items/ui_window_item_result.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using Slot = InventoryManager::InventorySlotType;
using Grade = InventoryManager::Grade;
using Job = CharacterManagerTypes::CharacterType;
using WeaponKind = WeaponManagerTypes::WeaponTypeData;
using ArmorKind = ArmorManagerTypes::ArmorTypeData;
using AccessoryKind = AccessoryManagerTypes::AccessoryTypeData;
using Random = DataManager::RandomData;
using Chest = DataManager::ConsumableInventoryData;

// The own warrior "Velor" as the current character, saves recorded, the result window on hand and
// fresh seeds from a fixed sequence.
class ChestLotteryTest : public test::InventoryTest {
protected:
    // The base sets up first, because the objects below are created in the scene it provides.
    void SetUp() override {
        InventoryTest::SetUp();
        // The word lives inside the lambda and starts at 0 for each test, so a test gets the same
        // seeds whatever ran before it. The step is odd, so the unsigned word wraps through all
        // its values before one repeats, and seeds taken within a test come from different words.
        Random::setSeedSource([word = 0u]() mutable { return word += 0x9E3779B9u; });
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        result = &scene().createObject("Result").addComponent<UIWindowItemResult>();
    }
    void TearDown() override {
        // The source was set through a static call and would stay in force for later tests in the
        // same process, so it is replaced by an empty one here.
        Random::setSeedSource({});
        InventoryTest::TearDown();
    }

    // Puts a chest stack into the record without saving, which the tests that expect an empty save
    // list rely on. The ASSERT only leaves this helper; after a failure the calling test runs on.
    void give(DataManager::CharacterData& record, Consumable chest, int count) {
        Random unused;
        ASSERT_TRUE(InventoryManager::obtainConsumableItem(record, chest, count, false, true, unused));
    }
    // A character of the job that is not the player's current one.
    static std::shared_ptr<DataManager::CharacterData> simulated(Job job) {
        // Whatever the constructor put into the lists is emptied, so the sizes and counts the
        // tests read afterwards come from their own gifts and draws alone.
        auto record = std::make_shared<DataManager::CharacterData>(job, "Tessa");
        record->consumableInventoryData->clear();
        record->etcInventoryData->clear();
        record->weaponInventoryData->clear();
        record->armorInventoryData->clear();
        record->accessoryInventoryData->clear();
        return record;
    }
    // A chest stack of the type with that seed.
    static Chest chestSeeded(Consumable type, int seed) {
        // Both streams start from the same seed but are separate objects, so a draw from one
        // leaves the other where it was. A test that has to tell them apart overwrites one of the
        // seeds afterwards.
        Chest chest(type, 1);
        chest.lotteryRandom.seed = seed;
        chest.lotteryRandomForAttribute.seed = seed;
        return chest;
    }
    // Tries weapon, then armor, through pointer casts that yield null on a mismatch. The last cast
    // is to a reference, so a piece of any other kind throws std::bad_cast and fails the test
    // instead of counting as no Legend.
    static bool isLegendPiece(const DataManager::EquipmentInventoryData& piece) {
        if (const auto* weapon = dynamic_cast<const DataManager::WeaponInventoryData*>(&piece))
            return weapon->currentWeaponType->currentWeaponType == WeaponKind::WeaponType::Legend;
        if (const auto* armor = dynamic_cast<const DataManager::ArmorInventoryData*>(&piece))
            return armor->currentArmorType->currentArmorType == ArmorKind::ArmorType::Legend;
        const auto& accessory = dynamic_cast<const DataManager::AccessoryInventoryData&>(piece);
        return accessory.currentAccessoryType->currentAccessoryType == AccessoryKind::AccessoryType::Legend;
    }
    // A drawn record's kind as one text, to compare sequences.
    static std::string kindOf(const std::shared_ptr<DataManager::InventoryData>& item) {
        // The text is the slot's name, the grade and, for equipment, three numbers for its kind.
        // Item index and the piece's own seeds are left out, since two equal draws still differ in
        // those. Anything that is not equipment ends after the grade.
        std::string text(record::enumName(item->currentSlotType));
        // The cast is needed because scoped enums have no std::to_string. The space in front keeps
        // neighbours apart, so 1 and 12 cannot read like 11 and 2.
        const auto add = [&text](auto value) {
            text += ' ';
            text += std::to_string(static_cast<int>(value));
        };
        add(item->currentGrade);
        if (auto weapon = item->currentWeaponInventoryData()) {
            const auto& kind = *weapon->currentWeaponType;
            add(kind.currentWeaponClassType);
            add(kind.currentWeaponType);
            add(kind.currentWeaponAttributeType);
        } else if (auto armor = item->currentArmorInventoryData()) {
            const auto& kind = *armor->currentArmorType;
            add(kind.currentSlotType);
            add(kind.currentArmorType);
            add(kind.currentArmorAttributeType);
        } else if (auto accessory = item->currentAccessoryInventoryData()) {
            const auto& kind = *accessory->currentAccessoryType;
            add(kind.currentSlotType);
            add(kind.currentAccessoryType);
            add(kind.currentAccessoryAttributeType);
        }
        return text;
    }
    // Keeps the order of the draws, so comparing two results compares the sequences and not just
    // what they contain.
    static std::vector<std::string> kindsOf(const InventoryManager::InventoryDataList& items) {
        std::vector<std::string> kinds;
        for (const auto& item : items) kinds.push_back(kindOf(item));
        return kinds;
    }

    // Both point at components created in SetUp. The fixture does not own or delete them.
    test::RecordingSaves* saves = nullptr;
    UIWindowItemResult* result = nullptr;
};

TEST(ChestRolls, GradesFamiliesAndLegendFollowTheirTables) {
    struct GradeCase {
        double roll;
        Grade grade;
    };
    // A grade begins at its lower bound and ends just short of the next one: C below 10, B below
    // 70, A below 85, then S, R from 95 and SR from 99. Six decimals is the finest step a chest
    // can roll, because it divides a whole draw by 1000000: 69999999 becomes 69.999999 and is
    // still B, while 70000000 becomes 70 and is A.
    for (const GradeCase& c : {GradeCase{0, Grade::C}, GradeCase{9.999999, Grade::C}, GradeCase{10, Grade::B}, GradeCase{69.999999, Grade::B},
                               GradeCase{70, Grade::A}, GradeCase{84.999999, Grade::A}, GradeCase{85, Grade::S}, GradeCase{95, Grade::R},
                               GradeCase{98.999999, Grade::R}, GradeCase{99, Grade::SR}, GradeCase{99.5, Grade::SR},
                               GradeCase{99.999999, Grade::SR}}) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(chest_rolls::gradeForRoll(c.roll), c.grade);
    }
    // The family roll is a whole draw below 10000 over 100, as the chest makes it.
    struct FamilyCase {
        int whole;
        std::string family;
    };
    // The rows sit on both sides of the two borders. 3332 becomes 33.32 and is a weapon, 3333
    // becomes 33.33 and is armor, 6666 becomes 66.66 and is an accessory. Out of 10000 draws that
    // makes 3333, 3333 and 3334.
    for (const FamilyCase& c : {FamilyCase{0, "WeaponChest_"}, FamilyCase{3332, "WeaponChest_"}, FamilyCase{3333, "ArmorChest_"},
                                FamilyCase{6665, "ArmorChest_"}, FamilyCase{6666, "AccessoryChest_"}, FamilyCase{9999, "AccessoryChest_"}}) {
        SCOPED_TRACE(c.whole);
        EXPECT_EQ(chest_rolls::familyForRoll(c.whole / 100.0), c.family);
    }
    struct LegendCase {
        Consumable chest;
        Grade grade;
        double roll;
        bool legend;
    };
    // The chance is an exclusive upper bound: at grade B a roll of 0.499 is Legend and 0.5 is not.
    // The Legend chests ignore the roll, so even 99.999 counts, while a chest that is only bound
    // to a job keeps the 15 of its grade.
    for (const LegendCase& c : {LegendCase{Consumable::WeaponChest_B, Grade::B, 0.499, true}, LegendCase{Consumable::WeaponChest_B, Grade::B, 0.5, false},
                                LegendCase{Consumable::ArmorChest_C, Grade::C, 0.099, true}, LegendCase{Consumable::ArmorChest_C, Grade::C, 0.1, false},
                                LegendCase{Consumable::AccessoryChest_SR, Grade::SR, 14.999, true},
                                LegendCase{Consumable::AccessoryChest_SR, Grade::SR, 15, false},
                                LegendCase{Consumable::WeaponChest_SR_Legend, Grade::SR, 99.999, true},
                                LegendCase{Consumable::WeaponChest_SR_Legend_Job, Grade::SR, 99.999, true},
                                LegendCase{Consumable::WeaponChest_SR_Job, Grade::SR, 15, false}}) {
        SCOPED_TRACE(std::string(record::enumName(c.chest)) + " " + std::to_string(c.roll));
        EXPECT_EQ(chest_rolls::isLegend(c.chest, c.grade, c.roll), c.legend);
    }
    // The chances have to fill the range from 0 to 100, or some rolls would belong to no grade.
    // They are summed as doubles, so the comparison allows for a few last-place rounding steps.
    double appear = 0;
    for (int g = 0; g < static_cast<int>(Grade::Length); ++g) appear += InventoryManager::getAllGradeAppearChance(static_cast<Grade>(g));
    EXPECT_DOUBLE_EQ(appear, 100.0);
    // None and Length are not grades and must yield 0 instead of reading beside the table.
    for (const Grade outside : {Grade::None, Grade::Length}) {
        EXPECT_EQ(InventoryManager::getAllGradeAppearChance(outside), 0.0);
        EXPECT_EQ(InventoryManager::getLegendEquipmentChance(outside), 0.0);
    }
    // R has no row among the Legend cases above, so its chance is read directly.
    EXPECT_EQ(InventoryManager::getLegendEquipmentChance(Grade::R), 8.0);
}

TEST_F(ChestLotteryTest, AChestOfAGradeGivesItsFamilyAndGradeAndTheAllGradeChestItsDrawnGrade) {
    struct Case {
        Consumable chest;
        Slot family;
        Grade grade;  // None: drawn
    };
    // Three sorts of chest are mixed here: a fixed grade, a fixed grade bound to a job, and the
    // all-grade chests, whose None tells the loop to work out the grade from the stream.
    for (const Case& c : {Case{Consumable::WeaponChest_C, Slot::Weapon, Grade::C}, Case{Consumable::WeaponChest_A, Slot::Weapon, Grade::A},
                          Case{Consumable::ArmorChest_B, Slot::Armor, Grade::B}, Case{Consumable::ArmorChest_R, Slot::Armor, Grade::R},
                          Case{Consumable::AccessoryChest_S, Slot::Accessory, Grade::S},
                          Case{Consumable::AccessoryChest_SR, Slot::Accessory, Grade::SR}, Case{Consumable::WeaponChest_S_Job, Slot::Weapon, Grade::S},
                          Case{Consumable::WeaponChest_All, Slot::Weapon, Grade::None}, Case{Consumable::ArmorChest_All, Slot::Armor, Grade::None},
                          Case{Consumable::AccessoryChest_All, Slot::Accessory, Grade::None}}) {
        SCOPED_TRACE(record::enumName(c.chest));
        for (int seed = 1; seed <= 40; ++seed) {
            Chest chest = chestSeeded(c.chest, seed);
            // Copied before the opening, because the opening moves the chest's own stream and the
            // prediction has to start from the same place.
            Random copy = chest.lotteryRandom;
            // The grade is the first draw of an all-grade chest. A draw of 12345678.9 is floored
            // to 12345678, becomes 12.345678 and gives B. For a fixed grade the copy is not read
            // at all.
            const Grade expected = c.grade != Grade::None ? c.grade
                                                          : chest_rolls::gradeForRoll(std::floor(copy.getRandomValue(0, 100000000)) / 1000000.0);
            const auto piece = InventoryManager::getRandomLotteryEqeuipment(c.chest, chest);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->currentSlotType, c.family);
            EXPECT_EQ(piece->currentGrade, expected);
            EXPECT_EQ(piece->level, 1);
            EXPECT_EQ(piece->reinforcementLevel, 0);
        }
    }
    // MaterialChest is a chest as well, but it yields no equipment, so it is refused here like a
    // drink, a summon stone or no item.
    for (const Consumable notEquipment : {Consumable::MaterialChest, Consumable::Coke, Consumable::SpecialPetSummonStone, Consumable::None}) {
        Chest chest = chestSeeded(notEquipment, 9);
        EXPECT_EQ(InventoryManager::getRandomLotteryEqeuipment(notEquipment, chest), nullptr);
        // The seed moves on with each draw, so an unchanged seed shows that the refusal came
        // before the stream was touched.
        EXPECT_EQ(chest.lotteryRandom.seed, 9) << "nothing drawn";
    }
}

TEST_F(ChestLotteryTest, AnEquipmentChestKeepsItsGradeAndDrawsItsFamilyFromTheStream) {
    // Collected over both chest types and all their seeds, so that the last check can tell that no
    // family is left out.
    std::set<Slot> families;
    for (const Consumable type : {Consumable::EquipmentChest_S, Consumable::EquipmentChest_All}) {
        for (int seed = 1; seed <= 60; ++seed) {
            Chest chest = chestSeeded(type, seed);
            // The stream read ahead: the grade (all-grade only), the first pass's legend roll, the family roll.
            Random copy = chest.lotteryRandom;
            const Grade grade = type == Consumable::EquipmentChest_S
                                    ? Grade::S
                                    : chest_rolls::gradeForRoll(std::floor(copy.getRandomValue(0, 100000000)) / 1000000.0);
            // The value is thrown away and only its place counts. Without this read the family
            // roll below would be taken one draw too early.
            copy.getRandomValue(0, 100);
            // A draw of 4821.7 is floored to 4821 and becomes 48.21, which lies between 33.33 and
            // 66.66 and so names the armor family.
            const std::string family(chest_rolls::familyForRoll(std::floor(copy.getRandomValue(0, 10000)) / 100.0));
            const Slot slot = family == "WeaponChest_" ? Slot::Weapon : family == "ArmorChest_" ? Slot::Armor : Slot::Accessory;
            const auto piece = InventoryManager::getRandomLotteryEqeuipment(type, chest);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->currentGrade, grade) << seed;
            EXPECT_EQ(piece->currentSlotType, slot) << seed;
            families.insert(piece->currentSlotType);
        }
    }
    // With 120 openings and about a third of them for each family, a missing one means that the
    // family roll is not being used.
    EXPECT_EQ(families, (std::set<Slot>{Slot::Weapon, Slot::Armor, Slot::Accessory}));
}

TEST_F(ChestLotteryTest, LegendChestsAlwaysGiveLegendAndJobChestsTheJobsClass) {
    // At the normal SR chance of 15 percent, most of these pieces would be no Legend, so a chest
    // that ignored its Legend mark would soon show.
    for (int seed = 1; seed <= 30; ++seed) {
        for (const Consumable type : {Consumable::WeaponChest_SR_Legend, Consumable::ArmorChest_SR_Legend, Consumable::AccessoryChest_SR_Legend,
                                      Consumable::WeaponChest_SR_Legend_Job}) {
            Chest chest = chestSeeded(type, seed);
            const auto piece = InventoryManager::getRandomLotteryEqeuipment(type, chest);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->currentGrade, Grade::SR);
            EXPECT_TRUE(isLegendPiece(*piece)) << record::enumName(type) << " seed " << seed;
        }
    }
    struct JobCase {
        Job job;
        WeaponKind::WeaponClassType weaponClass;
    };
    // The Warrior and Archer rows tell the two sources of the job apart. In the Wizard row the
    // fallback passed below is the same job, so it only checks the weapon class.
    for (const JobCase& c : {JobCase{Job::Warrior, WeaponKind::WeaponClassType::Sword}, JobCase{Job::Archer, WeaponKind::WeaponClassType::Bow},
                             JobCase{Job::Wizard, WeaponKind::WeaponClassType::Ord}}) {
        SCOPED_TRACE(record::enumName(c.job));
        // Changing the current character's record is enough, since the job is looked up when the
        // chest is opened and is not stored in the chest.
        me->characterType = c.job;
        for (const Consumable type : {Consumable::WeaponChest_SR_Job, Consumable::WeaponChest_SR_Legend_Job, Consumable::WeaponChest_S_Job}) {
            for (int seed = 1; seed <= 20; ++seed) {
                Chest chest = chestSeeded(type, seed);
                // Another job as the fallback: the current character's job wins.
                const auto piece = InventoryManager::getRandomLotteryEqeuipment(type, chest, Job::Wizard)->currentWeaponInventoryData();
                ASSERT_NE(piece, nullptr);
                EXPECT_EQ(piece->currentWeaponType->currentWeaponClassType, c.weaponClass) << record::enumName(type);
            }
        }
    }
    // With no current character the opener's own job counts.
    DataManager::currentGameData->currentPlayingCharacterIndex = 5;
    // Index 5 has to name no character. Otherwise the current job would win again and the opener's
    // own job would go untested.
    ASSERT_EQ(CharacterManager::currentCharacterRecord(), nullptr);
    const auto archer = simulated(Job::Archer);
    give(*archer, Consumable::WeaponChest_SR_Job, 8);
    for (const auto& item : InventoryManager::lotteryItem(*archer, Consumable::WeaponChest_SR_Job, 8))
        EXPECT_EQ(item->currentWeaponInventoryData()->currentWeaponType->currentWeaponClassType, WeaponKind::WeaponClassType::Bow);
    // The pieces went to the character that opened the chests, all eight of them.
    EXPECT_EQ(archer->weaponInventoryData->size(), 8u);
}

TEST_F(ChestLotteryTest, AStackUsedUpByTheOpeningStillServesItsStreamsAndANewStackStartsAnew) {
    give(*me, Consumable::WeaponChest_All, 10);
    // This shared pointer keeps the stack's record alive after the inventory drops it. The seed
    // can still be read later, and the address cannot be reused by a new stack.
    const auto stack = InventoryManager::getConsumableItemData(*me, Consumable::WeaponChest_All);
    const int seed = stack->lotteryRandom.seed;
    // Read before the opening, because each piece obtained takes the next index from this counter.
    const std::int64_t nextIndex = DataManager::currentGameData->currentInventoryItemIdex;

    const auto first = InventoryManager::lotteryItem(*me, Consumable::WeaponChest_All, 10);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(InventoryManager::getConsumableItemData(*me, Consumable::WeaponChest_All), nullptr) << "the stack is gone";
    // An all-grade weapon chest takes four draws from this stream, or three when the piece is
    // Legend, so ten openings move the seed by 30 to 40. A move of 10 or less would mean that some
    // openings drew elsewhere.
    EXPECT_GT(stack->lotteryRandom.seed, seed + 10) << "every opening drew from the held stack";
    ASSERT_EQ(me->weaponInventoryData->size(), 10u);
    std::set<int> pieceSeeds;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compares pointers: the returned list holds the same records as the inventory, not copies
        // of them.
        EXPECT_EQ((*me->weaponInventoryData)[i], first[i]) << "obtained in order";
        EXPECT_EQ(first[i]->itemIndex, nextIndex + static_cast<std::int64_t>(i));
        pieceSeeds.insert((*me->weaponInventoryData)[i]->reinforcementRandom.seed);
    }
    EXPECT_EQ(pieceSeeds.size(), 10u) << "each piece has fresh streams of its own";

    // Another character whose stack has the same seeds draws the same sequence.
    const auto other = simulated(Job::Wizard);
    // The seeds are written after the stack is given, because a new stack comes with seeds of its
    // own. Both are needed, since kindOf includes the attribute drawn from the second stream.
    // Opening all ten uses the stack up, so the next gift starts a new one.
    const auto replay = [&](DataManager::CharacterData& record, int lotterySeed, int attributeSeed) {
        give(record, Consumable::WeaponChest_All, 10);
        const auto held = InventoryManager::getConsumableItemData(record, Consumable::WeaponChest_All);
        held->lotteryRandom.seed = lotterySeed;
        held->lotteryRandomForAttribute.seed = attributeSeed;
        return kindsOf(InventoryManager::lotteryItem(record, Consumable::WeaponChest_All, 10));
    };
    // The two characters have different jobs, and this chest is not bound to one. Equal sequences
    // therefore show that nothing but the two seeds decides the draws.
    const auto mine = replay(*me, 4242, 777);
    const auto theirs = replay(*other, 4242, 777);
    EXPECT_EQ(mine, theirs);

    // A new stack after the old one ran out draws from new seeds.
    give(*me, Consumable::WeaponChest_All, 10);
    const auto fresh = InventoryManager::getConsumableItemData(*me, Consumable::WeaponChest_All);
    // A meaningful comparison only because the old record is still held above.
    EXPECT_NE(fresh, stack);
    EXPECT_NE(kindsOf(InventoryManager::lotteryItem(*me, Consumable::WeaponChest_All, 10)), mine);
}

TEST_F(ChestLotteryTest, OnlyTheAttributeDrawMovesTheAttributeStream) {
    struct Case {
        Consumable chest;
        int lotteryDraws;  // when the piece is no Legend; a Legend piece draws no type
    };
    // A chest of fixed family and grade takes three draws, among them the Legend roll and the
    // type. The all-grade chest adds its grade roll. The equipment chest adds two, the Legend roll
    // of its first pass and the family roll, and then makes the usual three.
    for (const Case& c : {Case{Consumable::WeaponChest_B, 3}, Case{Consumable::ArmorChest_C, 3}, Case{Consumable::AccessoryChest_A, 3},
                          Case{Consumable::WeaponChest_SR_Legend, 3}, Case{Consumable::WeaponChest_All, 4},
                          Case{Consumable::EquipmentChest_B, 5}}) {
        SCOPED_TRACE(record::enumName(c.chest));
        for (int seed = 1; seed <= 20; ++seed) {
            Chest chest = chestSeeded(c.chest, seed);
            // Far from the lottery seeds, which end at 25 at most, so a draw taken from the wrong
            // stream cannot look right by chance.
            chest.lotteryRandomForAttribute.seed = 1000;
            const auto piece = InventoryManager::getRandomLotteryEqeuipment(c.chest, chest);
            ASSERT_NE(piece, nullptr);
            // One attribute draw per piece, Legend or not.
            EXPECT_EQ(chest.lotteryRandomForAttribute.seed, 1001);
            // The seed grows by one per draw. From seed 7 an all-grade weapon chest ends at 11, or
            // at 10 when the piece is Legend and the type draw falls away.
            EXPECT_EQ(chest.lotteryRandom.seed, seed + c.lotteryDraws - (isLegendPiece(*piece) ? 1 : 0));
        }
    }
}

TEST_F(ChestLotteryTest, TheMaterialListAndItsCountRanges) {
    const auto& materials = InventoryManager::getTotalMeterialList();
    ASSERT_EQ(materials.size(), 85u);
    struct Entry {
        std::size_t index;
        const char* name;
    };
    // A material is picked by its index, so the order of the list decides what a seed yields. The
    // rows pin the places where one group ends and the next begins; the soul stones fill 27 to 81,
    // 55 entries.
    for (const Entry& e : {Entry{0, "StarterHPPotion"}, Entry{19, "Megaphone"}, Entry{26, "BossRaidTicket"}, Entry{27, "SoulStone_Mushroom"},
                           Entry{81, "SoulStone_KingSlime"}, Entry{82, "EquipmentAmplificationStone"}, Entry{83, "PetScroll"},
                           Entry{84, "Jewelry"}})
        EXPECT_EQ(materials[e.index], e.name) << e.index;
    // The name is the only link from the list to an item, so a name that neither enum knows could
    // not be turned into a stack.
    for (const auto& name : materials)
        EXPECT_TRUE(record::enumFromName<Consumable>(name) || record::enumFromName<Etc>(name)) << name << " names no item kind";

    // Over many seeds every count of the range comes up, and nothing outside it.
    struct Range {
        const char* name;
        int low;
        int high;
    };
    // Both ends belong to the range. The last four rows have a fixed count of 1 and also check
    // that no draw is spent on it.
    for (const Range& r : {Range{"StarterHPPotion", 5, 20}, Range{"SeniorMPPotion", 2, 14}, Range{"Pizza", 7, 36}, Range{"Megaphone", 1, 4},
                           Range{"SpecialBossPetSummonStone", 1, 2}, Range{"ArmorPromotionStone", 1, 3}, Range{"SoulStone_Mushroom", 1, 3},
                           Range{"EquipmentAmplificationStone", 1, 2}, Range{"BossRaidTicket", 1, 1}, Range{"SoulStone_KingSlime", 1, 1},
                           Range{"SoulStone_SteelMammoth", 1, 1}, Range{"Jewelry", 1, 1}}) {
        SCOPED_TRACE(r.name);
        std::set<int> seen;
        // The widest range, Pizza with 7 to 36, has 30 counts, so 600 seeds give about 20 chances
        // for each of them.
        for (int seed = 1; seed <= 600; ++seed) {
            Chest chest = chestSeeded(Consumable::MaterialChest, seed);
            seen.insert(InventoryManager::getRandomMaterialCount(chest, r.name));
            if (r.low == r.high) {
                EXPECT_EQ(chest.lotteryRandom.seed, seed) << "no range, no draw";
            }
        }
        // The three checks together prove the range: for Pizza, 30 different whole numbers with 7
        // as the smallest and 36 as the largest leave no gap and nothing outside.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(r.high - r.low + 1));
        EXPECT_EQ(*seen.begin(), r.low);
        EXPECT_EQ(*seen.rbegin(), r.high);
    }
}

TEST_F(ChestLotteryTest, AMaterialIsAConsumableOrEtcStackOfItsName) {
    std::set<Slot> kinds;
    for (int seed = 1; seed <= 200; ++seed) {
        Chest chest = chestSeeded(Consumable::MaterialChest, seed);
        Random copy = chest.lotteryRandom;
        // The index is the chest's first draw. A draw of 26.9 is floored to 26, which is
        // BossRaidTicket, an Etc item.
        const std::string& name = InventoryManager::getTotalMeterialList()[static_cast<std::size_t>(std::floor(copy.getRandomValue(0, 85)))];
        const auto stack = InventoryManager::getRandomLotteryMeterial(chest);
        ASSERT_NE(stack, nullptr);
        kinds.insert(stack->currentSlotType);
        if (const auto consumable = record::enumFromName<Consumable>(name)) {
            ASSERT_EQ(stack->currentSlotType, Slot::Consumable) << name;
            EXPECT_EQ(stack->currentConsumableInventoryData()->currentConsumableType, *consumable);
        } else {
            ASSERT_EQ(stack->currentSlotType, Slot::Etc) << name;
            // The right side is an optional. If the name were unknown it would be empty, which
            // equals no item type, so the check would fail.
            EXPECT_EQ(stack->currentEtcInventoryData()->currentEtcType, record::enumFromName<Etc>(name));
        }
        EXPECT_GE(stack->count, 1);
    }
    // Makes sure that both branches above were really taken.
    EXPECT_EQ(kinds, (std::set<Slot>{Slot::Consumable, Slot::Etc}));
}

TEST_F(ChestLotteryTest, PetStonesSplitIntoTheFiveBossPetsAndTheFiftyOthers) {
    const auto bosses = InventoryManager::getTotalPetStoneType(true);
    // The order is part of the check, as vectors are compared place by place.
    EXPECT_EQ(bosses, (std::vector<Consumable>{Consumable::PetStone_KingMushroom, Consumable::PetStone_SteelMammoth,
                                               Consumable::PetStone_KingScorpion, Consumable::PetStone_KingHermitCrab,
                                               Consumable::PetStone_KingSlime}));
    const auto others = InventoryManager::getTotalPetStoneType(false);
    ASSERT_EQ(others.size(), 50u);
    // The set sorts by enum value and drops doubles. Size 55 shows that the two lists share no
    // stone, and the first and last entries pin the ends of the run.
    std::set<Consumable> all(bosses.begin(), bosses.end());
    all.insert(others.begin(), others.end());
    EXPECT_EQ(all.size(), 55u) << "no stone twice, none missing";
    EXPECT_EQ(*all.begin(), Consumable::PetStone_Mushroom);
    EXPECT_EQ(*all.rbegin(), Consumable::PetStone_KingSlime);
    for (const bool boss : {true, false}) {
        const std::set<Consumable> list = boss ? std::set<Consumable>(bosses.begin(), bosses.end()) : std::set<Consumable>(others.begin(), others.end());
        for (int i = 0; i < 20; ++i) {
            const auto stone = InventoryManager::getRandomPetStone(boss);
            EXPECT_EQ(stone->count, 1);
            EXPECT_TRUE(list.count(stone->currentConsumableType)) << record::enumName(stone->currentConsumableType);
        }
    }
}

TEST_F(ChestLotteryTest, OpeningFillsTheInventoryPastItsLimitThenSavesOnceAndShowsTheDraws) {
    // Lower than the number of stacks given next, so the inventory is already beyond its slot
    // count before the first chest is opened.
    me->inventorySlotCount = 2;
    give(*me, Consumable::MaterialChest, 3);
    give(*me, Consumable::SpecialPetSummonStone, 2);
    give(*me, Consumable::ArmorChest_All, 4);
    // The flag has to start out true, or finding it false after the opening would prove nothing.
    ASSERT_TRUE(DataManager::currentGameData->isCanLoadFromCloud);

    const auto materials = InventoryManager::lotteryItem(*me, Consumable::MaterialChest, 3);
    ASSERT_EQ(materials.size(), 3u);
    int materialUnits = 0;
    for (const auto& item : materials) {
        const auto stack = item->currentCountableInventoryData();
        ASSERT_NE(stack, nullptr);
        // Units are compared, not stacks, because two draws of the same material can end up in one
        // stack of the inventory.
        materialUnits += stack->count;
    }
    int held = 0;
    // The two stacks still waiting to be opened are left out. The material chests need no
    // exception, since opening all three used them up.
    for (const auto& stack : *me->consumableInventoryData)
        if (stack->currentConsumableType != Consumable::SpecialPetSummonStone && stack->currentConsumableType != Consumable::ArmorChest_All)
            held += stack->count;
    for (const auto& stack : *me->etcInventoryData) held += stack->count;
    EXPECT_EQ(held, materialUnits) << "every material entered, whatever the limit";
    // Three chests opened in one call make one save, and it is a forced one.
    EXPECT_EQ(saves->forcedSaves(), 1);
    EXPECT_EQ(saves->saves.size(), 1u) << "the obtaining saved nothing";
    EXPECT_FALSE(DataManager::currentGameData->isCanLoadFromCloud);
    EXPECT_EQ(DataManager::currentGameData->canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::OpenedChest);
    EXPECT_TRUE(result->isOpen.value_or(false));
    EXPECT_EQ(result->resultInventoryDataList, materials);

    const auto stones = InventoryManager::lotteryItem(*me, Consumable::SpecialPetSummonStone, 2);
    ASSERT_EQ(stones.size(), 2u);
    int stonesHeld = 0;
    // Counts what is held of the ordinary pet stones, wherever it came from, so the check below is
    // a lower bound and not an exact number.
    for (const Consumable stone : InventoryManager::getTotalPetStoneType(false)) stonesHeld += InventoryManager::getConsumableItemCount(*me, stone);
    EXPECT_GE(stonesHeld, 2);
    const auto armor = InventoryManager::lotteryItem(*me, Consumable::ArmorChest_All, 4);
    EXPECT_EQ(me->armorInventoryData->size(), 4u);
    EXPECT_EQ(result->resultInventoryDataList, armor);
    // One forced save for each of the three calls.
    EXPECT_EQ(saves->forcedSaves(), 3);
}

TEST_F(ChestLotteryTest, TooFewHeldACountBelowOneOrNoChestChangeNothing) {
    give(*me, Consumable::WeaponChest_B, 3);
    give(*me, Consumable::Coke, 5);
    const auto stack = InventoryManager::getConsumableItemData(*me, Consumable::WeaponChest_B);
    const int seed = stack->lotteryRandom.seed;
    struct Case {
        Consumable type;
        int count;
    };
    // The rows are more than held, zero, a negative count, a chest that is not held, and an item
    // that is held but cannot be opened. All run on the same inventory without a reset, so a
    // change made by one row would also fail the rows after it.
    for (const Case& c : {Case{Consumable::WeaponChest_B, 4}, Case{Consumable::WeaponChest_B, 0}, Case{Consumable::WeaponChest_B, -1},
                          Case{Consumable::MaterialChest, 1}, Case{Consumable::Coke, 2}}) {
        SCOPED_TRACE(std::string(record::enumName(c.type)) + " " + std::to_string(c.count));
        EXPECT_TRUE(InventoryManager::lotteryItem(*me, c.type, c.count).empty());
        EXPECT_EQ(stack->count, 3);
        EXPECT_EQ(stack->lotteryRandom.seed, seed);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::Coke), 5);
        // Counts stacks, not units: the 3 chests and 5 drinks make 2.
        EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 2);
        EXPECT_TRUE(saves->saves.empty());
        EXPECT_TRUE(DataManager::currentGameData->isCanLoadFromCloud);
        // isOpen is an optional, and a window that has not been opened yet may hold no value,
        // which counts as closed.
        EXPECT_FALSE(result->isOpen.value_or(false));
    }
}

TEST_F(ChestLotteryTest, ASimulatedPlayersOpeningNeitherSavesNorForbidsTheCloudCopyNorShowsTheWindow) {
    // The same job as the current character, so the different outcome comes from whose record it
    // is and not from the job.
    const auto other = simulated(Job::Warrior);
    give(*other, Consumable::AccessoryChest_B, 3);
    const auto drawn = InventoryManager::lotteryItem(*other, Consumable::AccessoryChest_B, 3);
    EXPECT_EQ(drawn.size(), 3u);
    // The opening itself works as usual: the pieces arrive and the stack is gone. Only the effects
    // meant for the player at the screen are left out.
    EXPECT_EQ(other->accessoryInventoryData->size(), 3u);
    EXPECT_EQ(InventoryManager::getConsumableItemData(*other, Consumable::AccessoryChest_B), nullptr);
    EXPECT_TRUE(saves->saves.empty());
    EXPECT_TRUE(DataManager::currentGameData->isCanLoadFromCloud);
    EXPECT_FALSE(result->isOpen.value_or(false));
}

}  // namespace
