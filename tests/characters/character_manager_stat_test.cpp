/*
 * Checks how a character's record is turned into its final stats: class base, equipment, skills,
 * skins, pets, collection, rankings, buffs and the bonus from the account's other characters. The
 * fixture builds the smallest balance data that allows this, with one warrior who is at once the
 * current character and the unit on the field. Each test adds one source or a few, aggregates
 * again and compares single stats, so the expected numbers show whether sources add up, multiply
 * or are capped. Several sources depend on whose record it is, so the tests also compare the
 * current character, another own one and a simulated player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/accessory_manager_types.h"
#include "items/armor_manager_types.h"
#include "items/equipment_amplification_manager_types.h"
#include "items/weapon_manager_types.h"
#include "modes/boss_raid_manager.h"
#include "modes/monster_collection_manager.h"
#include "monsters/monster_manager.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "support/stand_in_call_log_fixture.h"
#include "support/unit_fixture.h"

namespace {

using Stat = StatManager::StatType;
using Job = CharacterManager::CharacterType;

// A level-1 own warrior with nothing, standing on the field, as the account's only character.
class CharacterManagerStatTest : public test::PlacedHeroTest {
protected:
    // Prepares the balance data, then the account, then the field. The three classes share one
    // UnitData, so changing baseStat changes the base of each class at once. The aggregation reads
    // these rows when it is called, which lets a test alter baseStat after the set-up and before
    // asking for stats.
    void SetUp() override {
        PlacedHeroTest::SetUp();
        scene().createObject("Balance").addComponent<BalanceManager>();
        auto unit = std::make_shared<BalanceManager::UnitData>();
        unit->unitBaseStat = std::make_shared<UnitManager::StatData>();
        for (const auto& [type, value] : {std::pair{Stat::PhysicalDamage, 10.0}, std::pair{Stat::BaseHp, 200.0},
                                          std::pair{Stat::Mana, 100.0}, std::pair{Stat::BaseAttackSpeed, 1.0},
                                          std::pair{Stat::MoveSpeed, 1.0}})
            unit->unitBaseStat->setValue(type, value);
        auto units = std::make_shared<record::OrderedMap<Job, std::shared_ptr<BalanceManager::UnitData>>>();
        for (const Job job : {Job::Warrior, Job::Archer, Job::Wizard}) (*units)[job] = unit;
        BalanceManager::currentBalanceData()->characterBaseData = units;
        baseStat = unit->unitBaseStat;

        // The record already held by the placed hero is reused, so the account's character, the
        // unit's record and the key in the playing list are one and the same object.
        warrior = hero->currentCharacterData;
        warrior->characterName = "Hero";
        warrior->characterType = Job::Warrior;
        warrior->isMine = true;
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        addOwnCharacter(warrior);
        // 0 is the key addOwnCharacter gave to the first record of the list, so this makes the
        // warrior the current character.
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        // The unit stands on the field.
        characters->totalPlayingCharacterList[warrior] = hero;
    }
    // The next key is the list's size, so keys run from 0 without gaps. That holds as long as
    // tests empty the whole list and do not remove single entries; an entry removed from the
    // middle would make a later key collide and overwrite a record.
    void addOwnCharacter(const std::shared_ptr<DataManager::CharacterData>& character) {
        auto& list = *DataManager::currentGameData->characterDataList;
        list[static_cast<int>(list.size())] = character;
    }
    // The record joins the account but not the playing list, so it takes part in the other
    // characters' bonus without having a unit on the field.
    std::shared_ptr<DataManager::CharacterData> ownCharacter(Job job, std::int64_t level) {
        auto character = std::make_shared<DataManager::CharacterData>();
        character->characterType = job;
        character->characterLevel = level;
        character->isMine = true;
        addOwnCharacter(character);
        return character;
    }
    template <class Item>
    std::shared_ptr<Item> piece(std::int64_t itemIndex) {
        auto item = std::make_shared<Item>();
        item->itemIndex = itemIndex;
        return item;
    }
    // The logged calls whose entry begins with one of the prefixes, in order.
    static std::vector<std::string> callsOf(const std::vector<std::string>& calls, std::initializer_list<std::string> prefixes) {
        std::vector<std::string> found;
        // rfind with start position 0 can match only at the beginning of the call, which makes it
        // a prefix test. A call that fits several prefixes is still taken once.
        for (const std::string& call : calls)
            if (std::any_of(prefixes.begin(), prefixes.end(), [&call](const std::string& p) { return call.rfind(p, 0) == 0; }))
                found.push_back(call);
        return found;
    }
    static bool logged(const std::vector<std::string>& calls, const std::string& prefix) { return !callsOf(calls, {prefix}).empty(); }
    // The account's own rank for a raid boss, the ranks read.
    static void rank(MonsterManager::MonsterType boss, int rank) {
        // Bound by reference so that a newly made table lands in the account and not in a local
        // pointer. Later calls reuse the table, which lets a test rank several bosses.
        auto& ranking = DataManager::currentGameData->bossRaidMyRankingData;
        if (ranking == nullptr) ranking = std::make_shared<record::OrderedMap<MonsterManager::MonsterType, int>>();
        (*ranking)[boss] = rank;
        BossRaidManager::isInitedBossRaidBuffData = true;
    }

    std::shared_ptr<DataManager::CharacterData> warrior;
    std::shared_ptr<UnitManager::StatData> baseStat;
};

// The capped cases go past their limit on purpose: a base critical chance of 100 plus the 30 of
// iron will makes 130 and is cut to 100; a move speed of 1 with 80 % extra would be 1.8 and stops
// at 1.5; a life steal of 4 stops at 1.5. The uncapped cases pass Stat::None with 0 and so leave
// the base as it was.
TEST_F(CharacterManagerStatTest, ALevelOneWarriorWithNothingHasItsBaseTheIronWillAndTheCaps) {
    struct Case {
        std::string name;
        Stat baseStat;  // set on the class base before the aggregation
        double baseValue;
        Stat readStat;
        double expected;
    };
    for (const Case& c : {
             Case{"the base stays", Stat::None, 0.0, Stat::PhysicalDamage, 10.0},
             Case{"iron will chance", Stat::None, 0.0, Stat::CriticalChance, 30.0},
             Case{"iron will damage", Stat::None, 0.0, Stat::CriticalDamage, 200.0},
             Case{"attack interval", Stat::None, 0.0, Stat::CurrentAttackSpeed, 1.0},
             Case{"critical chance 130 capped", Stat::CriticalChance, 100.0, Stat::CriticalChance, 100.0},
             Case{"move speed capped at 1.5 x base", Stat::ExtraMoveSpeed, 80.0, Stat::MoveSpeed, 1.5},
             Case{"life steal capped", Stat::LifeSteal, 4.0, Stat::LifeSteal, 1.5},
         }) {
        SCOPED_TRACE(c.name);
        auto& base = *baseStat;
        // The base is shared by all cases, so it is copied here and assigned back at the end of
        // the round. Assigning into the same object keeps the balance rows pointing at it; a new
        // object would leave them with the changed one.
        const UnitManager::StatData kept(base);
        base.setValue(c.baseStat, c.baseValue);
        EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*warrior).getValue(c.readStat), c.expected);
        base = kept;
    }
    // No class row: an empty record.
    DataManager::CharacterData nobody;
    EXPECT_EQ(CharacterManager::getCharacterStat(nobody).size(), 0u);
    // Class-wide: the current character's overload answers the same.
    EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat().getValue(Stat::CriticalDamage), 200.0);
}

// Worn pieces, candidates and set effects each leave their own trace in the stats. The GoldGain
// values are distinct powers of two, so a sum tells which pieces were counted: the worn ones give
// 1 + 2 + 4 + 8 + 16 + 32 = 63, and swapping the second ring (32) for the candidate (64) gives 95.
TEST_F(CharacterManagerStatTest, ExceptDataReplacesOrLeavesOutOnlyItsSlot) {
    using Armor = ArmorManagerTypes::ArmorTypeData::ArmorSlotType;
    using Accessory = AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType;
    using Grade = InventoryManagerTypes::Grade;
    using WeaponKind = WeaponManagerTypes::WeaponTypeData;
    using ArmorKind = ArmorManagerTypes::ArmorTypeData;
    using AccessoryKind = AccessoryManagerTypes::AccessoryTypeData;
    auto& balance = *BalanceManager::currentBalanceData();
    // Each piece's row gives its own GoldGain bit, so the sum names the pieces counted.
    const auto row = [](Grade grade, Stat type, double value) {
        auto equipment = std::make_shared<BalanceManager::EquipmentData>();
        equipment->grade = grade;
        equipment->statData = std::make_shared<UnitManager::StatData>();
        equipment->statData->setValue(type, value);
        return equipment;
    };
    // Kinds are matched by their content: each table entry and each inventory piece gets its own
    // copy of the kind, never a shared pointer.
    const WeaponKind sword{WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice, WeaponKind::WeaponAttributeType::Will};
    const ArmorKind helmet{Armor::Helmet, ArmorKind::ArmorType::Demon, ArmorKind::ArmorAttributeType::Cure};
    const AccessoryKind earring{Accessory::Earring, AccessoryKind::AccessoryType::Gold, AccessoryKind::AccessoryAttributeType::Dark};
    const AccessoryKind ring{Accessory::Ring, AccessoryKind::AccessoryType::Gold, AccessoryKind::AccessoryAttributeType::Dark};
    balance.weaponBaseData = std::make_shared<BalanceManager::WeaponTable::element_type>();
    balance.armorBaseData = std::make_shared<BalanceManager::ArmorTable::element_type>();
    balance.accessoryBaseData = std::make_shared<BalanceManager::AccessoryTable::element_type>();
    for (const auto& [grade, bit] : {std::pair{Grade::C, 1.0}, std::pair{Grade::B, 256.0}})
        balance.weaponBaseData->insert(std::make_shared<WeaponKind>(sword), row(grade, Stat::GoldGain, bit));
    for (const auto& [grade, bit] : {std::pair{Grade::C, 2.0}, std::pair{Grade::B, 128.0}})
        balance.armorBaseData->insert(std::make_shared<ArmorKind>(helmet), row(grade, Stat::GoldGain, bit));
    for (const auto& [kind, grade, bit] : {std::tuple{earring, Grade::C, 4.0}, std::tuple{earring, Grade::B, 8.0},
                                           std::tuple{ring, Grade::C, 16.0}, std::tuple{ring, Grade::B, 32.0}, std::tuple{ring, Grade::A, 64.0}})
        balance.accessoryBaseData->insert(std::make_shared<AccessoryKind>(kind), row(grade, Stat::GoldGain, bit));
    // One piece of a set: a B Demon gives ItemDropChance 1, an A Gold accessory 2; the worn pieces
    // are of other grades, so only a candidate adds a set effect.
    const auto setTable = [](Grade grade, double value) {
        // The outer key is the number of pieces and the inner one the grade. With a single entry
        // for one piece, one candidate of the right grade is enough to trigger the effect.
        auto countOne = std::make_shared<BalanceManager::SetEffectData>();
        countOne->statData = std::make_shared<record::OrderedMap<Grade, std::shared_ptr<UnitManager::StatData>>>();
        (*countOne->statData)[grade] = std::make_shared<UnitManager::StatData>();
        (*countOne->statData)[grade]->setValue(Stat::ItemDropChance, value);
        auto counts = std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BalanceManager::SetEffectData>>>();
        (*counts)[1] = countOne;
        return counts;
    };
    balance.armorTypeSetEffectData = std::make_shared<record::OrderedMap<ArmorKind::ArmorType, BalanceManager::SetEffectTable>>();
    (*balance.armorTypeSetEffectData)[ArmorKind::ArmorType::Demon] = setTable(Grade::B, 1.0);
    balance.accessoryTypeSetEffectData = std::make_shared<record::OrderedMap<AccessoryKind::AccessoryType, BalanceManager::SetEffectTable>>();
    (*balance.accessoryTypeSetEffectData)[AccessoryKind::AccessoryType::Gold] = setTable(Grade::A, 2.0);

    auto weapon = std::make_shared<DataManager::WeaponInventoryData>(std::make_shared<WeaponKind>(sword), Grade::C);
    weapon->itemIndex = 1;
    weapon->awakenData = std::make_shared<DataManager::AwakenData>();
    // The amount is a percentage of the way through the row's range, not the bonus itself: 10 +
    // (30 - 10) x 50 % = 20 ExtraEXP.
    weapon->awakenData->statType = Stat::ExtraEXP;
    weapon->awakenData->amount = 50.0;
    auto awakenRow = std::make_shared<BalanceManager::AwakenData>();
    awakenRow->statType = Stat::ExtraEXP;
    awakenRow->minValue = 10.0;
    awakenRow->maxValue = 30.0;
    balance.awakenData = std::make_shared<std::vector<std::shared_ptr<BalanceManager::AwakenData>>>(1, awakenRow);
    auto line = std::make_shared<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>();
    line->statType = Stat::CriticalChance;
    line->valueGrade = 3;
    weapon->totalAmplificationStatList->push_back(line);
    warrior->weaponInventoryData->push_back(weapon);
    // Equipped indexes name a piece's itemIndex, not its position: the weapon is at position 0 of
    // its list but has the itemIndex 1. The armour and accessories below follow the same rule,
    // which is why their numbers may be far apart.
    warrior->equippedWeaponDataIndex = 1;
    const auto armorPiece = [](std::int64_t itemIndex, const ArmorKind& kind, Grade grade) {
        auto piece = std::make_shared<DataManager::ArmorInventoryData>(kind.currentSlotType, kind.currentArmorType, kind.currentArmorAttributeType, grade);
        piece->itemIndex = itemIndex;
        return piece;
    };
    const auto accessoryPiece = [](std::int64_t itemIndex, const AccessoryKind& kind, Grade grade) {
        auto piece = std::make_shared<DataManager::AccessoryInventoryData>(kind.currentSlotType, kind.currentAccessoryType,
                                                                           kind.currentAccessoryAttributeType, grade);
        piece->itemIndex = itemIndex;
        return piece;
    };
    warrior->armorInventoryData->push_back(armorPiece(5, helmet, Grade::C));
    warrior->equippedHelmetDataIndex = 5;
    for (const auto& [index, kind, grade] : {std::tuple{21, earring, Grade::C}, std::tuple{22, earring, Grade::B}, std::tuple{11, ring, Grade::C},
                                            std::tuple{12, ring, Grade::B}})
        warrior->accessoryInventoryData->push_back(accessoryPiece(index, kind, grade));
    warrior->equippedEarringData1Index = 21;
    warrior->equippedEarringData2Index = 22;
    warrior->equippedRingData1Index = 11;
    warrior->equippedRingData2Index = 12;
    // The candidates stay out of the inventories and their itemIndex values match no equipped
    // index, so a stat can come from them only through the argument of the call.
    const auto candidateAccessory = accessoryPiece(99, ring, Grade::A);
    const auto candidateArmor = armorPiece(98, helmet, Grade::B);
    auto candidateWeapon = std::make_shared<DataManager::WeaponInventoryData>(std::make_shared<WeaponKind>(sword), Grade::B);
    candidateWeapon->itemIndex = 97;

    // The pieces counted (GoldGain: weapon 1, helmet 2, earrings 4 and 8, rings 16 and 32, the
    // accessory candidate 64, the armour candidate 128, the weapon candidate 256), the set effect
    // of a candidate, and whether the weapon's awakening (ExtraEXP 20: amount 50 of a 10-to-30 row)
    // and amplification were counted.
    struct Case {
        std::string name;
        std::function<UnitManager::StatData()> call;
        double pieces;
        double setEffect;
        bool weapon;
    };
    // The flag of the weapon overloads decides first: true leaves the worn weapon out and lets a
    // candidate take its place, false keeps the worn one and ignores the candidate. So 63 - 1 +
    // 256 = 318 with true, and 63 with false. The candidate accessory is a ring even in the
    // earring case; its row is found by its own kind, so it still brings 64: 63 - 4 + 64 = 123.
    // The helmet swap gives 63 - 2 + 128 = 189.
    const std::vector<Case> cases = {
        {"everything worn", [&] { return CharacterManager::getCharacterStat(*warrior); }, 63.0, 0.0, true},
        {"ring 2 candidate", [&] { return CharacterManager::getCharacterStat(*warrior, Accessory::Ring, 2, candidateAccessory); }, 95.0, 2.0, true},
        {"earring 1 candidate", [&] { return CharacterManager::getCharacterStat(*warrior, Accessory::Earring, 1, candidateAccessory); }, 123.0,
         2.0, true},
        {"weapon left out", [&] { return CharacterManager::getCharacterStat(*warrior, true); }, 62.0, 0.0, false},
        {"weapon kept: the candidate is ignored", [&] { return CharacterManager::getCharacterStat(*warrior, false, candidateWeapon); }, 63.0,
         0.0, true},
        {"weapon candidate", [&] { return CharacterManager::getCharacterStat(*warrior, true, candidateWeapon); }, 318.0, 0.0, false},
        {"helmet candidate", [&] { return CharacterManager::getCharacterStat(*warrior, Armor::Helmet, candidateArmor); }, 189.0, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnitManager::StatData stat = c.call();
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::GoldGain), c.pieces);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ItemDropChance), c.setEffect);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ExtraEXP), c.weapon ? 20.0 : 0.0);
    }
    // The weapon's amplification line goes with the weapon: CriticalChance at value grade 3 adds 4.5.
    const double critical = CharacterManager::getCharacterStat(*warrior).getValue(Stat::CriticalChance);
    // The line is removed from the record itself between two aggregations, so the difference of
    // 4.5 also shows that the second call reads the weapon again.
    weapon->totalAmplificationStatList->clear();
    EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*warrior).getValue(Stat::CriticalChance), critical - 4.5);
    // A candidate never lands in the record.
    EXPECT_EQ(warrior->equippedRingData2Index, 12);
    // Both equipped indexes and both inventory sizes have to be unchanged after the candidate
    // calls, because such calls are previews and must leave the wearer's record alone.
    EXPECT_EQ(warrior->equippedHelmetDataIndex, 5);
    EXPECT_EQ(warrior->accessoryInventoryData->size(), 4u);
    EXPECT_EQ(warrior->armorInventoryData->size(), 1u);
}

// One ranking source reaches the stats by two ways. Its main-stat percentage is applied with or
// without buffs, while the damage against bosses comes with the LegendSlayer buff and disappears
// with it. BlassOfOrd multiplies on top of the ranking: 10 x 1.3 x 1.2 = 15.6, where adding the
// percentages would give 15.
TEST_F(CharacterManagerStatTest, BuffsCountOnlyWithIncludeBuff) {
    using Buff = BuffManager::BuffType;
    rank(MonsterManager::MonsterType::KingSlime, 1);
    BuffManager::startBuff(hero, Buff::SpeedyAttack, 60.0f, 50.0, nullptr);
    BuffManager::startBuff(hero, Buff::BlassOfOrd, 60.0f, 20.0, nullptr);
    // The rank has to be set before this call, which turns it into the buff asserted next. Without
    // that buff the value of 50 against bosses expected below could not appear.
    BuffManager::refreshSpecialBuff();
    ASSERT_TRUE(BuffManager::isExistBuff(hero, Buff::LegendSlayer));
    for (const bool includeBuff : {true, false}) {
        SCOPED_TRACE(includeBuff);
        const UnitManager::StatData stat = CharacterManager::getCharacterStat(*warrior, nullptr, includeBuff);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ExtraAttackSpeed), includeBuff ? 50.0 : 0.0);
        // CurrentAttackSpeed is the time between attacks, so 50 % extra speed divides it: 1 / 1.5,
        // about 0.67. Smaller means faster.
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::CurrentAttackSpeed), includeBuff ? 1.0 / 1.5 : 1.0);
        // The ranking's 30 % on the main stats either way, BlassOfOrd's 20 % only with buffs.
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), includeBuff ? 15.6 : 13.0);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ExtraDamageForBoss), includeBuff ? 50.0 : 0.0);
    }
}

TEST_F(CharacterManagerStatTest, ARecordsExtraAttackSpeedAndASpeedyAttackAddUp) {
    // The base changes before the buff starts because starting it refreshes the unit's stored
    // stats. The second check reads those without another aggregation and would miss a base
    // changed later.
    baseStat->setValue(Stat::ExtraAttackSpeed, 20.0);
    BuffManager::startBuff(hero, BuffManager::BuffType::SpeedyAttack, 60.0f, 30.0, nullptr);
    EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*warrior).getValue(Stat::ExtraAttackSpeed), 50.0);
    EXPECT_DOUBLE_EQ(hero->currentStat->getValue(Stat::ExtraAttackSpeed), 50.0) << "the start refreshed the unit";
}

// Being an own character and being the current one are separate conditions. The ranking's 30 % on
// the main stats reaches both own characters, while the damage against bosses, armour penetration
// and skill damage stay with the current one. A simulated player gets neither.
TEST_F(CharacterManagerStatTest, OnlyTheCurrentCharacterCarriesTheRankingBuffsStatsAndEveryOwnOneItsMainStatBonus) {
    for (const auto& [stat, value] : {std::pair{Stat::MagicalDamage, 10.0}, std::pair{Stat::PhysicalArmor, 10.0},
                                      std::pair{Stat::MagicalArmor, 10.0}})
        baseStat->setValue(stat, value);
    // Three level-1 characters, so that the other characters' bonus stays the same for each.
    const auto other = ownCharacter(Job::Warrior, 1);
    // The copy differs from the other character only in isMine and is not added to the account, so
    // the account's list stays the same for all three cases.
    auto simulated = std::make_shared<DataManager::CharacterData>(*other);
    simulated->isMine = false;
    rank(MonsterManager::MonsterType::KingMushroom, 1);
    BuffManager::refreshSpecialBuff();
    struct Case {
        const char* name;
        const DataManager::CharacterData* record;
        double mainFactor;
        bool bonusStats;
    };
    for (const Case& c : {Case{"current", warrior.get(), 1.3, true}, Case{"other own", other.get(), 1.3, false},
                          Case{"simulated", simulated.get(), 1.0, false}}) {
        SCOPED_TRACE(c.name);
        const UnitManager::StatData stat = CharacterManager::getCharacterStat(*c.record);
        // All six main stats take the same factor: at 1.3 a value of 10 becomes 13, BaseHp 200
        // becomes 260 and Mana 100 becomes 130. The small tolerance absorbs rounding, as 1.3 has
        // no exact binary form.
        for (const auto& [type, base] : {std::pair{Stat::PhysicalDamage, 10.0}, std::pair{Stat::MagicalDamage, 10.0},
                                         std::pair{Stat::PhysicalArmor, 10.0}, std::pair{Stat::MagicalArmor, 10.0},
                                         std::pair{Stat::BaseHp, 200.0}, std::pair{Stat::Mana, 100.0}})
            EXPECT_NEAR(stat.getValue(type), base * c.mainFactor, 1e-9) << record::enumName(type);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ExtraDamageForBoss), c.bonusStats ? 50.0 : 0.0);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ArmorPenetration), c.bonusStats ? 15.0 : 0.0);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ExtraSkillDamage), c.bonusStats ? 20.0 : 0.0);
    }
}

// Two thresholds are covered. Auto level 18 gives 5 ExtraEXP, but only during auto-hunting, and 17
// gives none. Level 30 raises the physical damage by 10 %, from 10 to 11, even when the unit
// stands still. Off the field neither applies, although that case has both the level and the
// auto-hunting.
TEST_F(CharacterManagerStatTest, AutoLevelPerksOnlyWhileTheUnitIsOnTheField) {
    struct Case {
        std::string name;
        bool onField;
        int autoLevel;
        bool autoHunting;
        double extraExp;
        double physicalDamage;
    };
    for (const Case& c : {
             Case{"18, auto-hunting", true, 18, true, 5.0, 10.0},
             Case{"18, standing", true, 18, false, 0.0, 10.0},
             Case{"17, auto-hunting", true, 17, true, 0.0, 10.0},
             Case{"30, standing", true, 30, false, 0.0, 11.0},
             Case{"30, off the field", false, 30, true, 0.0, 10.0},
         }) {
        SCOPED_TRACE(c.name);
        DataManager::currentGameData->autoLevel = c.autoLevel;
        if (c.autoHunting)
            CharacterManager::startAutoHunt(hero);
        else
            CharacterManager::stopAutoHunt(hero);
        // The copy has the same content but is not the object the playing list is keyed by, so no
        // unit is found for it. Both branches of the conditional below are lvalues, so the
        // on-field cases pass the warrior's record itself and not a temporary copy.
        const DataManager::CharacterData offField = *warrior;
        const UnitManager::StatData stat = CharacterManager::getCharacterStat(c.onField ? *warrior : offField);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::ExtraEXP), c.extraExp);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), c.physicalDamage);
    }
    // The last case leaves auto-hunting switched on for the hero, so it is ended here.
    CharacterManager::stopAutoHunt(hero);
}

// The same record is aggregated twice, first as an own character and then as a simulated one, with
// every other input unchanged. What differs is therefore owed to isMine: the other characters'
// bonus, the ranking and the achievements drop out, while skills, the skin, the collection and
// pets remain.
TEST_F(CharacterManagerStatTest, ASimulatedPlayerGetsNoneOfTheOwnOnlySources) {
    ownCharacter(Job::Warrior, 100);
    // An unlocked passive skill counts for every character.
    using Skill = SkillManager::SkillType;
    auto shieldRow = std::make_shared<BalanceManager::SkillData>();
    shieldRow->castType = SkillManager::SkillCastType::Passive;
    shieldRow->firstSkillValue = {2.0, 1.0};
    BalanceManager::currentBalanceData()->skillData =
        std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    (*BalanceManager::currentBalanceData()->skillData)[Skill::Shield] = shieldRow;
    auto shield = std::make_shared<DataManager::SkillData>();
    shield->currentSkillType = Skill::Shield;
    shield->level = 1;
    // Shield counts because it is unlocked and its row is passive. At level 1 it gives the
    // MagicalArmor of 2 checked at the end of the loop; the class base has none of that stat.
    shield->isUnlocked = true;
    warrior->skillDataList = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
    (*warrior->skillDataList)[Skill::Shield] = shield;
    // The worn skin's own stat counts for every character.
    CharacterSkinManager::obtainCharacterSkin(*warrior, CharacterSkinManager::CharacterSkinType::Chairman, Job::Warrior, 1, false);
    CharacterSkinManager::equipCharacterSkin(*warrior, CharacterSkinManager::CharacterSkinType::Chairman);
    // Rank 20 gives 5 % on the main stats, against 30 % for rank 1 in the tests above. It works
    // without refreshSpecialBuff, because this part does not come from a buff.
    rank(MonsterManager::MonsterType::KingSlime, 20);
    for (const bool isMine : {true, false}) {
        SCOPED_TRACE(isMine ? "own" : "simulated");
        warrior->isMine = isMine;
        // Made anew in each round and before the aggregation, so the log holds this round's calls.
        // The achievement bonus is recognised by its call, as it adds nothing to the numbers
        // expected here.
        test::StandInCallLogFixture log;
        const UnitManager::StatData stat = CharacterManager::getCharacterStat(*warrior);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::CriticalChance), isMine ? 32.5 : 30.0);     // 0.25 x 10 from the other warrior
        // 10 % on the main stats from the other warrior and 5 % from the ranking, then 10 % from the
        // skin's grade C.
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), isMine ? 11.5 * 1.1 : 10.0 * 1.1);
        EXPECT_EQ(logged(log.calls(), "AchievementManager::getMainStatBonus"), isMine);
        // The monster collection counts for every character: an unlocked entry adds 1 % to the
        // main stats' percentage.
        MonsterCollectionManager::increaseCollection(*warrior, MonsterManager::MonsterType::Beetle, 0);
        // Increasing by 0 created the entry, which can now be fetched and unlocked. Its 1 % joins
        // the sum of percentages before the skin multiplies: 10 x (1 + 0.10 + 0.05 + 0.01) x 1.1
        // for the own warrior and 10 x 1.01 x 1.1 for the simulated one.
        MonsterCollectionManager::getMonsterCollectionData(*warrior, MonsterManager::MonsterType::Beetle)->isUnlocked = true;
        EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*warrior).getValue(Stat::PhysicalDamage), isMine ? 11.6 * 1.1 : 10.1 * 1.1);
        // Emptied so that the second round starts without the entry; its first damage check
        // expects no collection bonus.
        warrior->monsterCollectionData->clear();
        // The pets are a source too: an owned pet's own bonus reaches the stats.
        const double heal = stat.getValue(Stat::HpHeal);
        // A reference to the table's pointer, so a table made here becomes part of the balance
        // data. The second round finds it there and only replaces the row.
        auto& petRows = BalanceManager::currentBalanceData()->petStatData;
        if (petRows == nullptr)
            petRows = std::make_shared<record::OrderedMap<Stat, std::shared_ptr<BalanceManager::PetStatData>>>();
        auto healRow = std::make_shared<BalanceManager::PetStatData>();
        healRow->ownBonusStatBaseValue = 0.2;
        (*petRows)[Stat::HpHeal] = healRow;
        auto pet = std::make_shared<DataManager::PetData>();
        pet->petType = MonsterManager::MonsterType::Mushroom;
        pet->ownBonusStatType = Stat::HpHeal;
        warrior->petDataList->push_back(pet);
        EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*warrior).getValue(Stat::HpHeal), heal + 0.2);
        // Without this the pet of the first round would already be in the second round's starting
        // HpHeal.
        warrior->petDataList->clear();
        // These read the stats taken at the start of the round, before the collection entry and
        // the pet: GoldGain 15 comes from the Chairman skin and MagicalArmor 2 from Shield.
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::GoldGain), 15.0);
        EXPECT_DOUBLE_EQ(stat.getValue(Stat::MagicalArmor), 2.0);
    }
}

// The grade acts first and the skin's own stat second. For Dino, BaseHp 200 rises by 10 % to 220,
// and 500 kills add 50 for a total of 270; at that rate 30000 kills would add 3000, but the limit
// of 2000 gives 2220. An own stat such as Fat's 20 raises a held value by that percentage, 10 to
// 12, and becomes the value itself when none is held. A held value of 0 counts as missing.
TEST_F(CharacterManagerStatTest, TheSkinsGradeScalesOrAddsAndItsOwnStatsAddToHpScaleHeldStatsAndSetMissingOnes) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    struct Case {
        std::string name;
        Skin skin;
        double dinoKills;
        double heldPotionValue;  // the base's PotionValueIncreases
        Stat stat;
        double expected;
    };
    for (const Case& c : {
             Case{"grade R: main stat in percent", Skin::Zeus, 0.0, 0.0, Stat::PhysicalDamage, 35.0},
             Case{"grade R: criticals added", Skin::Zeus, 0.0, 0.0, Stat::CriticalChance, 55.0},
             Case{"grade C: BaseHp in percent", Skin::Fat, 0.0, 0.0, Stat::BaseHp, 210.0},
             Case{"Dino: BaseHp added after the grade", Skin::Dino, 500.0, 0.0, Stat::BaseHp, 270.0},
             Case{"Dino: the bonus stops at 2000", Skin::Dino, 30000.0, 0.0, Stat::BaseHp, 2220.0},
             Case{"Fat: a held stat in percent", Skin::Fat, 0.0, 10.0, Stat::PotionValueIncreases, 12.0},
             Case{"Fat: a missing stat set", Skin::Fat, 0.0, 0.0, Stat::PotionValueIncreases, 20.0},
             Case{"Chairman: a missing stat set", Skin::Chairman, 0.0, 0.0, Stat::GoldGain, 15.0},
         }) {
        SCOPED_TRACE(c.name);
        // A new list drops the skin of the previous case. The order below matters: the skin must
        // be obtained before its data can be fetched and given a value.
        warrior->characterSkinDataList = DataManager::CharacterData::newList<DataManager::CharacterSkinData>();
        CharacterSkinManager::obtainCharacterSkin(*warrior, c.skin, Job::Warrior, 1, false);
        CharacterSkinManager::getCharacterSkinData(*warrior, c.skin, Job::Warrior)->value = c.dinoKills;
        CharacterSkinManager::equipCharacterSkin(*warrior, c.skin);
        baseStat->setValue(Stat::PotionValueIncreases, c.heldPotionValue);
        EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*warrior).getValue(c.stat), c.expected);
    }
}

// Stats follow the worn skin and not the displayed one, so 35 is still Zeus's physical damage
// while Fat is shown. Equipping Shark, which is not owned, does not keep Zeus either: the worn
// skin becomes Normal and the damage returns to the base of 10.
TEST_F(CharacterManagerStatTest, ALookOnlySkinKeepsTheWornSkinsStatsAndAnUnownedSkinGivesNone) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    CharacterSkinManager::obtainCharacterSkin(*warrior, Skin::Zeus, Job::Warrior, 1, false);
    CharacterSkinManager::obtainCharacterSkin(*warrior, Skin::Fat, Job::Warrior, 1, false);
    CharacterSkinManager::equipCharacterSkin(*warrior, Skin::Zeus);
    CharacterSkinManager::equipJustSkin(*warrior, Skin::Fat);
    EXPECT_EQ(warrior->currentEquippedSkin(), Skin::Zeus);
    EXPECT_EQ(warrior->currentEquippedJustSkin(), Skin::Fat);
    EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*warrior).getValue(Stat::PhysicalDamage), 35.0);
    // Wearing a kind the warrior does not own leaves it in the plain skin's stats.
    CharacterSkinManager::equipCharacterSkin(*warrior, Skin::Shark);
    EXPECT_EQ(warrior->currentEquippedSkin(), Skin::Normal);
    EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*warrior).getValue(Stat::PhysicalDamage), 10.0);
}

// Each other character counts one step per ten full levels, and the steps are added up. Warriors
// of 45 and 120 give 4 + 12 = 16 steps, worth 0.25 critical chance each, so 4.0. An archer's step
// is worth 1 attack speed and a wizard's 0.5 skill damage. Each step also adds 1 % to the main
// stats whatever the class. A level 9 character has no full step and adds nothing.
TEST_F(CharacterManagerStatTest, TheOtherCharactersBonus) {
    struct Case {
        std::string name;
        std::vector<std::pair<Job, std::int64_t>> others;
        Job selectedJob;
        double criticalChance;
        double attackSpeed;
        double skillDamage;
        double mainPercent;
    };
    for (const Case& c : {
             Case{"alone", {}, Job::Warrior, 0.0, 0.0, 0.0, 0.0},
             Case{"warriors 45 and 120", {{Job::Warrior, 45}, {Job::Warrior, 120}}, Job::Archer, 4.0, 0.0, 0.0, 16.0},
             Case{"three level-200 archers, for another", {{Job::Archer, 200}, {Job::Archer, 200}, {Job::Archer, 200}}, Job::Wizard, 0.0,
                  60.0, 0.0, 60.0},
             Case{"three level-200 archers, for one of them", {{Job::Archer, 200}, {Job::Archer, 200}}, Job::Archer, 0.0, 40.0, 0.0, 40.0},
             Case{"wizards 9 and 10", {{Job::Wizard, 9}, {Job::Wizard, 10}}, Job::Warrior, 0.0, 0.0, 0.5, 1.0},
         }) {
        SCOPED_TRACE(c.name);
        DataManager::currentGameData->characterDataList->clear();
        // The selected character is level 200 itself, so its own 20 steps would show at once if it
        // were counted. Alone it gets 0, and among three archers it gets the 40 of the other two.
        auto selected = ownCharacter(c.selectedJob, 200);
        for (const auto& [job, level] : c.others) ownCharacter(job, level);
        const UnitManager::StatData bonus = CharacterManager::getTotalCharacterBonusStatData(*selected);
        EXPECT_DOUBLE_EQ(bonus.getValue(Stat::CriticalChance), c.criticalChance);
        EXPECT_DOUBLE_EQ(bonus.getValue(Stat::ExtraAttackSpeed), c.attackSpeed);
        EXPECT_DOUBLE_EQ(bonus.getValue(Stat::ExtraSkillDamage), c.skillDamage);
        EXPECT_DOUBLE_EQ(CharacterManager::getTotalCharacterBonusMainStatValue(*selected), c.mainPercent);
    }
    // Without a class there is no stat to raise, so None is answered with None.
    EXPECT_EQ(CharacterManager::getCharacterBonustStatType(Job::None), Stat::None);
}

}  // namespace
