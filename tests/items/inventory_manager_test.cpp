/*
 * Checks how InventoryManager adds, consumes and counts stacks, and how it decides whether
 * something still fits, on character records built in memory. Most tests walk a table of cases;
 * where a case changes a record it gets a fresh one, so the rows do not depend on each other.
 * Tests that go through shared static data call engine::StaticReset::resetAll first, and some call
 * it again at the end so that a changed counter does not reach the next test. The two lookup tests
 * at the middle need no record at all.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using Slot = InventoryManager::InventorySlotType;

// A character record holding the given consumable stacks.
std::shared_ptr<DataManager::CharacterData> holding(std::vector<std::pair<Consumable, int>> stacks) {
    auto record = std::make_shared<DataManager::CharacterData>();
    // Each pair becomes an entry of its own, without merging and without a slot check, so a count
    // of 0 also leaves a real entry in the list.
    for (const auto& [type, count] : stacks)
        record->consumableInventoryData->push_back(std::make_shared<DataManager::ConsumableInventoryData>(type, count));
    return record;
}

TEST(InventoryManager, ConsumingLowersTheStackAndRemovesItAtZeroOrBelow) {
    engine::StaticReset::resetAll();
    struct Case {
        std::string name;
        std::vector<std::pair<Consumable, int>> stacks;
        int consume;
        // Counts the town scrolls left, while stacksAfter counts the entries of every type. With
        // four potions held and no scroll, consuming gives 0 and 1: the potion stack must survive.
        int countAfter;
        std::size_t stacksAfter;
    };
    for (const Case& c : {
             Case{"some left", {{Consumable::TownScroll, 5}}, 2, 3, 1},
             Case{"exactly used up", {{Consumable::TownScroll, 2}}, 2, 0, 0},
             Case{"more than held", {{Consumable::TownScroll, 1}}, 3, 0, 0},
             Case{"no stack of that type", {{Consumable::StarterHPPotion, 4}}, 1, 0, 1},
             Case{"nothing held", {}, 1, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        const auto record = holding(c.stacks);
        InventoryManager::consumeConsumableItem(*record, Consumable::TownScroll, c.consume, false);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::TownScroll), c.countAfter);
        EXPECT_EQ(record->consumableInventoryData->size(), c.stacksAfter);
    }
    // Here the list pointer itself is null, not just the list empty. Consuming has to pass over it
    // and counting has to give 0.
    DataManager::CharacterData bare;
    bare.consumableInventoryData = nullptr;
    InventoryManager::consumeConsumableItem(bare, Consumable::TownScroll, 1, false);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(bare, Consumable::TownScroll), 0);
}

TEST(InventoryManager, ItemIndexesComeFromTheAccountCounter) {
    engine::StaticReset::resetAll();
    // The counter holds the next index to hand out: the first item takes 41, the second 42, and 43
    // is left for whatever comes after.
    DataManager::currentGameData->currentInventoryItemIdex = 41;
    DataManager::ConsumableInventoryData first(Consumable::StarterHPPotion, 1);
    DataManager::ConsumableInventoryData second(Consumable::StarterMPPotion, 1);
    InventoryManager::setItemIndex(first, false);
    InventoryManager::setItemIndex(second, false);
    EXPECT_EQ(first.itemIndex, 41);
    EXPECT_EQ(second.itemIndex, 42);
    EXPECT_EQ(DataManager::currentGameData->currentInventoryItemIdex, 43);
    engine::StaticReset::resetAll();
}

TEST(InventoryManager, ObtainingAddsToTheStackOrMakesOneWithinThePlaceLimit) {
    engine::StaticReset::resetAll();
    DataManager::RandomData random;
    const auto record = holding({{Consumable::TownScroll, 1}});
    EXPECT_TRUE(InventoryManager::obtainConsumableItem(*record, Consumable::TownScroll, 4, false, false, random));
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::TownScroll), 5);
    // The town scroll stack already fills the single slot, so a first pizza would need a second
    // entry and is refused. The next call differs in its fifth argument, true, which lifts the
    // limit: the record then holds two entries in one slot.
    record->inventorySlotCount = 1;
    EXPECT_FALSE(InventoryManager::obtainConsumableItem(*record, Consumable::Pizza, 1, false, false, random));
    EXPECT_TRUE(InventoryManager::obtainConsumableItem(*record, Consumable::Pizza, 2, false, true, random));
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::Pizza), 2);
    engine::StaticReset::resetAll();
}

TEST(InventoryManager, EquipmentCapsAtLevelThirtyAndLevellingCostsNineTenthsOfTheExperience) {
    EXPECT_EQ(InventoryManager::getEquipmentMaxLevel(), 30);
    struct Case {
        double useExp;
        double price;
    };
    // The price is nine tenths of the experience, so 2.5 gives 2.25. The comparison allows a few
    // units of rounding because 0.9 has no exact binary form.
    for (const Case& c : {Case{0.0, 0.0}, Case{100.0, 90.0}, Case{2.5, 2.25}, Case{1e12, 9e11}})
        EXPECT_DOUBLE_EQ(InventoryManager::getLevelUpPrice(c.useExp), c.price) << c.useExp;
}

TEST(InventoryManager, EachEquipmentSlotHasItsOwnReinforcementScroll) {
    struct Case {
        Slot slot;
        Etc scroll;
    };
    // Slots that cannot be reinforced map to Etc::None, so a caller has to be ready for a result
    // that names no scroll.
    for (const Case& c : {Case{Slot::Weapon, Etc::WeaponReinforcementScroll}, Case{Slot::Armor, Etc::ArmorReinforcementScroll},
                          Case{Slot::Accessory, Etc::AccessoryReinforcementScroll}, Case{Slot::Consumable, Etc::None},
                          Case{Slot::None, Etc::None}})
        EXPECT_EQ(InventoryManager::getEquipmentReinforcementScrollType(c.slot), c.scroll) << record::enumName(c.slot);
}

TEST(InventoryManager, EntriesFitWhileTheTotalStaysWithinTheSlotCount) {
    struct Case {
        std::string name;
        int slots;
        int heldStacks;
        int checkCount;
        bool fits;
    };
    // The rule is held entries plus asked entries at most equal to the slots: 62 + 3 = 65 fits, 63
    // + 3 = 66 does not, and 66 + 0 fails although nothing is asked. The last row would overflow
    // if 1 and INT_MAX were added as plain ints, so the check has to avoid that sum.
    for (const Case& c : {
             Case{"room for exactly that many", 65, 62, 3, true},
             Case{"one too many", 65, 63, 3, false},
             Case{"nothing asked of a full inventory", 65, 65, 0, true},
             Case{"over the count after ignoring the limit", 65, 66, 0, false},
             Case{"the simulated players' slots, nearly all asked", INT_MAX, 1, INT_MAX - 1, true},
             Case{"the simulated players' slots, one too many", INT_MAX, 1, INT_MAX, false},
         }) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<DataManager::CharacterData>();
        record->inventorySlotCount = c.slots;
        // Every trap is pushed as a separate entry, so each one takes a slot even though all are
        // of one type.
        for (int i = 0; i < c.heldStacks; ++i) record->etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::Trap, 1));
        EXPECT_EQ(InventoryManager::isCanObtainInventoryItem(*record, c.checkCount), c.fits);
    }
}

TEST(InventoryManager, AConsumableFitsAFullInventoryOnlyWhenItsStackIsThere) {
    struct Case {
        std::string name;
        std::vector<std::pair<Consumable, int>> stacks;
        int slots;
        bool fits;
    };
    // An existing entry needs no new slot, and an entry with a count of 0 still qualifies. Corn in
    // the only slot leaves no place for pizza; with two slots a new stack can be made.
    for (const Case& c : {
             Case{"held stack", {{Consumable::Pizza, 3}}, 1, true},
             Case{"held stack at 0", {{Consumable::Pizza, 0}}, 1, true},
             Case{"other kind only", {{Consumable::Corn, 3}}, 1, false},
             Case{"room for a new stack", {{Consumable::Corn, 3}}, 2, true},
         }) {
        SCOPED_TRACE(c.name);
        const auto record = holding(c.stacks);
        record->inventorySlotCount = c.slots;
        EXPECT_EQ(InventoryManager::isCanObtainInventoryItem(*record, Consumable::Pizza), c.fits);
    }
}

TEST(InventoryManager, StackCountsStopAtTheIntMaximum) {
    engine::StaticReset::resetAll();
    struct Case {
        int held;
        int added;
        int after;
    };
    DataManager::RandomData random;
    // Sums past the maximum are held there: INT_MAX - 1 plus 5 gives INT_MAX instead of wrapping
    // to a negative count.
    for (const Case& c : {Case{10, 5, 15}, Case{INT_MAX - 1, 5, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX}, Case{1, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.added));
        const auto record = holding({{Consumable::Pizza, c.held}});
        // The trap stack starts at the same count as the pizza stack, so each row checks both the
        // etc path and the consumable path.
        record->etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::Trap, c.held));
        EXPECT_TRUE(InventoryManager::obtainEtcItem(*record, Etc::Trap, c.added, false, false));
        EXPECT_TRUE(InventoryManager::obtainConsumableItem(*record, Consumable::Pizza, c.added, false, false, random));
        EXPECT_EQ(InventoryManager::getEtcItemCount(*record, Etc::Trap), c.after);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::Pizza), c.after);
    }
    engine::StaticReset::resetAll();
}

}  // namespace
