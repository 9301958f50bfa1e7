// The set effects of worn armour and accessories: the worn lists with a left-out slot and a
// candidate, the groupings by grade and type or attribute, their stats, counts and names.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "support/headless_fixture.h"

namespace {

using Stat = StatManagerTypes::StatType;
using Grade = InventoryManagerTypes::Grade;
using Job = CharacterManagerTypes::CharacterType;
using ArmorSlot = ArmorManager::ArmorSlotType;
using ArmorType = ArmorManager::ArmorType;
using ArmorAttribute = ArmorManager::ArmorAttributeType;
using AccessorySlot = AccessoryManager::AccessorySlotType;
using AccessoryType = AccessoryManager::AccessoryType;
using AccessoryAttribute = AccessoryManager::AccessoryAttributeType;
using Armor = ArmorManager::Armor;
using Accessory = AccessoryManager::Accessory;

// The rows of one type or attribute: every count's bit at each grade it has. Count 1 has no B
// entry, so a B group of two gets only the row of count 2.
BalanceManager::SetEffectTable setTable(Stat stat) {
    // The values are distinct powers of two, so a total names the rows that went into it: with no
    // row used twice, 19 can only be 1 + 2 + 16, the S entries of counts 1 and 2 and the A entry
    // of count 1. A row that is skipped or added twice changes the total.
    const std::vector<std::pair<int, std::vector<std::pair<Grade, double>>>> rows = {
        {1, {{Grade::S, 1.0}, {Grade::A, 16.0}}},
        {2, {{Grade::S, 2.0}, {Grade::A, 32.0}, {Grade::B, 64.0}}},
        {3, {{Grade::S, 4.0}}},
        {4, {{Grade::S, 8.0}}},
        {5, {{Grade::S, 128.0}}},
    };
    auto table = std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BalanceManager::SetEffectData>>>();
    for (const auto& [count, grades] : rows) {
        auto row = std::make_shared<BalanceManager::SetEffectData>();
        // The inner map has to exist before the grade loop writes through it. A grade that a row
        // does not list gets no entry at all, not an entry of zero.
        row->statData = std::make_shared<record::OrderedMap<Grade, std::shared_ptr<UnitStatData>>>();
        for (const auto& [grade, value] : grades) {
            (*row->statData)[grade] = std::make_shared<UnitStatData>();
            (*row->statData)[grade]->setValue(stat, value);
        }
        (*table)[count] = row;
    }
    return table;
}

// Only Demon and Gold have type tables (GoldGain) and Cure and Magic attribute tables
// (ItemDropChance); the other values have no map.
class EquipmentSetEffectsTest : public test::HeadlessTest {
protected:
    // The framework runs this once for a test, and the armour test runs it again by hand for each
    // case, so the balance component, the four tables and the record are all built anew here.
    void SetUp() override {
        HeadlessTest::SetUp();
        scene().createObject("Balance").addComponent<BalanceManager>();
        auto& balance = *BalanceManager::currentBalanceData();
        // Type tables give GoldGain and attribute tables give ItemDropChance, for armour and
        // accessories alike, so the stat tells which kind of group a value came from.
        balance.armorTypeSetEffectData = std::make_shared<record::OrderedMap<ArmorType, BalanceManager::SetEffectTable>>();
        (*balance.armorTypeSetEffectData)[ArmorType::Demon] = setTable(Stat::GoldGain);
        balance.armorAttributeTypeSetEffectData = std::make_shared<record::OrderedMap<ArmorAttribute, BalanceManager::SetEffectTable>>();
        (*balance.armorAttributeTypeSetEffectData)[ArmorAttribute::Cure] = setTable(Stat::ItemDropChance);
        balance.accessoryTypeSetEffectData = std::make_shared<record::OrderedMap<AccessoryType, BalanceManager::SetEffectTable>>();
        (*balance.accessoryTypeSetEffectData)[AccessoryType::Gold] = setTable(Stat::GoldGain);
        balance.accessoryAttributeTypeSetEffectData =
            std::make_shared<record::OrderedMap<AccessoryAttribute, BalanceManager::SetEffectTable>>();
        (*balance.accessoryAttributeTypeSetEffectData)[AccessoryAttribute::Magic] = setTable(Stat::ItemDropChance);
        me = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Velor");
        // Both lists are emptied so that the pieces a test gives are all the record holds,
        // whatever its constructor put there.
        me->armorInventoryData->clear();
        me->accessoryInventoryData->clear();
    }
public:
    // A piece held by the record, worn in its slot unless worn is false.
    Armor armor(ArmorSlot slot, ArmorType type, ArmorAttribute attribute, Grade grade, bool worn = true) {
        // Being worn means that the slot field holds the piece's itemIndex; the piece sits in the
        // inventory list either way. A second worn piece for the same slot overwrites the field
        // and leaves the first one held but not worn.
        auto piece = std::make_shared<DataManager::ArmorInventoryData>(slot, type, attribute, grade);
        // Incremented before use, so the first piece gets 101. SetUp does not reset the counter,
        // so indexes stay unique over all the cases run on one fixture object.
        piece->itemIndex = ++lastIndex;
        me->armorInventoryData->push_back(piece);
        if (!worn) return piece;
        switch (slot) {
            case ArmorSlot::Helmet: me->equippedHelmetDataIndex = piece->itemIndex; break;
            case ArmorSlot::Armor: me->equippedArmorDataIndex = piece->itemIndex; break;
            case ArmorSlot::Cape: me->equippedCapeDataIndex = piece->itemIndex; break;
            // Boots end up here, and so would a slot value without a case of its own, such as
            // None.
            default: me->equippedBootsDataIndex = piece->itemIndex; break;
        }
        return piece;
    }
    // The slot field comes as a pointer to member because the slot type alone cannot tell ring 1
    // from ring 2, or earring 1 from earring 2. Null gives a piece that is held but not worn, as a
    // candidate has to be.
    Accessory accessory(std::int64_t DataManager::CharacterData::*slot, AccessorySlot slotType, AccessoryType type, AccessoryAttribute attribute,
                        Grade grade) {
        auto piece = std::make_shared<DataManager::AccessoryInventoryData>(slotType, type, attribute, grade);
        piece->itemIndex = ++lastIndex;
        me->accessoryInventoryData->push_back(piece);
        if (slot != nullptr) (*me).*slot = piece->itemIndex;
        return piece;
    }

    std::shared_ptr<DataManager::CharacterData> me;
    std::int64_t lastIndex = 100;
};

// The group sizes of a grouping, grade by grade, as "S Demon 2".
template <class Grouping>
std::vector<std::string> sizes(const Grouping& grouping) {
    // The texts keep the grouping's own order, so comparing the result checks the order of grades
    // and keys as well as the sizes.
    std::vector<std::string> found;
    for (const auto& [grade, groups] : grouping)
        for (const auto& [key, group] : groups)
            found.push_back(std::string(record::enumName(grade)) + " " + std::string(record::enumName(key)) + " " +
                            std::to_string(group.setCount()));
    return found;
}

// Each case dresses a fresh record, then compares the groups, the summed stats and the counts of
// the single pieces. The expected sums follow one rule: a group of n adds the entries of its grade
// from the rows of counts 1 to n.
TEST_F(EquipmentSetEffectsTest, ArmourGroupsByGradeAndTypeOrAttributeAndAddsTheRowsUpToEachGroupsSize) {
    struct Case {
        std::string name;
        // A function rather than finished pieces, because the loop's SetUp replaces the record:
        // pieces made while the table is written would belong to the discarded one. The candidate
        // is a function for the same reason.
        std::function<void(EquipmentSetEffectsTest&)> wear;
        // None leaves no slot out. Another value drops the piece worn there and lets the
        // candidate, if there is one, take its place.
        ArmorSlot exceptType;
        std::function<Armor(EquipmentSetEffectsTest&)> candidate;
        std::vector<std::string> typeGroups;
        std::vector<std::string> attributeGroups;
        double typeStat;       // GoldGain
        double attributeStat;  // ItemDropChance
    };
    const auto none = [](EquipmentSetEffectsTest&) { return Armor(); };
    const std::vector<Case> cases = {
        {"no armour", [](EquipmentSetEffectsTest&) {}, ArmorSlot::None, none, {}, {}, 0.0, 0.0},
        {"S helmet and cape Demon with A boots Demon",
         [](EquipmentSetEffectsTest& t) {
             // The two S pieces share a group and add 1 + 2; the A boots are a group of their own
             // and add 16, so GoldGain is 19. Evade has no table: its group is still listed, but
             // ItemDropChance stays at 3.
             t.armor(ArmorSlot::Helmet, ArmorType::Demon, ArmorAttribute::Cure, Grade::S);
             t.armor(ArmorSlot::Cape, ArmorType::Demon, ArmorAttribute::Cure, Grade::S);
             t.armor(ArmorSlot::Boots, ArmorType::Demon, ArmorAttribute::Evade, Grade::A);
         },
         ArmorSlot::None, none, {"S Demon 2", "A Demon 1"}, {"S Cure 2", "A Evade 1"}, 1.0 + 2.0 + 16.0, 1.0 + 2.0},
        {"four of one grade and attribute, four types",
         [](EquipmentSetEffectsTest& t) {
             // Demon is the one type here with a table, hence 1. The Cure group of four adds 1 + 2
             // + 4 + 8 = 15 and does not reach the 128 of count 5. The expected order Demon,
             // Angel, King, Hero is that of the worn list, where the body armour precedes the
             // helmet.
             t.armor(ArmorSlot::Helmet, ArmorType::Angel, ArmorAttribute::Cure, Grade::S);
             t.armor(ArmorSlot::Armor, ArmorType::Demon, ArmorAttribute::Cure, Grade::S);
             t.armor(ArmorSlot::Cape, ArmorType::King, ArmorAttribute::Cure, Grade::S);
             t.armor(ArmorSlot::Boots, ArmorType::Hero, ArmorAttribute::Cure, Grade::S);
         },
         ArmorSlot::None, none, {"S Demon 1", "S Angel 1", "S King 1", "S Hero 1"}, {"S Cure 4"}, 1.0, 1.0 + 2.0 + 4.0 + 8.0},
        {"a candidate body armour, the helmet slot empty",
         [](EquipmentSetEffectsTest& t) {
             // This body armour is in the left-out slot, so neither A Angel nor A Evade shows up.
             // The candidate stands in for it and in the empty helmet slot too, yet its groups
             // have three pieces and not four: 1 + 2 + 4 = 7.
             t.armor(ArmorSlot::Armor, ArmorType::Angel, ArmorAttribute::Evade, Grade::A);
             t.armor(ArmorSlot::Cape, ArmorType::Demon, ArmorAttribute::Cure, Grade::S);
             t.armor(ArmorSlot::Boots, ArmorType::Demon, ArmorAttribute::Cure, Grade::S);
         },
         ArmorSlot::Armor, [](EquipmentSetEffectsTest& t) { return t.armor(ArmorSlot::Armor, ArmorType::Demon, ArmorAttribute::Cure, Grade::S, false); },
         {"S Demon 3"}, {"S Cure 3"}, 1.0 + 2.0 + 4.0, 1.0 + 2.0 + 4.0},
        {"a B group of two: count 1 has no B entry, count 2 still adds",
         [](EquipmentSetEffectsTest& t) {
             // The missing B entry at count 1 is passed over and does not end the walk through the
             // rows, so the 64 of count 2 is still reached.
             t.armor(ArmorSlot::Helmet, ArmorType::Demon, ArmorAttribute::Cure, Grade::B);
             t.armor(ArmorSlot::Boots, ArmorType::Demon, ArmorAttribute::Cure, Grade::B);
         },
         ArmorSlot::None, none, {"B Demon 2"}, {"B Cure 2"}, 64.0, 64.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh start, so that no piece or filled slot of the case before remains. The TearDown
        // at the end of the loop body closes it; the SetUp after the loop is closed by the
        // framework's own TearDown.
        SetUp();
        c.wear(*this);
        // Made once and handed to each call below, so that they all see the same piece. Calling
        // the function again would put another piece with a new index into the record.
        const Armor candidate = c.candidate(*this);
        EXPECT_EQ(sizes(ArmorManager::getTotalOnArmorTypeSetEffectData(*me, c.exceptType, candidate)), c.typeGroups);
        EXPECT_EQ(sizes(ArmorManager::getTotalOnArmorAttributeSetEffectData(*me, c.exceptType, candidate)), c.attributeGroups);
        const UnitStatData stat = ArmorManager::getAvailableSetEffectStat(*me, c.exceptType, candidate);
        // size() counts the stats that have an entry, so zero entries are ruled out too: no armour
        // must give an empty result, and a group without a table must leave no stat behind.
        EXPECT_EQ(stat.size(), (c.typeStat > 0.0 ? 1u : 0u) + (c.attributeStat > 0.0 ? 1u : 0u));
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::GoldGain), c.typeStat);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ItemDropChance), c.attributeStat);
        // Every worn piece's counts are its groups' sizes.
        for (const Armor& piece : ArmorManager::getTotalEquippedArmorDataByList(*me, c.exceptType, candidate)) {
            const std::string type(record::enumName(piece->currentArmorType->currentArmorType));
            const std::string attribute(record::enumName(piece->currentArmorType->currentArmorAttributeType));
            const std::string grade(record::enumName(piece->currentGrade));
            // Reads a size back from the expected texts: for grade S and key Demon, "S Demon 2"
            // gives 2. The space after the key keeps a name from matching a longer one that begins
            // with it.
            const auto sizeOf = [&grade](const std::vector<std::string>& groups, const std::string& key) {
                for (const std::string& g : groups)
                    if (g.rfind(grade + " " + key + " ", 0) == 0) return std::stoi(g.substr(g.rfind(' ') + 1));
                // Not 0, because 0 is the managers' answer for a group that does not exist. A worn
                // piece that the expected groups lack must fail the comparison instead of agreeing
                // by chance.
                return -1;
            };
            EXPECT_EQ(ArmorManager::getArmorTypeSetEffectCount(*me, *piece, c.exceptType, candidate), sizeOf(c.typeGroups, type));
            EXPECT_EQ(ArmorManager::getArmorAttributeSetEffectCount(*me, *piece, c.exceptType, candidate), sizeOf(c.attributeGroups, attribute));
        }
        TearDown();
    }
    // A new record with nothing worn, so the piece below is held by the record but belongs to no
    // group.
    SetUp();
    // No group of the piece's grade and type: 0.
    const Armor loose = armor(ArmorSlot::Helmet, ArmorType::Demon, ArmorAttribute::Cure, Grade::R, false);
    EXPECT_EQ(ArmorManager::getArmorTypeSetEffectCount(*me, *loose, ArmorSlot::None, nullptr), 0);
    EXPECT_EQ(ArmorManager::getArmorAttributeSetEffectCount(*me, *loose, ArmorSlot::None, nullptr), 0);
}

TEST_F(EquipmentSetEffectsTest, TheArmourListRunsArmorHelmetCapeBootsWithTheCandidateInTheLeftOutAndEmptySlots) {
    // The helmet is made first but the lists begin with the body armour: their order comes from
    // the slots, not from the inventory. The cape slot stays empty, which is where the candidate
    // turns up a second time.
    const Armor helmet = armor(ArmorSlot::Helmet, ArmorType::Demon, ArmorAttribute::Cure, Grade::S);
    const Armor body = armor(ArmorSlot::Armor, ArmorType::Demon, ArmorAttribute::Cure, Grade::S);
    const Armor boots = armor(ArmorSlot::Boots, ArmorType::Demon, ArmorAttribute::Cure, Grade::S);
    const Armor candidate = armor(ArmorSlot::Armor, ArmorType::Demon, ArmorAttribute::Cure, Grade::S, false);
    EXPECT_EQ(ArmorManager::getTotalEquippedArmorDataByList(*me, ArmorSlot::None, nullptr), (std::vector<Armor>{body, helmet, boots}));
    // Without a candidate the left-out slot disappears from the list, as the empty cape slot does;
    // no null entry marks either of them.
    EXPECT_EQ(ArmorManager::getTotalEquippedArmorDataByList(*me, ArmorSlot::Armor, nullptr), (std::vector<Armor>{helmet, boots}));
    EXPECT_EQ(ArmorManager::getTotalEquippedArmorDataByList(*me, ArmorSlot::Armor, candidate),
              (std::vector<Armor>{candidate, helmet, candidate, boots}));
    // Counted once: S Demon holds the candidate, the helmet and the boots.
    EXPECT_EQ(ArmorManager::getArmorTypeSetEffectCount(*me, *candidate, ArmorSlot::Armor, candidate), 3);
    // A worn piece named in two slots (an edited save) is one piece of its group.
    me->equippedCapeDataIndex = helmet->itemIndex;
    // The slots now name body, helmet, helmet and boots: four entries but three distinct pieces.
    EXPECT_EQ(ArmorManager::getArmorTypeSetEffectCount(*me, *helmet, ArmorSlot::None, nullptr), 3);
}

TEST_F(EquipmentSetEffectsTest, AccessoriesLeaveOutOnlyTheSlotOfTheirTypeAndIndex) {
    using C = DataManager::CharacterData;
    // The first earring slot stays empty. All four worn pieces are S Gold, but the earring is
    // Dark, so S Magic has three: the necklace and both rings.
    const Accessory necklace = accessory(&C::equippedNecklaceDataIndex, AccessorySlot::Necklace, AccessoryType::Gold, AccessoryAttribute::Magic, Grade::S);
    const Accessory earring = accessory(&C::equippedEarringData2Index, AccessorySlot::Earring, AccessoryType::Gold, AccessoryAttribute::Dark, Grade::S);
    const Accessory ring1 = accessory(&C::equippedRingData1Index, AccessorySlot::Ring, AccessoryType::Gold, AccessoryAttribute::Magic, Grade::S);
    const Accessory ring2 = accessory(&C::equippedRingData2Index, AccessorySlot::Ring, AccessoryType::Gold, AccessoryAttribute::Magic, Grade::S);
    // Clover has no type table, so this candidate can raise the Magic count without adding to
    // GoldGain.
    const Accessory candidate = accessory(nullptr, AccessorySlot::Ring, AccessoryType::Clover, AccessoryAttribute::Magic, Grade::S);
    struct Case {
        std::string name;
        AccessorySlot exceptType;
        // 1 and 2 pick the numbered ring or earring slot, and -1 goes with None. The necklace has
        // a single slot, so its index plays no part.
        int exceptIndex;
        Accessory candidate;
        std::vector<Accessory> worn;
        int goldCount;   // the S Gold group, which holds the necklace unless it is left out
        int magicCount;  // the S Magic group
        double goldGain;
    };
    // In the last case the list runs necklace, earring 1, earring 2, ring 1, ring 2, with the
    // candidate in the second and fifth places. Gold keeps the necklace, the earring and ring 1,
    // so 3 pieces and 1 + 2 + 4 = 7. Magic has the necklace, ring 1 and the candidate counted
    // once, so 3.
    const std::vector<Case> cases = {
        {"all worn", AccessorySlot::None, -1, nullptr, {necklace, earring, ring1, ring2}, 4, 3, 1.0 + 2.0 + 4.0 + 8.0},
        {"ring 2 left out", AccessorySlot::Ring, 2, nullptr, {necklace, earring, ring1}, 3, 2, 1.0 + 2.0 + 4.0},
        {"ring 1 left out", AccessorySlot::Ring, 1, nullptr, {necklace, earring, ring2}, 3, 2, 1.0 + 2.0 + 4.0},
        {"the necklace left out, whatever the index", AccessorySlot::Necklace, 5, nullptr, {earring, ring1, ring2}, 3, 2, 1.0 + 2.0 + 4.0},
        {"an earring index matches no ring", AccessorySlot::Earring, 1, nullptr, {necklace, earring, ring1, ring2}, 4, 3, 1.0 + 2.0 + 4.0 + 8.0},
        {"a candidate in ring 2 and the empty earring 1", AccessorySlot::Ring, 2, candidate, {necklace, candidate, earring, ring1, candidate}, 3,
         3, 1.0 + 2.0 + 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccessoryManager::getTotalEquippedAccessoryDataByList(*me, c.exceptType, c.exceptIndex, c.candidate), c.worn);
        // The piece's grade and type pick the group, and the piece itself need not be in it: with
        // the necklace left out, the answer is still the 3 Gold pieces that remain.
        EXPECT_EQ(AccessoryManager::getAccessoryTypeSetEffectCount(*me, *necklace, c.exceptType, c.exceptIndex, c.candidate),
                  c.goldCount);
        EXPECT_EQ(AccessoryManager::getAccessoryAttributeSetEffectCount(*me, *ring1, c.exceptType, c.exceptIndex, c.candidate),
                  c.magicCount);
        const UnitStatData stat = AccessoryManager::getAvailableSetEffectStat(*me, c.exceptType, c.exceptIndex, c.candidate);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::GoldGain), c.goldGain);
    }
    EXPECT_EQ(AccessoryManager::getAccessoryTypeSetEffectCount(*me, *candidate, AccessorySlot::None, -1, nullptr), 0);
    // The candidate fills ring 2 and the empty earring 1, and its own S Clover group still counts
    // it once.
    EXPECT_EQ(AccessoryManager::getAccessoryTypeSetEffectCount(*me, *candidate, AccessorySlot::Ring, 2, candidate), 1);
}

TEST_F(EquipmentSetEffectsTest, SetNamesAreTheirKeysTextsAndTheAttributeNameInTheFormat) {
    auto& texts = scene().createObject("Texts").addComponent<I18NManager>();
    // The names are read while the case list below is built, so the texts must be loaded and the
    // language chosen first. A failed load ends the test here and shows its error.
    ASSERT_TRUE(texts.startLoadI18NDataFromDocs({})) << I18NManager::loadError();
    I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
    struct Case {
        std::string name;
        std::string expected;
        std::string english;
    };
    for (const Case& c : {
             Case{ArmorManager::getArmorTypeSetEffectName(ArmorType::Demon), I18NManager::Get("ARMOR_TYPE_SET_EFFECT_NAME_1"), "Demon Set"},
             Case{ArmorManager::getArmorTypeSetEffectName(ArmorType::Legend), I18NManager::Get("ARMOR_TYPE_SET_EFFECT_NAME_5"), "Legendary Set"},
             Case{AccessoryManager::getAccessoryTypeSetEffectName(AccessoryType::CherryBlossom), I18NManager::Get("ACCESSORY_SET_EFFECT_NAME_1"),
                  "Cherry Blossom Set"},
             Case{AccessoryManager::getAccessoryTypeSetEffectName(AccessoryType::Curse), I18NManager::Get("ACCESSORY_SET_EFFECT_NAME_4"),
                  "Cursed Set"},
             Case{ArmorManager::getArmorAttributeSetEffectName(ArmorAttribute::Evade),
                  Util::Format(I18NManager::Get("ATTRIBUTE_SET_EFFECT_NAME"), ArmorManager::getArmorAttributeName(ArmorAttribute::Evade)),
                  "Evasion Set"},
             Case{AccessoryManager::getAccessoryAttributeSetEffectName(AccessoryAttribute::Dark),
                  Util::Format(I18NManager::Get("ATTRIBUTE_SET_EFFECT_NAME"), AccessoryManager::getAccessoryAttributeName(AccessoryAttribute::Dark)),
                  "Darkness Set"},
         }) {
        // The first check ties a name to its key, the second to the literal English text. A lookup
        // that returned the same wrong text for both sides would pass the first and fail the
        // second.
        EXPECT_EQ(c.name, c.expected);
        EXPECT_EQ(c.name, c.english);
    }
}

}  // namespace
