/*
 * Checks how InventoryManager turns colon-separated item strings into weapon, armour and accessory
 * pieces. The seven fields read are slot or class, type, attribute, level, reinforcement, grade
 * and amplification. The fixture installs a predictable seed source and watches two shared
 * counters, the seeds drawn and the account's next item index, so a test can tell whether a call
 * really made a piece. Accepted strings are compared field by field, refused ones must return null
 * and leave both counters alone, and the last test runs the reward table's own strings through the
 * readers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/equipment_amplification_manager.h"
#include "support/inventory_fixture.h"

namespace {

using Job = CharacterManagerTypes::CharacterType;
using Grade = InventoryManagerTypes::Grade;
using Amplification = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
using WeaponKind = WeaponManagerTypes::WeaponTypeData;
using ArmorKind = ArmorManagerTypes::ArmorTypeData;
using AccessoryKind = AccessoryManagerTypes::AccessoryTypeData;

// The balance and an account; every seed of a new stream counted, the seeds a fixed sequence.
class ItemStringReadersTest : public test::InventoryTest {
protected:
    // The base fixture goes first, so seeds drawn while it sets up are not in the count a test
    // sees.
    void SetUp() override {
        InventoryTest::SetUp();
        restartSeeds();
    }
    void TearDown() override {
        // The installed lambda holds a pointer to this fixture, and the seed source is static.
        // Replacing it with an empty one here keeps it from being called after the fixture is
        // destroyed.
        DataManager::RandomData::setSeedSource({});
        InventoryTest::TearDown();
    }
    // Also called in the middle of a test to replay the sequence: pieces made after a restart get
    // the same seeds, in the same order, as those made after the previous one.
    void restartSeeds() {
        seedsDrawn = 0;
        // The cast comes before the multiplication so that it wraps as unsigned arithmetic instead
        // of overflowing an int. The multiplier is odd, so different counts give different 32-bit
        // seeds: count 1 gives 2654435761, count 2 wraps to 1013904226.
        DataManager::RandomData::setSeedSource([this] { return static_cast<std::uint32_t>(++seedsDrawn) * 2654435761u; });
    }
    // Only reads the counter. Tests take it before and after a call to see whether an index was
    // used up.
    static std::int64_t nextIndex() { return DataManager::currentGameData->currentInventoryItemIdex; }

    int seedsDrawn = 0;
};

// The level, reinforcement, grade, amplification and worn mark of a new piece.
void expectPiece(const DataManager::EquipmentInventoryData& piece, int level, int reinforcement, Grade grade, Amplification amplification) {
    EXPECT_EQ(piece.level, level);
    EXPECT_EQ(piece.reinforcementLevel, reinforcement);
    EXPECT_EQ(piece.currentGrade, grade);
    EXPECT_EQ(piece.currentAmplificationGradeType, amplification);
    EXPECT_FALSE(piece.isEquipped);
    EXPECT_EQ(piece.awakenData, nullptr);
}

// The MyWeapon head leaves the weapon class to the job, so one string gives a Sword, a Bow or an
// Ord. The remaining fields must come out the same for each job.
TEST_F(ItemStringReadersTest, MyWeaponTakesTheClassOfTheJobAndEachPieceTheNextIndex) {
    struct Case {
        Job job;
        WeaponKind::WeaponClassType weaponClass;  // None: no piece
    };
    for (const Case c : {Case{Job::Warrior, WeaponKind::WeaponClassType::Sword}, Case{Job::Archer, WeaponKind::WeaponClassType::Bow},
                         Case{Job::Wizard, WeaponKind::WeaponClassType::Ord}, Case{Job::None, WeaponKind::WeaponClassType::None}}) {
        SCOPED_TRACE(std::string(record::enumName(c.job)));
        // Read before the call, because a successful call moves the counter. If it stands at 7,
        // the new weapon must carry 7 and the counter must then read 8.
        const std::int64_t index = nextIndex();
        const auto weapon = InventoryManager::calculateWeaponRewardDataFromString(c.job, "MyWeapon:Legend:Destroy:1:0:A:None");
        // A job without a weapon class gets no piece, and the refused call must not use up an
        // index either.
        if (c.weaponClass == WeaponKind::WeaponClassType::None) {
            EXPECT_EQ(weapon, nullptr);
            EXPECT_EQ(nextIndex(), index);
            continue;
        }
        ASSERT_NE(weapon, nullptr);
        ASSERT_NE(weapon->currentWeaponType, nullptr);
        EXPECT_EQ(*weapon->currentWeaponType, WeaponKind(c.weaponClass, WeaponKind::WeaponType::Legend, WeaponKind::WeaponAttributeType::Destroy));
        expectPiece(*weapon, 1, 0, Grade::A, Amplification::None);
        EXPECT_TRUE(weapon->totalAmplificationStatList->empty());
        EXPECT_EQ(weapon->itemIndex, index);
        EXPECT_EQ(nextIndex(), index + 1);
        // Only a piece that is obtained enters a list.
        EXPECT_TRUE(me->weaponInventoryData->empty());
    }
    // A class named outright stays that class whatever the job.
    const auto bow = InventoryManager::calculateWeaponRewardDataFromString(Job::Warrior, "Bow:Ice:Will:1:0:C:None");
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->currentWeaponType->currentWeaponClassType, WeaponKind::WeaponClassType::Bow);
}

// Shows that the rolled lines depend only on the seeds: the piece read from the string must match
// one built through the constructor and rolled separately.
TEST_F(ItemStringReadersTest, ANamedAmplificationGradeRollsItsLinesFromThePiecesOwnStream) {
    const auto sword = InventoryManager::calculateWeaponRewardDataFromString(Job::Archer, "Sword:Ice:None:12:3:S:Epic");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(*sword->currentWeaponType, WeaponKind(WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice,
                                                    WeaponKind::WeaponAttributeType::None));
    expectPiece(*sword, 12, 3, Grade::S, Amplification::Epic);
    // One seed for each of the three streams compared below: amplification, reinforcement and
    // awaken. Rolling the lines draws no further seed, since it advances a stream that already
    // exists.
    EXPECT_EQ(seedsDrawn, 3);

    // The same piece made by hand from the same seeds and rolled at Epic: equal lines, and only the
    // amplification stream moved on.
    restartSeeds();
    // Without the restart this piece would get seeds 4 to 6 and its streams could not match. Its
    // level and reinforcement are not set to 12 and 3, so only the streams and the amplification
    // lines are compared.
    const auto byHand = std::make_shared<DataManager::WeaponInventoryData>(WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice,
                                                                           WeaponKind::WeaponAttributeType::None, Grade::S);
    // Copied before the roll, because the roll changes the seed held in the stream. The later
    // inequality would mean nothing if it were read afterwards.
    const int freshAmplificationSeed = byHand->amplificationRandom.seed;
    EquipmentAmplificationManager::changeAmplificationOption(byHand, Amplification::Epic);
    // Epic gives two lines here, while the Legendary ring in the next test has four. A fatal
    // check, so that two empty lists cannot pass as equal.
    ASSERT_EQ(sword->totalAmplificationStatList->size(), 2u);
    EXPECT_TRUE(record::equals(*sword->totalAmplificationStatList, *byHand->totalAmplificationStatList));
    EXPECT_EQ(sword->amplificationRandom, byHand->amplificationRandom);
    EXPECT_NE(sword->amplificationRandom.seed, freshAmplificationSeed);
    EXPECT_EQ(sword->reinforcementRandom, byHand->reinforcementRandom);
    EXPECT_EQ(sword->awakenRandom, byHand->awakenRandom);
}

TEST_F(ItemStringReadersTest, ArmourAndAccessoriesReadTheirFamiliesOnly) {
    const auto armor = InventoryManager::calculateArmorRewardDataFromString("Armor:Legend:Spell:1:0:A:None");
    ASSERT_NE(armor, nullptr);
    EXPECT_EQ(*armor->currentArmorType, ArmorKind(ArmorKind::ArmorSlotType::Armor, ArmorKind::ArmorType::Legend, ArmorKind::ArmorAttributeType::Spell));
    expectPiece(*armor, 1, 0, Grade::A, Amplification::None);
    // Taken from the manager rather than written as a number, so the test follows the configured
    // limit. It must be above zero, or the ring below would not exercise reinforcement at all.
    const int maxReinforcement = InventoryManager::getReinforcementMaxLevel();
    ASSERT_GT(maxReinforcement, 0);
    // Both numbers sit on their upper bounds: level 30 is accepted here and 31 is refused further
    // down, and the same holds for the maximum reinforcement and one above it.
    const auto ring = InventoryManager::calculateAccessoryRewardDataFromString("Ring:Gold:Dark:30:" + std::to_string(maxReinforcement) + ":SR:Legendary");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(*ring->currentAccessoryType,
              AccessoryKind(AccessoryKind::AccessorySlotType::Ring, AccessoryKind::AccessoryType::Gold, AccessoryKind::AccessoryAttributeType::Dark));
    expectPiece(*ring, 30, maxReinforcement, Grade::SR, Amplification::Legendary);
    EXPECT_EQ(ring->totalAmplificationStatList->size(), 4u);

    // The family is told by field 1: each reader refuses the other families' heads.
    EXPECT_EQ(InventoryManager::calculateAccessoryRewardDataFromString("Armor:Legend:Spell:1:0:A:None"), nullptr);
    EXPECT_EQ(InventoryManager::calculateArmorRewardDataFromString("Ring:Legend:Dark:1:0:A:None"), nullptr);
    EXPECT_EQ(InventoryManager::calculateWeaponRewardDataFromString(Job::Warrior, "Ring:Legend:Dark:1:0:A:None"), nullptr);
    // The job-dependent weapon head is refused as well, not just the names of other slots.
    EXPECT_EQ(InventoryManager::calculateArmorRewardDataFromString("MyWeapon:Legend:Destroy:1:0:A:None"), nullptr);
}

// Attribute and amplification are the lenient fields: an unknown word, a wrong case such as "cure"
// or an empty text reads as None and the piece is still made. Type and grade are strict, and the
// next test expects null for the same kinds of mistake.
TEST_F(ItemStringReadersTest, FieldsThatNameNoAttributeOrGradeGiveNoneAndFieldsPastTheSeventhAreNotRead) {
    struct Case {
        const char* text;
        ArmorKind::ArmorAttributeType attribute;
        Amplification amplification;
    };
    // The fourth case ends in a colon, so its seventh field exists but is empty, which is
    // accepted; a string with only six fields is refused. The last case has nine fields, and the
    // extra "x" and "y" do not disturb Rare.
    for (const Case c : {Case{"Helmet:Demon:None:1:0:C:None", ArmorKind::ArmorAttributeType::None, Amplification::None},
                         Case{"Helmet:Demon:Length:1:0:C:Length", ArmorKind::ArmorAttributeType::None, Amplification::None},
                         Case{"Helmet:Demon:cure:1:0:C:rare", ArmorKind::ArmorAttributeType::None, Amplification::None},
                         Case{"Helmet:Demon:Cure:1:0:C:", ArmorKind::ArmorAttributeType::Cure, Amplification::None},
                         Case{"Helmet:Demon:Cure:1:0:C:Rare:x:y", ArmorKind::ArmorAttributeType::Cure, Amplification::Rare}}) {
        SCOPED_TRACE(c.text);
        const auto helmet = InventoryManager::calculateArmorRewardDataFromString(c.text);
        ASSERT_NE(helmet, nullptr);
        EXPECT_EQ(helmet->currentArmorType->currentArmorAttributeType, c.attribute);
        EXPECT_EQ(helmet->currentAmplificationGradeType, c.amplification);
    }
}

TEST_F(ItemStringReadersTest, TextsThatAreNoEquipmentCodeStringGiveNullAndTakeNothing) {
    // One above the limit, the smallest reinforcement that must be refused.
    const std::string overMax = std::to_string(InventoryManager::getReinforcementMaxLevel() + 1);
    // Covers too few fields, malformed or out-of-range numbers, unknown types and grades, and
    // wrong heads. Signs and leading spaces are listed because common parsers such as std::stoi
    // accept "+3" and " 3". 4294967296 is 2 to the power 32, which would become a valid 0 if it
    // were cut to 32 bits before the range check.
    const std::vector<std::string> refused = {
        "", "None", "Armor", "Armor:Legend", "Armor:Legend:Spell:1:0:A",
        "Armor:Legend:Spell:x:0:A:None", "Armor:Legend:Spell:+3:0:A:None", "Armor:Legend:Spell: 3:0:A:None",
        "Armor:Legend:Spell:3.5:0:A:None", "Armor:Legend:Spell::0:A:None", "Armor:Legend:Spell:99999999999:0:A:None",
        "Armor:Legend:Spell:0:0:A:None", "Armor:Legend:Spell:31:0:A:None", "Armor:Legend:Spell:1:-1:A:None",
        "Armor:Legend:Spell:1:+0:A:None", "Armor:Legend:Spell:1:" + overMax + ":A:None", "Armor:Legend:Spell:1:4294967296:A:None",
        "Armor:Plastic:Spell:1:0:A:None", "Armor:None:Spell:1:0:A:None", "Armor:Length:Spell:1:0:A:None",
        "Armor:Legend:Spell:1:0:Z:None", "Armor:Legend:Spell:1:0:None:None", "Armor:Legend:Spell:1:0:Length:None",
        "Armor:Legend:Spell:1:0:a:None", "armor:Legend:Spell:1:0:A:None", " Armor:Legend:Spell:1:0:A:None",
        "None:Legend:Spell:1:0:A:None", "Length:Legend:Spell:1:0:A:None", "Armor Legend Spell 1 0 A None",
    };
    const std::int64_t index = nextIndex();
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(InventoryManager::calculateArmorRewardDataFromString(text), nullptr);
        // The same fields under the other families' heads.
        std::string asRing = text, asWeapon = text;
        // Only a text that starts with "Armor" gets a new head: "Armor:Legend" becomes
        // "Ring:Legend" and "MyWeapon:Legend". Otherwise the other two readers would refuse it for
        // its head alone and the bad field would go untested. Texts such as "None" or "armor:..."
        // are passed on unchanged.
        if (text.rfind("Armor", 0) == 0) {
            asRing.replace(0, 5, "Ring");
            asWeapon.replace(0, 5, "MyWeapon");
        }
        EXPECT_EQ(InventoryManager::calculateAccessoryRewardDataFromString(asRing), nullptr);
        EXPECT_EQ(InventoryManager::calculateWeaponRewardDataFromString(Job::Warrior, asWeapon), nullptr);
    }
    // Checked once after the loop, so these totals cover all three readers over the whole list: a
    // refusal must come before an index is taken or a stream is seeded.
    EXPECT_EQ(nextIndex(), index);
    EXPECT_EQ(seedsDrawn, 0);
}

// Ties the readers to the real balance data: a table string that they refuse fails here, with the
// row id and the string in the message.
TEST_F(ItemStringReadersTest, EveryEquipmentRowOfTheRewardTableMakesAPieceForEveryJob) {
    const auto balance = BalanceManager::currentBalanceData();
    ASSERT_NE(balance, nullptr);
    ASSERT_NE(balance->itemRewardDataList, nullptr);
    int strings = 0;
    for (const auto& [id, row] : *balance->itemRewardDataList) {
        SCOPED_TRACE(id);
        // A null or empty cell means the row has no weapon string, so it is skipped and not
        // counted.
        if (row->weaponDataString && !row->weaponDataString->empty()) {
            ++strings;
            // A weapon string may use the job-dependent head, so it has to work for all three
            // jobs. Job::None is left out because it gets no piece from that head.
            for (const Job job : {Job::Warrior, Job::Archer, Job::Wizard})
                EXPECT_NE(InventoryManager::calculateWeaponRewardDataFromString(job, *row->weaponDataString), nullptr) << *row->weaponDataString;
        }
        if (row->armorDataString && !row->armorDataString->empty()) {
            ++strings;
            EXPECT_NE(InventoryManager::calculateArmorRewardDataFromString(*row->armorDataString), nullptr) << *row->armorDataString;
        }
        if (row->accessoryDataString && !row->accessoryDataString->empty()) {
            ++strings;
            EXPECT_NE(InventoryManager::calculateAccessoryRewardDataFromString(*row->accessoryDataString), nullptr) << *row->accessoryDataString;
        }
    }
    // Without this the test would pass on an empty table, or on one whose equipment cells are all
    // blank, having checked nothing.
    EXPECT_GT(strings, 0);
}

}  // namespace
