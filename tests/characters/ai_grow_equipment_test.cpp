#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "support/ai_grow_fixture.h"
#include "support/item_services_fake.h"

namespace {

using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Grade = InventoryManagerTypes::Grade;
using Job = CharacterManagerTypes::CharacterType;
using Place = AIManager::AIEquipmentType;
using Amplification = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
using WC = WeaponManagerTypes::WeaponTypeData::WeaponClassType;
using WT = WeaponManagerTypes::WeaponTypeData::WeaponType;
using AS = ArmorManagerTypes::ArmorTypeData::ArmorSlotType;
using AT = ArmorManagerTypes::ArmorTypeData::ArmorType;
using CS = AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType;
using CT = AccessoryManagerTypes::AccessoryTypeData::AccessoryType;

class AIGrowEquipmentTest : public test::AIGrowTest {
protected:
    static std::string sold(std::int64_t index) { return "InventoryManager::sellInventoryItem(Aren, " + std::to_string(index) + ")"; }
    static std::vector<std::string> sales() { return test::ItemServicesFake::callsOf("InventoryManager::sellInventoryItem"); }
};

TEST_F(AIGrowEquipmentTest, TheQuickScoreWeighsGradeAmplificationLevelAndReinforcement) {
    struct Case {
        Grade grade;
        Amplification amplification;
        int level;
        int reinforcement;
        double score;
    };
    for (const Case& c : {Case{Grade::A, Amplification::None, 30, 4, 450.0}, Case{Grade::C, Amplification::None, 1, 0, -79.0},
                          Case{Grade::C, Amplification::Rare, 1, 0, 1.0}, Case{Grade::SR, Amplification::Legendary, 30, 10, 4620.0}}) {
        SCOPED_TRACE(testing::Message() << "grade " << static_cast<int>(c.grade) << " level " << c.level);
        DataManager::ArmorInventoryData piece(AS::Helmet, AT::Demon, ArmorManagerTypes::ArmorTypeData::ArmorAttributeType::Evade, c.grade);
        piece.currentAmplificationGradeType = c.amplification;
        piece.level = c.level;
        piece.reinforcementLevel = c.reinforcement;
        EXPECT_DOUBLE_EQ(AIManager::getTempFightingPower(piece), c.score);
    }
}

// With nothing worn, each place takes the first unworn piece of its slot (a weapon of the job)
// and wears it; the second ring goes to the second ring slot.
TEST_F(AIGrowEquipmentTest, WithNothingWornTheFirstUnwornPieceOfThePlaceIsTargetedAndWorn) {
    auto& aren = player("Aren", Job::Warrior, 10);
    const auto bow = weapon(aren, WC::Bow, WT::Ice, 1);
    const auto sword = weapon(aren, WC::Sword, WT::Ice, 3);
    weapon(aren, WC::Sword, WT::Magic, 5);
    const auto body = armor(aren, AS::Armor, AT::King, 2);
    const auto helmet = armor(aren, AS::Helmet, AT::Demon, 4);
    armor(aren, AS::Helmet, AT::Angel, 6);
    const auto ring = accessory(aren, CS::Ring, CT::Gold, 2);
    const auto necklace = accessory(aren, CS::Necklace, CT::Gold, 2);
    const auto secondRing = accessory(aren, CS::Ring, CT::Clover, 2);

    EXPECT_EQ(AIManager::getTargetWeaponData(aren), sword) << "the bow is another job's";
    EXPECT_EQ(AIManager::getTargetArmorData(aren, Place::Helmet), helmet);
    EXPECT_EQ(AIManager::getTargetArmorData(aren, Place::Cape), nullptr);
    EXPECT_EQ(AIManager::getTargetArmorData(aren, Place::Ring1), nullptr) << "not an armour place";
    EXPECT_EQ(AIManager::getTargetAccessoryData(aren, Place::Ring2), ring);
    EXPECT_EQ(AIManager::getTargetAccessoryData(aren, Place::Helmet), nullptr) << "not an accessory place";

    AIManager::refreshEquipment(aren);
    EXPECT_EQ(aren.equippedWeaponDataIndex, sword->itemIndex);
    EXPECT_EQ(aren.equippedHelmetDataIndex, helmet->itemIndex);
    EXPECT_EQ(aren.equippedArmorDataIndex, body->itemIndex);
    EXPECT_EQ(aren.equippedCapeDataIndex, -1);
    EXPECT_EQ(aren.equippedRingData1Index, ring->itemIndex);
    EXPECT_EQ(aren.equippedRingData2Index, secondRing->itemIndex);
    EXPECT_EQ(aren.equippedNecklaceDataIndex, necklace->itemIndex);
    EXPECT_EQ(aren.equippedEarringData1Index, -1);
    EXPECT_FALSE(bow->isEquipped);
    EXPECT_EQ(AIManager::getEquippedArmorData(aren, Place::Helmet), helmet);
    EXPECT_EQ(AIManager::getEquippedAccessoryData(aren, Place::Ring2), secondRing);
    EXPECT_EQ(AIManager::getEquippedAccessoryData(aren, Place::Weapon), nullptr);
}

// A worn non-Legend weapon stays the target when the first other weapon is not Legend: nothing is
// sold and a Legend weapon further on is not looked at.
TEST_F(AIGrowEquipmentTest, AWornNonLegendWeaponStaysTheTargetOverAWorsePiece) {
    test::ScopedItemServicesFake items;
    auto& aren = player("Aren", Job::Warrior, 10);
    const auto worn = weapon(aren, WC::Sword, WT::Ice, 12, Grade::B, true);
    weapon(aren, WC::Sword, WT::Magic, 1);
    const auto legend = weapon(aren, WC::Sword, WT::Legend, 1);
    items->power[legend->itemIndex] = 1.0e6;
    EXPECT_EQ(AIManager::getTargetWeaponData(aren), worn);
    EXPECT_TRUE(sales().empty());
}

// The Legend weapons of the job at the front are scored: the best is the target, each that does
// not beat the best so far is sold; the scan stops at another job's Legend weapon.
TEST_F(AIGrowEquipmentTest, TheBestLegendWeaponAtTheFrontBecomesTheTarget) {
    test::ScopedItemServicesFake items;
    auto& aren = player("Aren", Job::Warrior, 10);
    const auto first = weapon(aren, WC::Sword, WT::Legend, 1);
    const auto worn = weapon(aren, WC::Sword, WT::Ice, 20, Grade::A, true);
    const auto best = weapon(aren, WC::Sword, WT::Legend, 1);
    const auto worse = weapon(aren, WC::Sword, WT::Legend, 1);
    const auto foreign = weapon(aren, WC::Ord, WT::Legend, 1);
    const auto later = weapon(aren, WC::Sword, WT::Legend, 1);
    items->power = {{first->itemIndex, 5.0}, {best->itemIndex, 9.0}, {worse->itemIndex, 3.0}, {foreign->itemIndex, 50.0}, {later->itemIndex, 99.0}};
    EXPECT_EQ(AIManager::getTargetWeaponData(aren), best);
    EXPECT_EQ(sales(), (std::vector<std::string>{sold(worse->itemIndex)}));
    EXPECT_EQ(aren.weaponInventoryData->size(), 5u);

    // A worn Legend weapon is the target without a scan.
    auto& bo = player("Bo", Job::Warrior, 10);
    const auto wornLegend = weapon(bo, WC::Sword, WT::Legend, 3, Grade::C, true);
    weapon(bo, WC::Sword, WT::Legend, 1);
    EXPECT_EQ(AIManager::getTargetWeaponData(bo), wornLegend);
}

// At the cap the weapon place sells every weapon offered for use (any class, level 1, not Legend),
// never the worn target or a levelled or Legend one, then tries a promotion.
TEST_F(AIGrowEquipmentTest, AtTheCapTheWeaponPlaceSellsTheOfferedWeaponsButNeverTheWornOne) {
    test::ScopedItemServicesFake items;
    auto& aren = player("Aren", Job::Warrior, 10);
    const auto worn = weapon(aren, WC::Sword, WT::Ice, 30, Grade::B, true);
    const auto spare = weapon(aren, WC::Sword, WT::Magic, 1);
    const auto bow = weapon(aren, WC::Bow, WT::Ice, 1);
    const auto levelled = weapon(aren, WC::Sword, WT::Barbari, 4);
    const auto legend = weapon(aren, WC::Sword, WT::Legend, 1);
    AIManager::refreshEquipment(aren);
    EXPECT_EQ(sales(), (std::vector<std::string>{sold(spare->itemIndex), sold(bow->itemIndex)}));
    EXPECT_EQ(items->callsOf("InventoryManager::promotionEquipment"),
              (std::vector<std::string>{"InventoryManager::promotionEquipment(Aren, " + std::to_string(worn->itemIndex) + ")"}));
    EXPECT_EQ(worn->currentGrade, Grade::A);
    EXPECT_EQ(aren.equippedWeaponDataIndex, worn->itemIndex);
    EXPECT_EQ(*aren.weaponInventoryData, (std::vector<std::shared_ptr<DataManager::WeaponInventoryData>>{worn, levelled, legend}));
}

// Below the cap the weapon takes every offered weapon it can pay for (Legend ones too), in list
// order; one it cannot pay for is sold. Each piece gives one level here.
TEST_F(AIGrowEquipmentTest, BelowTheCapTheWeaponLevelsWithWhatItCanPayForAndSellsTheRest) {
    test::ScopedItemServicesFake items;
    auto& aren = player("Aren", Job::Warrior, 10);
    const auto worn = weapon(aren, WC::Sword, WT::Ice, 10, Grade::B, true);
    const auto a = weapon(aren, WC::Sword, WT::Magic, 1);
    const auto b = weapon(aren, WC::Sword, WT::Legend, 1);
    const auto c = weapon(aren, WC::Bow, WT::Magic, 1);
    const double price = InventoryManager::getLevelUpPrice(items->materialExp);
    aren.gold = 2.5 * price;
    AIManager::refreshEquipment(aren);
    EXPECT_EQ(items->callsOf("InventoryManager::levelUpEquipment"),
              (std::vector<std::string>{"InventoryManager::levelUpEquipment(Aren, " + std::to_string(worn->itemIndex) + ", " +
                                        std::to_string(a->itemIndex) + " " + std::to_string(b->itemIndex) + ")"}));
    EXPECT_EQ(sales(), (std::vector<std::string>{sold(c->itemIndex)}));
    EXPECT_EQ(worn->level, 12);
    EXPECT_EQ(*aren.weaponInventoryData, (std::vector<std::shared_ptr<DataManager::WeaponInventoryData>>{worn}));
}

// Four armour places below the cap share the offered armour: each takes at most count / kA pieces
// with kA counting down from the number of targets below the cap (4, 3, 2, 1).
TEST_F(AIGrowEquipmentTest, TheArmourPlacesTakeAtMostCountOverKAPieces) {
    test::ScopedItemServicesFake items;
    items->levelExp = 1.0e9;  // no piece reaches a level, so only the share limits the choice
    auto& aren = player("Aren", Job::Warrior, 10);
    aren.gold = 1.0e9;
    std::vector<std::int64_t> targets;
    for (const auto& [slot, worn] : {std::pair{AS::Helmet, &aren.equippedHelmetDataIndex}, std::pair{AS::Armor, &aren.equippedArmorDataIndex},
                                     std::pair{AS::Cape, &aren.equippedCapeDataIndex}, std::pair{AS::Boots, &aren.equippedBootsDataIndex}})
        targets.push_back(armor(aren, slot, AT::Demon, 5, worn)->itemIndex);
    for (int i = 0; i < 9; ++i) armor(aren, AS::Helmet, AT::Angel, 1);
    AIManager::refreshEquipment(aren);
    const auto levelUps = items->callsOf("InventoryManager::levelUpEquipment");
    ASSERT_EQ(levelUps.size(), 4u);
    // 9 / 4 = 2, then 7 / 3 = 2, 5 / 2 = 2 and 3 / 1 = 3.
    const std::vector<std::size_t> taken = {2, 2, 2, 3};
    for (std::size_t i = 0; i < levelUps.size(); ++i) {
        SCOPED_TRACE(levelUps[i]);
        EXPECT_TRUE(levelUps[i].starts_with("InventoryManager::levelUpEquipment(Aren, " + std::to_string(targets[i]) + ", "));
        const std::string materials = levelUps[i].substr(levelUps[i].rfind(", ") + 2);
        EXPECT_EQ(static_cast<std::size_t>(std::count(materials.begin(), materials.end(), ' ')) + 1, taken[i]);
    }
    EXPECT_TRUE(sales().empty());
    EXPECT_EQ(aren.armorInventoryData->size(), 4u);
}

// With every armour target at the cap (kA 0) the first armour place sells the spare armour, never
// a worn piece, a target or a Legend piece; the places after it sell nothing more (kA is 1 from then on).
TEST_F(AIGrowEquipmentTest, WithEveryArmourTargetAtTheCapTheSpareArmourIsSold) {
    test::ScopedItemServicesFake items;
    auto& aren = player("Aren", Job::Warrior, 10);
    const auto helmet = armor(aren, AS::Helmet, AT::Demon, 30, &aren.equippedHelmetDataIndex);
    const auto cape = armor(aren, AS::Cape, AT::Demon, 30);
    const auto spareHelmet = armor(aren, AS::Helmet, AT::Angel, 1);
    const auto spareCape = armor(aren, AS::Cape, AT::Angel, 1);
    const auto legend = armor(aren, AS::Helmet, AT::Legend, 1);
    seedNewStreamsWhere([](double draw) { return draw > 25.0; });
    AIManager::refreshEquipment(aren);
    EXPECT_EQ(sales(), (std::vector<std::string>{sold(spareHelmet->itemIndex), sold(spareCape->itemIndex)}));
    EXPECT_EQ(*aren.armorInventoryData, (std::vector<std::shared_ptr<DataManager::ArmorInventoryData>>{helmet, cape, legend}));
    EXPECT_EQ(aren.equippedHelmetDataIndex, helmet->itemIndex);
    EXPECT_EQ(aren.equippedCapeDataIndex, cape->itemIndex);
}

// Promotion, reinforcement and amplification of an armour piece each go ahead on a draw of at
// most 25 from a new stream, of an accessory on one of at most 20.
TEST_F(AIGrowEquipmentTest, ArmourAndAccessoryUpgradesGoAheadOn25And20PercentDraws) {
    struct Case {
        const char* name;
        double low;
        double high;
        bool armour;
        bool accessory;
    };
    for (const Case& c : {Case{"at most 20", 0.0, 20.0, true, true}, Case{"above 20, at most 25", 20.0, 25.0, true, false},
                          Case{"above 25", 25.0, 100.0, false, false}}) {
        SCOPED_TRACE(c.name);
        test::ScopedItemServicesFake items;
        auto& aren = player("Aren", Job::Warrior, 10);
        aren.gold = 1.0e9;
        give(aren, Etc::ArmorReinforcementScroll, 1000);
        give(aren, Etc::AccessoryReinforcementScroll, 1000);
        give(aren, Etc::EquipmentAmplificationStone, 10);
        const auto helmet = armor(aren, AS::Helmet, AT::Demon, 30, &aren.equippedHelmetDataIndex);
        const auto necklace = accessory(aren, CS::Necklace, CT::Gold, 30, &aren.equippedNecklaceDataIndex);
        seedNewStreamsWhere([&c](double draw) { return draw > c.low && draw <= c.high; });
        AIManager::refreshEquipment(aren);
        for (const char* operation : {"InventoryManager::promotionEquipment", "InventoryManager::reinforcementEquipment",
                                      "EquipmentAmplificationManager::tryAmplification"}) {
            SCOPED_TRACE(operation);
            const auto calls = items->callsOf(operation);
            const auto on = [&](const auto& piece) {
                return std::count(calls.begin(), calls.end(), std::string(operation) + "(Aren, " + std::to_string(piece->itemIndex) + ")");
            };
            EXPECT_EQ(on(helmet), c.armour ? 1 : 0);
            EXPECT_EQ(on(necklace), c.accessory ? 1 : 0);
        }
        DataManager::RandomData::setSeedSource(nullptr);
    }
}

// A piece is worn when it scores higher than the worn one; a Legend helmet is preferred by its
// fighting power and worn once it scores higher by the quick score.
TEST_F(AIGrowEquipmentTest, ATargetIsWornOnlyWhenItScoresHigher) {
    test::ScopedItemServicesFake items;
    auto& aren = player("Aren", Job::Warrior, 10);
    armor(aren, AS::Helmet, AT::Demon, 8, &aren.equippedHelmetDataIndex, Grade::B);
    const auto low = armor(aren, AS::Helmet, AT::Legend, 3, nullptr, Grade::A);
    EXPECT_EQ(AIManager::getTargetArmorData(aren, Place::Helmet), low);
    AIManager::refreshEquipment(aren);
    EXPECT_EQ(aren.equippedHelmetDataIndex, low->itemIndex) << "(200 - 80 + 3) beats (100 - 80 + 8)";

    auto& bo = player("Bo", Job::Warrior, 10);
    const auto kept = armor(bo, AS::Cape, AT::Demon, 20, &bo.equippedCapeDataIndex, Grade::A);
    armor(bo, AS::Cape, AT::Legend, 1, nullptr, Grade::C);
    AIManager::refreshEquipment(bo);
    EXPECT_EQ(bo.equippedCapeDataIndex, kept->itemIndex);
}

}  // namespace
