// A piece's stats from the base rows, its level, reinforcement and amplification lines, and the
// fighting power a piece brings a character in its slot.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/weapon_manager.h"
#include "support/headless_fixture.h"
#include "units/unit_manager.h"

namespace {

using Stat = StatManagerTypes::StatType;
using Grade = InventoryManagerTypes::Grade;
using Job = CharacterManagerTypes::CharacterType;
using WeaponKind = WeaponManager::WeaponTypeData;
using ArmorKind = ArmorManager::ArmorTypeData;
using AccessoryKind = AccessoryManager::AccessoryTypeData;
using Line = EquipmentAmplificationManager::EquipmentAmplicationStatData;
using Lines = WeaponManager::AmplificationDataList;
using StatList = std::vector<std::pair<Stat, double>>;

// A stat that is not listed gets no entry, and the tests that compare sizes count on that.
UnitStatData statsOf(const StatList& values) {
    UnitStatData stat;
    for (const auto& [type, value] : values) stat.setValue(type, value);
    return stat;
}

// Each pair is a stat and a value grade, not an amount; getAmplificationStatValue turns the two
// into an amount. Lines are appended without merging, so one stat can occur several times.
Lines linesOf(const std::vector<std::pair<Stat, int>>& lines) {
    auto list = std::make_shared<std::vector<std::shared_ptr<Line>>>();
    for (const auto& [type, grade] : lines) {
        auto line = std::make_shared<Line>();
        line->statType = type;
        line->valueGrade = grade;
        list->push_back(line);
    }
    return list;
}

template <class Table, class Kind>
void addRow(Table& table, const Kind& kind, Grade grade, const StatList& stats, const StatList& attributeStats) {
    // The table is taken by reference and made at the first row, so later calls add to it. The
    // gain fixture relies on this when it adds accessory rows to those of its base class.
    if (table == nullptr) table = std::make_shared<typename Table::element_type>();
    auto row = std::make_shared<BalanceManager::EquipmentData>();
    row->grade = grade;
    row->statData = std::make_shared<UnitStatData>(statsOf(stats));
    row->attributeStatData = std::make_shared<UnitStatData>(statsOf(attributeStats));
    // The key is a new object and not the constant that the tests hand to the managers, so a row
    // has to be found by the kind's values. One kind can be inserted at several grades: the gain
    // fixture has kRing at C and at B.
    table->insert(std::make_shared<Kind>(kind), row);
}

const WeaponKind kSword{WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice, WeaponKind::WeaponAttributeType::Will};
const ArmorKind kHelmet{ArmorKind::ArmorSlotType::Helmet, ArmorKind::ArmorType::Demon, ArmorKind::ArmorAttributeType::Cure};
// The ring and the earring below are both Gold, so in the gain tests they count towards the same
// type set although their slots differ.
const AccessoryKind kRing{AccessoryKind::AccessorySlotType::Ring, AccessoryKind::AccessoryType::Gold, AccessoryKind::AccessoryAttributeType::Dark};
const AccessoryKind kEarring{AccessoryKind::AccessorySlotType::Earring, AccessoryKind::AccessoryType::Gold,
                             AccessoryKind::AccessoryAttributeType::Dark};

// Every family's row holds the five stats that some family scales, one it never scales
// (CriticalChance) and one from the attribute; 20 reinforcement levels.
const StatList kRowStats = {{Stat::BaseHp, 100.0},        {Stat::PhysicalDamage, 10.0}, {Stat::MagicalDamage, 4.0},
                            {Stat::PhysicalArmor, 6.0},   {Stat::MagicalArmor, 3.0},   {Stat::CriticalChance, 5.0}};
// PhysicalDamage is in both lists, so a row gives 10 + 1 = 11 of it before scaling, while CCIgnore
// comes from the attribute alone.
const StatList kAttributeStats = {{Stat::CCIgnore, 3.0}, {Stat::PhysicalDamage, 1.0}};

// Each family gets one row, at grade C, so in these tests grade B stands for a kind that exists
// but has no row at that grade.
class EquipmentStatsTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene().createObject("Balance").addComponent<BalanceManager>();
        balance = BalanceManager::currentBalanceData();
        addRow(balance->weaponBaseData, kSword, Grade::C, kRowStats, kAttributeStats);
        addRow(balance->armorBaseData, kHelmet, Grade::C, kRowStats, kAttributeStats);
        addRow(balance->accessoryBaseData, kRing, Grade::C, kRowStats, kAttributeStats);
        balance->reinforcementData = std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BalanceManager::ReinforcementData>>>();
        // The levels run from 1 without a gap. The last one, 20, is what the range test expects a
        // reinforcement of 10000 to be cut down to.
        for (std::int32_t level = 1; level <= 20; ++level) {
            auto row = std::make_shared<BalanceManager::ReinforcementData>();
            row->reinforcementLevel = level;
            balance->reinforcementData->insert(level, row);
        }
    }

    // The family's five-argument form for the fixture's kind of that family.
    static UnitStatData calculated(const std::string& family, Grade grade, int level, int reinforcement, const Lines& lines) {
        if (family == "weapon") return WeaponManager::getWeaponCalculatedStat(kSword, grade, level, reinforcement, lines);
        if (family == "armour") return ArmorManager::getArmorCalculatedStat(kHelmet, grade, level, reinforcement, lines);
        // A family name other than the two above ends up here, so a misspelt one would be measured
        // as an accessory.
        return AccessoryManager::getAccessoryCalculatedStat(kRing, grade, level, reinforcement, lines);
    }
    // Weapons scale the two damages, armour scales health and the two armour stats, and
    // accessories scale all five. CriticalChance and CCIgnore are scaled by no family.
    static bool isScaled(const std::string& family, Stat type) {
        if (type == Stat::PhysicalDamage || type == Stat::MagicalDamage) return family != "armour";
        if (type == Stat::BaseHp || type == Stat::PhysicalArmor || type == Stat::MagicalArmor) return family != "weapon";
        return false;
    }

    std::shared_ptr<BalanceManager::BalanceData> balance;
};

TEST_F(EquipmentStatsTest, EachFamilyScalesItsStatsByLevelAndReinforcementAndKeepsTheOthers) {
    struct Case {
        std::string family;
        int level;
        int reinforcement;
        double factor;  // of the family's scaled stats
    };
    // Each level step is worth 1.02 and each reinforcement 1.08, multiplied together. A weapon's
    // exponent is its level less one, the others' is the level itself, so at level 1 a weapon is
    // at 1.0 and armour already at 1.02. The last case, level 12 with 7 reinforcements, is 1.02^12
    // * 1.08^7.
    const Case cases[] = {
        {"weapon", 1, 0, 1.0},
        {"armour", 1, 0, 1.02},
        {"accessory", 1, 0, 1.02},
        {"weapon", 30, 0, std::pow(1.02, 29)},
        {"armour", 30, 0, std::pow(1.02, 30)},
        {"accessory", 30, 0, std::pow(1.02, 30)},
        {"weapon", 1, 10, std::pow(1.08, 10)},
        {"armour", 1, 10, 1.02 * std::pow(1.08, 10)},
        {"accessory", 12, 7, std::pow(1.02, 12) * std::pow(1.08, 7)},
    };
    // The powers as plain numbers to four decimals, for a sense of scale: the 11 PhysicalDamage of
    // a weapon at level 30 becomes 11 * 1.7758, about 19.53.
    EXPECT_NEAR(std::pow(1.02, 29), 1.7758, 5e-5);
    EXPECT_NEAR(std::pow(1.02, 30), 1.8114, 5e-5);
    EXPECT_NEAR(std::pow(1.08, 10), 2.1589, 5e-5);
    // The sum merges the two PhysicalDamage values, so the row has seven stats and not eight.
    const UnitStatData row = statsOf(kRowStats) + statsOf(kAttributeStats);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " level " + std::to_string(c.level) + " +" + std::to_string(c.reinforcement));
        const UnitStatData stat = calculated(c.family, Grade::C, c.level, c.reinforcement, nullptr);
        EXPECT_EQ(stat.size(), row.size());
        // The same stat can go either way by family: at level 30 the 100 BaseHp stay 100 on a
        // weapon and become about 181.14 on armour.
        for (const auto& [type, value] : row.entries())
            EXPECT_DOUBLE_EQ(stat.getValue(type), isScaled(c.family, type) ? value * c.factor : value) << record::enumName(type);
    }
    // A new weapon is exactly its row.
    const UnitStatData sword = calculated("weapon", Grade::C, 1, 0, nullptr);
    // Compared exactly, unlike the values above: with level 1 and no reinforcement both exponents
    // are 0, so the factor is 1 and leaves no rounding to allow for.
    for (const auto& [type, value] : row.entries()) EXPECT_EQ(sword.getValue(type), value) << record::enumName(type);
}

TEST_F(EquipmentStatsTest, AmplificationLinesAddUnscaledAndNoRowIsEmptyEvenAmplified) {
    // Evade occurs twice and both lines must be added. The base row has no Evade but does have
    // PhysicalDamage, so the lines cover a stat that is new to the piece and one that is already
    // there.
    const Lines lines = linesOf({{Stat::Evade, 3}, {Stat::PhysicalDamage, 2}, {Stat::Evade, 1}});
    // The amounts come from the manager itself, so this test fixes how lines are added and not
    // what a value grade is worth.
    const double evade = EquipmentAmplificationManager::getAmplificationStatValue(Stat::Evade, 3) +
                         EquipmentAmplificationManager::getAmplificationStatValue(Stat::Evade, 1);
    const double damage = EquipmentAmplificationManager::getAmplificationStatValue(Stat::PhysicalDamage, 2);
    for (const std::string family : {"weapon", "armour", "accessory"}) {
        SCOPED_TRACE(family);
        // Level 20 and 5 reinforcements make a weapon's factor about 2.14, so a line added before
        // the scaling would show up as more than twice its value.
        const UnitStatData plain = calculated(family, Grade::C, 20, 5, nullptr);
        const UnitStatData amplified = calculated(family, Grade::C, 20, 5, lines);
        // The row has no Evade: absent after scaling, then the lines' values alone.
        EXPECT_EQ(plain.getValue(Stat::Evade), 0.0);
        // getValue also gives 0.0 for a stat without an entry, so the absence of the entry needs a
        // check of its own.
        EXPECT_FALSE(plain.entries().contains(Stat::Evade));
        EXPECT_DOUBLE_EQ(amplified.getValue(Stat::Evade), evade);
        // This holds for armour as well, which does not scale PhysicalDamage: there the line is
        // added to the plain 11.
        EXPECT_DOUBLE_EQ(amplified.getValue(Stat::PhysicalDamage), plain.getValue(Stat::PhysicalDamage) + damage);
        EXPECT_EQ(amplified.getValue(Stat::CriticalChance), 5.0);
        // No row for the kind at grade B.
        EXPECT_EQ(calculated(family, Grade::B, 20, 5, lines).size(), 0u);
    }
    // A kind without a row at all.
    const WeaponKind bow{WeaponKind::WeaponClassType::Bow, WeaponKind::WeaponType::Ice, WeaponKind::WeaponAttributeType::Will};
    // The bow shares the sword's type and attribute and differs in class alone, so the whole kind
    // has to match a row. The lines bring no stats by themselves.
    EXPECT_EQ(WeaponManager::getWeaponCalculatedStat(bow, Grade::C, 1, 0, lines).size(), 0u);
}

TEST_F(EquipmentStatsTest, LevelsAndReinforcementsOutsideTheirRangesGiveTheClampedStats) {
    struct Case {
        int level;
        int reinforcement;
        int usedLevel;
        int usedReinforcement;
    };
    // Levels are cut to 1 to 30 and reinforcements to 0 to 20, each on its own: {31, 4} becomes
    // {30, 4}, and {INT_MAX, INT_MIN} becomes {30, 0}. The int limits matter because a weapon's
    // exponent is the level less one, and INT_MIN less one does not fit an int.
    const Case cases[] = {
        {0, 0, 1, 0}, {-5, 3, 1, 3}, {INT_MAX, 0, 30, 0}, {INT_MIN, 0, 1, 0}, {31, 4, 30, 4},
        {10, -1, 10, 0}, {10, 10000, 10, 20}, {10, INT_MAX, 10, 20}, {INT_MAX, INT_MIN, 30, 0},
    };
    for (const std::string family : {"weapon", "armour", "accessory"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(family + " level " + std::to_string(c.level) + " +" + std::to_string(c.reinforcement));
            const UnitStatData stat = calculated(family, Grade::C, c.level, c.reinforcement, nullptr);
            // The reference comes from the same function with arguments inside the ranges, so the
            // values can be compared exactly. Whether those values are right is left to the
            // scaling test.
            const UnitStatData clamped = calculated(family, Grade::C, c.usedLevel, c.usedReinforcement, nullptr);
            ASSERT_EQ(stat.size(), clamped.size());
            for (const auto& [type, value] : clamped.entries()) {
                // Two infinities compare equal, so the comparison below would accept a power that
                // overflowed on both sides; this check does not.
                EXPECT_TRUE(std::isfinite(stat.getValue(type))) << record::enumName(type);
                EXPECT_EQ(stat.getValue(type), value) << record::enumName(type);
            }
        }
    }
}

TEST_F(EquipmentStatsTest, TheRecordFormsPassThePieceAndItsLinesOnlyWhenAmplified) {
    using Amplification = EquipmentAmplificationManager::EquipmentAmplicationGradeType;
    // Exact, because both sides run the same calculation on the same inputs. The sizes are needed
    // too: a stat missing from b reads as 0.0 and would agree with a zero entry in a.
    const auto equal = [](const UnitStatData& a, const UnitStatData& b) {
        if (a.size() != b.size()) return false;
        for (const auto& [type, value] : a.entries())
            if (b.getValue(type) != value) return false;
        return true;
    };
    const Lines lines = linesOf({{Stat::Evade, 3}, {Stat::PhysicalDamage, 2}});
    struct Case {
        std::string name;
        Amplification grade;
        bool withAmplification;
        bool linesUsed;
    };
    // Lines count when the call asks for them and the piece's amplification grade is not None. The
    // second and third cases each take away one of these conditions while the lines stay on the
    // piece.
    for (const Case& c : {Case{"amplified", Amplification::Rare, true, true}, Case{"asked without", Amplification::Legendary, false, false},
                          Case{"grade -1 with lines left", Amplification::None, true, false}}) {
        SCOPED_TRACE(c.name);
        DataManager::WeaponInventoryData sword(std::make_shared<WeaponKind>(kSword), Grade::C);
        DataManager::ArmorInventoryData helmet(kHelmet.currentSlotType, kHelmet.currentArmorType, kHelmet.currentArmorAttributeType, Grade::C);
        DataManager::AccessoryInventoryData ring(kRing.currentSlotType, kRing.currentAccessoryType, kRing.currentAccessoryAttributeType, Grade::C);
        // The fields set here belong to the common base. The casts give the braced list a single
        // element type; three different pointer types could not be deduced as one list.
        for (DataManager::EquipmentInventoryData* piece : {static_cast<DataManager::EquipmentInventoryData*>(&sword),
                                                           static_cast<DataManager::EquipmentInventoryData*>(&helmet),
                                                           static_cast<DataManager::EquipmentInventoryData*>(&ring)}) {
            piece->level = 17;
            piece->reinforcementLevel = 6;
            piece->currentAmplificationGradeType = c.grade;
            // All three pieces share this one list object, so a call that changed it would affect
            // the others and show in the size check below.
            piece->totalAmplificationStatList = lines;
        }
        const Lines used = c.linesUsed ? lines : nullptr;
        EXPECT_TRUE(equal(WeaponManager::getWeaponCalculatedStat(sword, c.withAmplification), calculated("weapon", Grade::C, 17, 6, used)));
        EXPECT_TRUE(equal(ArmorManager::getArmorCalculatedStat(helmet, c.withAmplification), calculated("armour", Grade::C, 17, 6, used)));
        EXPECT_TRUE(equal(AccessoryManager::getAccessoryCalculatedStat(ring, c.withAmplification),
                          calculated("accessory", Grade::C, 17, 6, used)));
        // The record itself is not changed.
        EXPECT_EQ(sword.level, 17);
        EXPECT_EQ(sword.totalAmplificationStatList->size(), 2u);
    }
    // A piece out of range keeps its level; its stats are the clamped ones.
    DataManager::WeaponInventoryData old(std::make_shared<WeaponKind>(kSword), Grade::C);
    old.level = 0;
    old.reinforcementLevel = 10000;
    // Level 0 is used as 1 and reinforcement 10000 as 20.
    EXPECT_TRUE(equal(WeaponManager::getWeaponCalculatedStat(old, false), calculated("weapon", Grade::C, 1, 20, nullptr)));
    // The clamp applies to the values used in the calculation and is not written back to the
    // record.
    EXPECT_EQ(old.level, 0);
    EXPECT_EQ(old.reinforcementLevel, 10000);
    // A piece without a kind has no stats.
    EXPECT_EQ(WeaponManager::getWeaponCalculatedStat(DataManager::WeaponInventoryData(), true).size(), 0u);
}

// A warrior with a class row and ring and earring set tables, for the fighting-power gains.
class EquipmentGainTest : public EquipmentStatsTest {
protected:
    // The base SetUp has to run first: it sets the balance pointer used below and adds the ring's
    // row at grade C.
    void SetUp() override {
        EquipmentStatsTest::SetUp();
        auto unit = std::make_shared<BalanceManager::UnitData>();
        unit->unitBaseStat = std::make_shared<UnitStatData>(
            statsOf({{Stat::PhysicalDamage, 20.0}, {Stat::BaseHp, 300.0}, {Stat::BaseAttackSpeed, 1.0}, {Stat::MoveSpeed, 1.0}}));
        balance->characterBaseData = std::make_shared<record::OrderedMap<Job, std::shared_ptr<BalanceManager::UnitData>>>();
        (*balance->characterBaseData)[Job::Warrior] = unit;
        addRow(balance->accessoryBaseData, kEarring, Grade::C, {{Stat::PhysicalDamage, 7.0}}, {});
        // The second ring row differs from the one at grade C, so the two ring slots can hold
        // pieces of unlike strength.
        addRow(balance->accessoryBaseData, kRing, Grade::B, {{Stat::PhysicalDamage, 9.0}, {Stat::CriticalChance, 4.0}}, {});
        // Two Gold pieces of a grade add 50 PhysicalDamage, so which slot a piece fills matters.
        auto countTwo = std::make_shared<BalanceManager::SetEffectData>();
        countTwo->statData = std::make_shared<record::OrderedMap<Grade, std::shared_ptr<UnitStatData>>>();
        // Groups are formed per grade, so each grade needs its own entry, and a C ring with a B
        // ring makes no pair.
        for (const Grade grade : {Grade::C, Grade::B})
            (*countTwo->statData)[grade] = std::make_shared<UnitStatData>(statsOf({{Stat::PhysicalDamage, 50.0}}));
        // Count 2 is the sole row: a single piece adds nothing, and a third piece of the same
        // grade adds nothing beyond the 50.
        auto gold = std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BalanceManager::SetEffectData>>>();
        (*gold)[2] = countTwo;
        balance->accessoryTypeSetEffectData =
            std::make_shared<record::OrderedMap<AccessoryKind::AccessoryType, BalanceManager::SetEffectTable>>();
        (*balance->accessoryTypeSetEffectData)[AccessoryKind::AccessoryType::Gold] = gold;

        me = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Velor");
        // The lists are emptied so that the item indexes chosen by a test cannot clash with pieces
        // from the constructor.
        me->weaponInventoryData->clear();
        me->armorInventoryData->clear();
        me->accessoryInventoryData->clear();
    }
    template <class Piece, class Kind>
    std::shared_ptr<Piece> give(const Kind& kind, Grade grade, std::int64_t itemIndex) {
        // A weapon record is built from a shared kind, the other two from three separate values.
        // The choice must be made with if constexpr, since the branches for the other families do
        // not compile for a given Kind.
        std::shared_ptr<Piece> piece;
        if constexpr (std::is_same_v<Kind, WeaponKind>) piece = std::make_shared<Piece>(std::make_shared<Kind>(kind), grade);
        else if constexpr (std::is_same_v<Kind, ArmorKind>)
            piece = std::make_shared<Piece>(kind.currentSlotType, kind.currentArmorType, kind.currentArmorAttributeType, grade);
        else piece = std::make_shared<Piece>(kind.currentSlotType, kind.currentAccessoryType, kind.currentAccessoryAttributeType, grade);
        // The caller picks the index and must keep it unique within the family's list. Giving a
        // piece does not wear it; the test sets the slot fields itself.
        piece->itemIndex = itemIndex;
        piece->level = 5;
        if constexpr (std::is_same_v<Kind, WeaponKind>) me->weaponInventoryData->push_back(piece);
        else if constexpr (std::is_same_v<Kind, ArmorKind>) me->armorInventoryData->push_back(piece);
        else me->accessoryInventoryData->push_back(piece);
        return piece;
    }
    // The record's fighting power with one slot field set to itemIndex for the measurement.
    double powerWith(std::int64_t DataManager::CharacterData::*slot, std::int64_t itemIndex) {
        // The field is put back before the function returns, so one record serves many
        // measurements. An index of -1 means an empty slot. The stats are held by value, so the
        // power can be worked out after the slot is restored.
        const std::int64_t kept = (*me).*slot;
        (*me).*slot = itemIndex;
        const UnitStatData stat = CharacterManager::getCharacterStat(*me);
        (*me).*slot = kept;
        return UnitManager::getCalculatedFightingPower(&stat, false);
    }

    std::shared_ptr<DataManager::CharacterData> me;
};

TEST_F(EquipmentGainTest, AGainIsThePowerWithThePieceInItsSlotLessWithTheSlotEmpty) {
    using C = DataManager::CharacterData;
    const auto sword = give<DataManager::WeaponInventoryData>(kSword, Grade::C, 1);
    const auto wornSword = give<DataManager::WeaponInventoryData>(kSword, Grade::C, 2);
    // The worn sword is of the same kind and grade but at level 30 instead of 5, so a gain
    // measured against it would come out negative.
    wornSword->level = 30;
    const auto helmet = give<DataManager::ArmorInventoryData>(kHelmet, Grade::C, 3);
    // This one equals the other helmet in kind, grade and level, so a gain measured against it
    // would be 0.
    const auto wornHelmet = give<DataManager::ArmorInventoryData>(kHelmet, Grade::C, 4);
    const auto ring1 = give<DataManager::AccessoryInventoryData>(kRing, Grade::C, 11);
    const auto ring2 = give<DataManager::AccessoryInventoryData>(kRing, Grade::B, 12);
    const auto newRing = give<DataManager::AccessoryInventoryData>(kRing, Grade::B, 13);
    const auto earring1 = give<DataManager::AccessoryInventoryData>(kEarring, Grade::C, 21);
    const auto earring2 = give<DataManager::AccessoryInventoryData>(kEarring, Grade::C, 22);
    // Worn are a C ring, a B ring and two C earrings, all Gold: three pieces in the C group and
    // one in the B group. The new B ring, index 13, is held but not worn.
    me->equippedRingData1Index = 11;
    me->equippedRingData2Index = 12;
    me->equippedEarringData1Index = 21;
    me->equippedEarringData2Index = 22;

    struct Case {
        std::string name;
        // Called anew at each check. The lambdas below capture by reference, so they work on the
        // slots as they stand at that moment.
        std::function<double()> gain;
        std::int64_t C::*slot;
        std::int64_t itemIndex;
    };
    // In ring slot 1 the new ring pairs with the worn B ring and brings 50, while the two earrings
    // keep the C pair with or without it. In slot 2 it replaces that B ring, stays alone in its
    // grade and brings just its own stats. The earring in slot 2 is a third C piece and so changes
    // no set row.
    const std::vector<Case> cases = {
        {"a weapon against no weapon", [&] { return WeaponManager::getRealFightingPower(*me, *sword); }, &C::equippedWeaponDataIndex, 1},
        {"a helmet against its empty slot", [&] { return ArmorManager::getRealFightingPower(*me, *helmet); }, &C::equippedHelmetDataIndex, 3},
        // Slot 1 holds the C ring: the new B ring there joins the worn B ring's set.
        {"an unworn ring, both ring slots full: slot 1", [&] { return AccessoryManager::getRealFightingPower(*me, *newRing, -1); },
         &C::equippedRingData1Index, 13},
        {"a worn earring in slot 2", [&] { return AccessoryManager::getRealFightingPower(*me, *earring2, -1); }, &C::equippedEarringData2Index, 22},
        {"a custom index", [&] { return AccessoryManager::getRealFightingPower(*me, *newRing, 2); }, &C::equippedRingData2Index, 13},
    };
    const auto check = [&](const std::string& when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + when);
            // Worked out from the record's current slots at each call, so it follows the changes
            // made between the two checks.
            const double expected = powerWith(c.slot, c.itemIndex) - powerWith(c.slot, -1);
            // Guards against an agreement of two zeros, as would happen if a piece's row were not
            // found on either side.
            EXPECT_GT(expected, 0.0);
            EXPECT_NEAR(c.gain(), expected, 1e-9);
        }
    };
    check(", the slots empty");
    // Against the empty slot, not against the piece worn there.
    me->equippedWeaponDataIndex = 2;
    me->equippedHelmetDataIndex = 4;
    // powerWith overwrites the slot it measures, so for the weapon and the helmet the pieces now
    // worn must make no difference. The ring and earring gains are measured on top of the two
    // added pieces.
    check(", other pieces worn");
    // The measurement leaves the record as it was.
    EXPECT_EQ(me->equippedWeaponDataIndex, 2);
    EXPECT_EQ(me->equippedRingData1Index, 11);
    // Three rings and two earrings: measuring left no extra piece in the list and took none out.
    EXPECT_EQ(me->accessoryInventoryData->size(), 5u);
    // The two ring slots give different gains, so the slot was the rule's.
    EXPECT_GT(std::abs((powerWith(&C::equippedRingData2Index, 13) - powerWith(&C::equippedRingData2Index, -1)) -
                       AccessoryManager::getRealFightingPower(*me, *newRing, -1)),
              1.0);
    // The short form is the long one with the record as its own owner; ownerData picks the slot.
    for (const auto& piece : {newRing, earring1, earring2, ring2})
        EXPECT_EQ(AccessoryManager::getRealFightingPower(*me, *piece, -1), AccessoryManager::getRealFightingPower(*me, *me, *piece, -1));
    // The owner has ring slot 1 filled and slot 2 free, so the new ring is placed in slot 2,
    // whereas the warrior's own full slots lead to slot 1. The power itself is still measured on
    // the warrior's record.
    DataManager::CharacterData owner(Job::Warrior, "Owner");
    owner.equippedRingData1Index = 11;
    EXPECT_NEAR(AccessoryManager::getRealFightingPower(*me, owner, *newRing, -1),
                powerWith(&C::equippedRingData2Index, 13) - powerWith(&C::equippedRingData2Index, -1), 1e-9);
    // A piece on the stack, held by no pointer, is measured as a copy; a piece without a kind
    // brings nothing.
    const DataManager::WeaponInventoryData copy(*sword);
    EXPECT_NEAR(WeaponManager::getRealFightingPower(*me, copy), WeaponManager::getRealFightingPower(*me, *sword), 1e-9);
    EXPECT_EQ(ArmorManager::getRealFightingPower(*me, DataManager::ArmorInventoryData()), 0.0);
    EXPECT_EQ(AccessoryManager::getRealFightingPower(*me, DataManager::AccessoryInventoryData(), -1), 0.0);
}

}  // namespace
