/*
 * Checks the static rules of the weapon, armour and accessory managers on save records built in
 * memory: which weapon class goes with which job, how a random attribute is drawn, and how a piece
 * is found, obtained, worn and offered as material. Three builders make pieces with a chosen
 * itemIndex, and that index ties the state together: the record's equipped fields hold it, with -1
 * for an empty slot, while the piece itself carries an isEquipped flag. Equipping has to keep both
 * in step, so the tests compare both. The weapon and ring tests run their steps on one shared
 * record, so each step starts from what the one before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/weapon_manager.h"

namespace {

using Job = CharacterManagerTypes::CharacterType;
using WeaponClass = WeaponManager::WeaponClassType;
using WeaponKind = WeaponManager::WeaponTypeData;
using ArmorKind = ArmorManager::ArmorTypeData;
using AccessoryKind = AccessoryManager::AccessoryTypeData;
using Grade = InventoryManagerTypes::Grade;

// The defaults make an Ice weapon of grade C, so a test names only the property it varies. The
// index is set after construction because the constructor arguments describe the kind and grade,
// not the identity of the piece.
std::shared_ptr<DataManager::WeaponInventoryData> weapon(std::int64_t index, WeaponClass weaponClass,
                                                         WeaponKind::WeaponType type = WeaponKind::WeaponType::Ice, Grade grade = Grade::C) {
    auto piece = std::make_shared<DataManager::WeaponInventoryData>(weaponClass, type, WeaponKind::WeaponAttributeType::Will, grade);
    piece->itemIndex = index;
    return piece;
}

// Fixes the grade at C; the material test relies on this when it asks for armour of Grade::C.
std::shared_ptr<DataManager::ArmorInventoryData> armor(std::int64_t index, ArmorKind::ArmorSlotType slot) {
    auto piece = std::make_shared<DataManager::ArmorInventoryData>(slot, ArmorKind::ArmorType::Demon, ArmorKind::ArmorAttributeType::Cure, Grade::C);
    piece->itemIndex = index;
    return piece;
}

// Fixes the grade at B, unlike the other two builders. The material test uses the difference: a
// ring built here is not offered for Grade::C but is for Grade::B.
std::shared_ptr<DataManager::AccessoryInventoryData> accessory(std::int64_t index, AccessoryKind::AccessorySlotType slot) {
    auto piece = std::make_shared<DataManager::AccessoryInventoryData>(slot, AccessoryKind::AccessoryType::Gold,
                                                                       AccessoryKind::AccessoryAttributeType::Dark, Grade::B);
    piece->itemIndex = index;
    return piece;
}

// Runs each pair through both lookups, so a change to one direction without the other fails. None
// pairs with None.
TEST(EquipmentJobFit, EachJobHasOneWeaponClassAndBack) {
    struct Case {
        Job job;
        WeaponClass weaponClass;
    };
    for (const Case& c : {Case{Job::Warrior, WeaponClass::Sword}, Case{Job::Archer, WeaponClass::Bow}, Case{Job::Wizard, WeaponClass::Ord},
                          Case{Job::None, WeaponClass::None}}) {
        EXPECT_EQ(WeaponManager::getWeaponClassTypeByCharacterType(c.job), c.weaponClass) << record::enumName(c.job);
        EXPECT_EQ(WeaponManager::getCharacterWeaponType(c.weaponClass), c.job) << record::enumName(c.weaponClass);
    }
    // Length is not one of the pairs above; both directions answer it with None instead of an
    // unmatched value.
    EXPECT_EQ(WeaponManager::getWeaponClassTypeByCharacterType(Job::Length), WeaponClass::None);
    EXPECT_EQ(WeaponManager::getCharacterWeaponType(WeaponClass::Length), Job::None);
}

// Equal odds are checked through the request, not by counting: exactly one draw over (0, 4), with
// rolls 0 to 3 each giving a different attribute. Results are compared as enum names, so one table
// type serves three unrelated enums.
TEST(EquipmentAttributes, ARandomAttributeIsOneOfTheFourOfItsFamilyEachAsLikely) {
    struct Case {
        std::string family;
        std::function<std::string(const RandomRange&)> draw;
        // In roll order: roll 0 must give the first name and roll 3 the last. Reordering the
        // manager's mapping breaks the test even if the same four names remain.
        std::vector<std::string> attributes;
    };
    const Case cases[] = {
        {"weapon", [](const RandomRange& r) { return std::string(record::enumName(WeaponManager::getRandomAttribute(r))); },
         {"Will", "Vampire", "Destroy", "Snipe"}},
        {"armour", [](const RandomRange& r) { return std::string(record::enumName(ArmorManager::getRandomAttribute(r))); },
         {"Evade", "Cure", "Spell", "Counter"}},
        {"accessory", [](const RandomRange& r) { return std::string(record::enumName(AccessoryManager::getRandomAttribute(r))); },
         {"Magic", "Dark", "Subsist", "Exploration"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        for (int roll = 0; roll < 4; ++roll) {
            std::vector<std::pair<int, int>> asked;
            // Stands in for the random source: it notes the range it was asked for and returns the
            // chosen roll. For the weapon family, roll 2 has to come back as "Destroy".
            const RandomRange fixed = [&](int min, int max) {
                asked.emplace_back(min, max);
                return roll;
            };
            EXPECT_EQ(c.draw(fixed), c.attributes[static_cast<std::size_t>(roll)]);
            // The whole list is compared, so a second draw or another range fails too. The upper
            // bound 4 is exclusive, as the four rolls 0 to 3 cover the family.
            EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 4}}));
        }
        // The fixed seed gives the same 200 draws on every run. With four equally likely results,
        // missing one in 200 draws is practically impossible, and comparing sets also fails on a
        // name outside the family.
        engine::Random::setSeed(5);
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) seen.insert(c.draw(engineRandomRange));
        EXPECT_EQ(seen, std::set<std::string>(c.attributes.begin(), c.attributes.end()));
    }
}

// Item indexes are looked up per family: 9 is both a bow and a cape here, and each manager returns
// its own piece. Comparing shared pointers proves that the stored object itself is returned, not
// an equal copy.
TEST(EquipmentLookups, APieceIsFoundByItsItemIndexInItsFamilysList) {
    DataManager::CharacterData record;
    record.weaponInventoryData->push_back(weapon(4, WeaponClass::Sword));
    record.weaponInventoryData->push_back(weapon(9, WeaponClass::Bow));
    record.armorInventoryData->push_back(armor(9, ArmorKind::ArmorSlotType::Cape));
    record.accessoryInventoryData->push_back(accessory(12, AccessoryKind::AccessorySlotType::Ring));
    EXPECT_EQ(WeaponManager::getWeaponData(record, 9), (*record.weaponInventoryData)[1]);
    // Index 12 exists in this record, but as an accessory, so the weapon lookup must not find it.
    EXPECT_EQ(WeaponManager::getWeaponData(record, 12), nullptr);
    EXPECT_EQ(ArmorManager::getArmorData(record, 9), (*record.armorInventoryData)[0]);
    EXPECT_EQ(AccessoryManager::getAccessoryData(record, 12), (*record.accessoryInventoryData)[0]);
    EXPECT_EQ(AccessoryManager::getAccessoryData(record, 4), nullptr);
    // A missing list counts as an empty one: the lookup gives a null piece rather than
    // dereferencing the list.
    record.armorInventoryData = nullptr;
    EXPECT_EQ(ArmorManager::getArmorData(record, 9), nullptr);
}

// The place limit is shared by the whole inventory. One sword and one etc item occupy two places
// before the first obtain, so three slots leave one free and two slots leave none.
TEST(EquipmentObtaining, APieceIsAppendedWhileAnInventoryPlaceIsFreeOrTheLimitIsIgnored) {
    struct Case {
        std::string name;
        int slots;
        bool ignoreInventoryCount;
        bool obtained;
    };
    for (const Case& c : {Case{"a free place", 3, false, true}, Case{"full", 2, false, false}, Case{"full, limit ignored", 2, true, true}}) {
        SCOPED_TRACE(c.name);
        DataManager::CharacterData record;
        record.inventorySlotCount = c.slots;
        record.weaponInventoryData->push_back(weapon(1, WeaponClass::Sword));
        record.etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(InventoryManagerTypes::InventoryEtcItemType::Trap, 1));
        const auto newWeapon = weapon(2, WeaponClass::Sword);
        const auto newArmor = armor(3, ArmorKind::ArmorSlotType::Boots);
        const auto newAccessory = accessory(4, AccessoryKind::AccessorySlotType::Necklace);
        EXPECT_EQ(WeaponManager::obtainWeapon(record, newWeapon, c.ignoreInventoryCount), c.obtained);
        // A piece that was taken uses up a place, so the capacity grows with it and the next
        // family meets the same situation. In the first case 2 of 3 places are used, then 3 of 4,
        // then 4 of 5; in the ignored case the inventory stays exactly full.
        record.inventorySlotCount += c.obtained ? 1 : 0;
        EXPECT_EQ(ArmorManager::obtainArmor(record, newArmor, c.ignoreInventoryCount), c.obtained);
        record.inventorySlotCount += c.obtained ? 1 : 0;
        EXPECT_EQ(AccessoryManager::obtainAccessory(record, newAccessory, c.ignoreInventoryCount), c.obtained);
        // The list already held a sword, so back() is valid after a refusal as well and then still
        // yields that older sword.
        EXPECT_EQ(record.weaponInventoryData->back() == newWeapon, c.obtained);
        EXPECT_EQ(record.armorInventoryData->size(), c.obtained ? 1u : 0u);
        EXPECT_EQ(record.accessoryInventoryData->size(), c.obtained ? 1u : 0u);
    }
}

// Static state is reset before and after the steps, so this test neither depends on what an
// earlier one left nor passes its own on. The archer's job decides which weapon class fits.
TEST(EquipmentEquipping, AWeaponOfTheJobsClassReplacesTheWornOne) {
    engine::StaticReset::resetAll();
    DataManager::CharacterData archer(Job::Archer, "Ash");
    const auto first = weapon(1, WeaponClass::Bow);
    const auto second = weapon(2, WeaponClass::Bow);
    const auto sword = weapon(3, WeaponClass::Sword);
    for (const auto& piece : {first, second, sword}) archer.weaponInventoryData->push_back(piece);
    struct Step {
        std::string name;
        std::shared_ptr<DataManager::WeaponInventoryData> piece;
        std::int64_t slot;
        // The expected isEquipped flags of the first bow, the second bow and the sword, in that
        // order.
        std::vector<bool> worn;
    };
    // The steps build on each other. The sword is refused while the second bow is worn, so slot 2
    // and that bow's flag must survive; the null piece then clears both the slot and the flag.
    for (const Step& s : {
             Step{"first bow", first, 1, {true, false, false}},
             Step{"the same bow again", first, 1, {true, false, false}},
             Step{"second bow", second, 2, {false, true, false}},
             Step{"a sword does not fit an archer", sword, 2, {false, true, false}},
             Step{"taking it off", nullptr, -1, {false, false, false}},
         }) {
        SCOPED_TRACE(s.name);
        WeaponManager::equipWeapon(archer, s.piece);
        // The field holds the itemIndex, not the position in the list: the first bow is at
        // position 0 but the slot reads 1.
        EXPECT_EQ(archer.equippedWeaponDataIndex, s.slot);
        EXPECT_EQ((std::vector<bool>{first->isEquipped, second->isEquipped, sword->isEquipped}), s.worn);
    }
    engine::StaticReset::resetAll();
}

// Offers the boots to the helmet slot between two valid calls. If the slot type were not compared,
// the helmet field would read 2 and the helmet would lose its flag.
TEST(EquipmentEquipping, ArmourGoesOnlyIntoItsOwnSlot) {
    DataManager::CharacterData record;
    const auto helmet = armor(1, ArmorKind::ArmorSlotType::Helmet);
    const auto boots = armor(2, ArmorKind::ArmorSlotType::Boots);
    record.armorInventoryData->push_back(helmet);
    record.armorInventoryData->push_back(boots);
    ArmorManager::equipArmor(record, ArmorKind::ArmorSlotType::Helmet, helmet);
    ArmorManager::equipArmor(record, ArmorKind::ArmorSlotType::Helmet, boots);
    ArmorManager::equipArmor(record, ArmorKind::ArmorSlotType::Boots, boots);
    EXPECT_EQ(record.equippedHelmetDataIndex, 1);
    EXPECT_EQ(record.equippedBootsDataIndex, 2);
    EXPECT_TRUE(helmet->isEquipped);
    EXPECT_EQ(ArmorManager::getEquippedArmorData(record, ArmorKind::ArmorSlotType::Helmet), helmet);
    EXPECT_EQ(ArmorManager::getEquippedArmorData(record, ArmorKind::ArmorSlotType::Boots), boots);
    // An empty slot and the None slot both answer with a null piece, so a caller has to test the
    // result before using it.
    EXPECT_EQ(ArmorManager::getEquippedArmorData(record, ArmorKind::ArmorSlotType::Cape), nullptr);
    EXPECT_EQ(ArmorManager::getEquippedArmorData(record, ArmorKind::ArmorSlotType::None), nullptr);
    // A null piece empties the named slot alone: the helmet loses its index and flag, while the
    // boots stay worn.
    ArmorManager::equipArmor(record, ArmorKind::ArmorSlotType::Helmet, nullptr);
    EXPECT_EQ(record.equippedHelmetDataIndex, -1);
    EXPECT_EQ(ArmorManager::getEquippedArmorData(record, ArmorKind::ArmorSlotType::Helmet), nullptr);
    EXPECT_FALSE(helmet->isEquipped);
    EXPECT_TRUE(boots->isEquipped);
}

// Rings have two slots, so the rules are wider than for other pieces: with no target the first
// free slot is taken, and slot 1 is replaced when both are full. A ring already worn in one slot
// leaves it when it is put into the other.
TEST(EquipmentEquipping, RingsFillSlotOneThenTwoThenReplaceSlotOne) {
    using Slot = AccessoryKind::AccessorySlotType;
    DataManager::CharacterData record;
    const auto ring1 = accessory(1, Slot::Ring);
    const auto ring2 = accessory(2, Slot::Ring);
    const auto ring3 = accessory(3, Slot::Ring);
    const auto necklace = accessory(4, Slot::Necklace);
    for (const auto& piece : {ring1, ring2, ring3, necklace}) record.accessoryInventoryData->push_back(piece);
    struct Step {
        std::string name;
        Slot slot;
        std::shared_ptr<DataManager::AccessoryInventoryData> piece;
        // Ring slots count from 1; -1 leaves the choice to the manager.
        int targetSlotIndex;
        std::int64_t ring1Slot;
        std::int64_t ring2Slot;
        std::vector<int> equippedIndex;  // of ring1, ring2, ring3 and the necklace
    };
    // By the third step the slots hold 1 and 2, so ring 3 pushes ring 1 out and they read 3 and 2.
    // Moving ring 2 to slot 1 then removes ring 3 and empties slot 2, giving 2 and -1.
    for (const Step& s : {
             Step{"first ring", Slot::Ring, ring1, -1, 1, -1, {1, 0, 0, 0}},
             Step{"second ring", Slot::Ring, ring2, -1, 1, 2, {1, 2, 0, 0}},
             Step{"third ring replaces slot 1", Slot::Ring, ring3, -1, 3, 2, {0, 2, 1, 0}},
             Step{"a necklace is no ring", Slot::Ring, necklace, 2, 3, 2, {0, 2, 1, 0}},
             Step{"the necklace in its slot", Slot::Necklace, necklace, -1, 3, 2, {0, 2, 1, 0}},
             Step{"ring 2 moved to slot 1", Slot::Ring, ring2, 1, 2, -1, {0, 1, 0, 0}},
             Step{"slot 1 taken off", Slot::Ring, nullptr, 1, -1, -1, {0, 0, 0, 0}},
         }) {
        SCOPED_TRACE(s.name);
        AccessoryManager::equipAccessory(record, s.slot, s.piece, s.targetSlotIndex);
        EXPECT_EQ(record.equippedRingData1Index, s.ring1Slot);
        EXPECT_EQ(record.equippedRingData2Index, s.ring2Slot);
        std::vector<int> equippedIndex;
        // The equipped index is the ring slot, 1 or 2, and 0 for an unworn ring. It is 0 for the
        // necklace too, even while worn.
        for (const auto& piece : {ring1, ring2, ring3, necklace}) equippedIndex.push_back(AccessoryManager::getAccessoryEquippedIndex(record, *piece));
        EXPECT_EQ(equippedIndex, s.equippedIndex);
        // The necklace is left out, because its index of 0 does not mean that it is unworn.
        for (const auto& piece : {ring1, ring2, ring3})
            EXPECT_EQ(piece->isEquipped, AccessoryManager::getAccessoryEquippedIndex(record, *piece) != 0) << piece->itemIndex;
    }
    EXPECT_EQ(record.equippedNecklaceDataIndex, 4);
    EXPECT_TRUE(necklace->isEquipped);
    EXPECT_EQ(AccessoryManager::getEquippedAccessoryData(record, Slot::Necklace, 0), necklace);
    EXPECT_EQ(AccessoryManager::getEquippedAccessoryData(record, Slot::Ring, 1), nullptr);
    // Ring slot 3 does not exist, and asking for it gives null just as the empty slot 1 does.
    EXPECT_EQ(AccessoryManager::getEquippedAccessoryData(record, Slot::Ring, 3), nullptr);
    // Both ring slots are empty at this point, so an automatic choice would take slot 1; landing
    // in slot 2 shows that the explicit target wins.
    AccessoryManager::equipAccessory(record, Slot::Ring, ring3, 2);
    EXPECT_EQ(AccessoryManager::getEquippedAccessoryData(record, Slot::Ring, 2), ring3);
}

// Each piece but the first differs from a plain one in one respect that may rule it out, so a
// wrong index in a result points straight at the rule that failed.
TEST(EquipmentMaterials, OnlyFreshUnwornPiecesOfTheGradeAreOffered) {
    DataManager::CharacterData record;
    const auto fresh = weapon(1, WeaponClass::Sword);
    const auto worn = weapon(2, WeaponClass::Sword);
    const auto levelled = weapon(3, WeaponClass::Sword);
    const auto reinforced = weapon(4, WeaponClass::Sword);
    const auto amplified = weapon(5, WeaponClass::Sword);
    const auto legend = weapon(6, WeaponClass::Sword, WeaponKind::WeaponType::Legend);
    const auto gradeB = weapon(7, WeaponClass::Bow, WeaponKind::WeaponType::Magic, Grade::B);
    const auto excepted = weapon(8, WeaponClass::Sword);
    // The flag is set directly and no equipped index is written, so the filter has to go by
    // isEquipped to leave this piece out.
    worn->isEquipped = true;
    levelled->level = 2;
    reinforced->reinforcementLevel = 1;
    amplified->currentAmplificationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::Rare;
    for (const auto& piece : {fresh, worn, levelled, reinforced, amplified, legend, gradeB, excepted}) record.weaponInventoryData->push_back(piece);
    // Keeps the order of the result, so the comparisons below also require the pieces to come in
    // inventory order.
    const auto indexes = [](const std::vector<std::shared_ptr<DataManager::InventoryData>>& pieces) {
        std::vector<std::int64_t> out;
        for (const auto& piece : pieces) out.push_back(piece->itemIndex);
        return out;
    };
    // Grade::None means no grade filter, which is why the grade B bow with index 7 is listed
    // beside the grade C sword. The last argument admits Legend pieces: index 6 appears once it is
    // true.
    EXPECT_EQ(indexes(WeaponManager::getTotalWeaponDataListForUse(record, Grade::None, excepted, false)), (std::vector<std::int64_t>{1, 7}));
    EXPECT_EQ(indexes(WeaponManager::getTotalWeaponDataListForUse(record, Grade::None, excepted, true)), (std::vector<std::int64_t>{1, 6, 7}));
    // A null exception is allowed and excludes nothing.
    EXPECT_EQ(indexes(WeaponManager::getTotalWeaponDataListForUse(record, Grade::B, nullptr, true)), (std::vector<std::int64_t>{7}));

    const auto helmet = armor(1, ArmorKind::ArmorSlotType::Helmet);
    const auto cape = armor(2, ArmorKind::ArmorSlotType::Cape);
    record.armorInventoryData->push_back(helmet);
    record.armorInventoryData->push_back(cape);
    EXPECT_EQ(indexes(ArmorManager::getTotalArmorDataListForUse(record, Grade::C, {helmet}, false)), (std::vector<std::int64_t>{2}));
    const auto ring = accessory(1, AccessoryKind::AccessorySlotType::Ring);
    record.accessoryInventoryData->push_back(ring);
    EXPECT_EQ(indexes(AccessoryManager::getTotalAccessoryDataListForUse(record, Grade::C, {}, false)), (std::vector<std::int64_t>{}));
    EXPECT_EQ(indexes(AccessoryManager::getTotalAccessoryDataListForUse(record, Grade::B, {}, false)), (std::vector<std::int64_t>{1}));
}

}  // namespace
