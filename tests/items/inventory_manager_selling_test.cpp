/*
 * Exercises what enters and leaves a character's inventory: obtaining and consuming stacks against
 * the slot limit, prices and sales, and slots bought or granted. Both fixtures build on
 * test::InventoryTest and share its character me, its recorded gain lines and its dialog. The
 * tests act through static InventoryManager calls and read the result from me, from
 * DataManager::currentGameData for diamonds, or from the recorded output. Slot counts, stack
 * counts and isEquipped are also set by hand to reach a state directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/stand_in_call_log.h"
#include "data/save_store.h"
#include "items/inventory_manager.h"
#include "support/inventory_fixture.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/items/ui_window_inventory.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using Slot = InventoryManager::InventorySlotType;
using Grade = InventoryManager::Grade;
using Amplification = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
using WeaponKind = WeaponManagerTypes::WeaponTypeData;

class InventoryCapacity : public test::InventoryTest {
protected:
    // ignore lets a new stack in past the slot limit.
    bool obtainCoke(DataManager::CharacterData& record, int count, bool ignore = false) {
        return InventoryManager::obtainConsumableItem(record, Consumable::Coke, count, false, ignore, random);
    }
    // Compares whole lines, colour tag included, so a test can tell how many refusals were shown.
    std::size_t linesWith(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : hud->gainLines()) n += line.text == text ? 1 : 0;
        return n;
    }
    DataManager::RandomData random;
};

TEST_F(InventoryCapacity, AFullInventoryTakesMoreOfAHeldKindAndRefusesANewOneWithTheRedLine) {
    ASSERT_EQ(me->inventorySlotCount, 65);
    // 64 filler entries and one Coke stack use up the 65 slots. From then on 3 more Coke join
    // their stack to make 4, while Pizza or AwakenScroll would need a 66th entry.
    fillTo(*me, 64);
    ASSERT_TRUE(obtainCoke(*me, 1));
    ASSERT_EQ(InventoryManager::getTotalInventoryCount(*me), 65);
    EXPECT_TRUE(obtainCoke(*me, 3)) << "a held kind needs no slot";
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::Coke), 4);
    EXPECT_TRUE(InventoryManager::isCanObtainInventoryItem(*me, Consumable::Coke));
    EXPECT_TRUE(InventoryManager::isCanObtainInventoryItem(*me, Etc::WeaponReinforcementScroll));
    EXPECT_FALSE(InventoryManager::isCanObtainInventoryItem(*me, Etc::AwakenScroll));
    EXPECT_FALSE(InventoryManager::isCanObtainInventoryItem(*me, Consumable::Pizza));

    // Asking isCanObtainInventoryItem prints nothing; the two refused obtain calls below add one
    // line each.
    EXPECT_EQ(linesWith(noRoomLine()), 0u);
    EXPECT_FALSE(InventoryManager::obtainEtcItem(*me, Etc::AwakenScroll, 1, false, false));
    EXPECT_FALSE(InventoryManager::obtainConsumableItem(*me, Consumable::Pizza, 1, false, false, random));
    EXPECT_EQ(linesWith(noRoomLine()), 2u);
    EXPECT_EQ(InventoryManager::getEtcItemData(*me, Etc::AwakenScroll), nullptr);
    EXPECT_EQ(InventoryManager::getConsumableItemData(*me, Consumable::Pizza), nullptr);
    EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 65);

    // A simulated player's refusal prints the line too.
    DataManager::CharacterData other(CharacterManagerTypes::CharacterType::Archer, "Tessa");
    // With the lists cleared, Trap has no stack to join, and 0 slots leave no room for a new one.
    other.consumableInventoryData->clear();
    other.etcInventoryData->clear();
    other.inventorySlotCount = 0;
    EXPECT_FALSE(InventoryManager::obtainEtcItem(other, Etc::Trap, 1, false, false));
    EXPECT_EQ(linesWith(noRoomLine()), 3u);
    EXPECT_NE(noRoomLine(), "<color=#FF5C5CFF></color>") << "the line has its text";

    EXPECT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::AwakenScroll, 1, false, true));
    EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 66) << "ignoring the limit passes it; nothing trims";
    // The two refusals have different causes: the first is the count of 0, although Coke is held,
    // and the second is that Trap is a new kind while 66 entries already exceed the 65 slots.
    EXPECT_FALSE(obtainCoke(*me, 0) || InventoryManager::obtainEtcItem(*me, Etc::Trap, 1, false, false));
}

TEST_F(InventoryCapacity, CountsBelowOneAreRefusedAndAnEmptyStackIsReplaced) {
    for (const int count : {0, -1}) {
        SCOPED_TRACE(count);
        // The limit is ignored here, so the refusal comes from the count alone.
        EXPECT_FALSE(obtainCoke(*me, count, true));
        EXPECT_EQ(InventoryManager::getConsumableItemData(*me, Consumable::Coke), nullptr) << "no empty stack";
        EXPECT_FALSE(InventoryManager::obtainEtcItem(*me, Etc::Trap, count, false, true));
        EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 0);
    }
    ASSERT_TRUE(obtainCoke(*me, 5));
    for (const int count : {0, -1}) {
        EXPECT_FALSE(obtainCoke(*me, count));
        // Consuming a count of -1 must not work as adding one, so the stack stays at 5.
        InventoryManager::consumeConsumableItem(*me, Consumable::Coke, count, false);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::Coke), 5) << count;
    }
    EXPECT_EQ(linesWith(noRoomLine()), 0u) << "a refused count prints no line";

    // A stack left at 0 in the list is replaced by a new one with a new item index; the check
    // asks for a free slot all the same.
    const auto empty = InventoryManager::getConsumableItemData(*me, Consumable::Coke);
    // The emptied stack still takes up its entry: with 1 slot the new stack is refused, with 2 it
    // gets in. The list then holds 1 stack again because the old one was swapped out.
    empty->count = 0;
    const std::int64_t oldIndex = empty->itemIndex;
    me->inventorySlotCount = 1;
    EXPECT_FALSE(obtainCoke(*me, 2));
    me->inventorySlotCount = 2;
    ASSERT_TRUE(obtainCoke(*me, 2));
    const auto fresh = InventoryManager::getConsumableItemData(*me, Consumable::Coke);
    // empty still owns the old record, so its address cannot have been reused and comparing the
    // pointers is meaningful.
    EXPECT_NE(fresh, empty);
    EXPECT_GT(fresh->itemIndex, oldIndex);
    EXPECT_EQ(fresh->count, 2);
    EXPECT_EQ(me->consumableInventoryData->size(), 1u);
}

TEST_F(InventoryCapacity, ConsumingTheLastUnitSetsTheCollectingQuestToZeroAndASaveKeepsTheStacks) {
    // Quest 15 of the chain collects StarterHPPotion.
    me->questData = std::make_shared<DataManager::QuestData>();
    // The quest's value follows the number held: 1 after obtaining, then 0 once the last unit and
    // its stack are gone.
    me->questData->currentQuestIndex = 15;
    me->questData->isAccepted = true;
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(*me, Consumable::StarterHPPotion, 1, false, false, random));
    EXPECT_DOUBLE_EQ(me->questData->value, 1.0);
    InventoryManager::consumeConsumableItem(*me, Consumable::StarterHPPotion, 1, false);
    EXPECT_EQ(InventoryManager::getConsumableItemData(*me, Consumable::StarterHPPotion), nullptr);
    EXPECT_DOUBLE_EQ(me->questData->value, 0.0);

    ASSERT_TRUE(obtainCoke(*me, 7));
    ASSERT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::Jewelry, 3, false, false));
    // The item index counter has to survive the save; if it fell back on loading, new items could
    // repeat indexes already in use.
    const std::int64_t next = DataManager::currentGameData->currentInventoryItemIdex;
    std::string error;
    const auto loaded = decodeSave(encodeSave(DataManager::currentGameData), error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->currentInventoryItemIdex, next);
    const auto& again = loaded->characterDataList->at(0);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*again, Consumable::Coke), 7);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*again, Etc::Jewelry), 3);
    EXPECT_EQ(InventoryManager::getEtcItemData(*again, Etc::Jewelry)->itemIndex, InventoryManager::getEtcItemData(*me, Etc::Jewelry)->itemIndex);
}

TEST_F(InventoryCapacity, ObtainingAndConsumingRedrawTheOwnWindows) {
    // The log is compared whole and in order at the end, so a redraw caused by Tessa's stacks
    // would show up as an extra entry.
    test::StandInCallLogFixture log;
    auto& window = scene().createObject("Inventory").addComponent<UIWindowInventory>();
    window.open();
    window.openTab(Slot::Etc);
    ASSERT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::Trap, 2, false, false));
    InventoryManager::consumeEtcItem(*me, Etc::Trap, 1, false);
    DataManager::CharacterData other(CharacterManagerTypes::CharacterType::Archer, "Tessa");
    ASSERT_TRUE(InventoryManager::obtainEtcItem(other, Etc::Trap, 2, false, true));
    InventoryManager::consumeEtcItem(other, Etc::Trap, 1, false);
    EXPECT_EQ(log.calls(), (std::vector<std::string>{"UIWindowInventory::openTab(Etc)", "UIWindowInventory::refreshSlots()",
                                                     "UIWindowInventory::openTab(Etc)"}))
        << "another character's stacks redraw nothing of the player's";
}

class InventorySelling : public test::InventoryTest {
protected:
    // Puts the piece straight into me's list, without a slot check, and returns the same record
    // the list holds, ready to be passed to a sale.
    std::shared_ptr<DataManager::WeaponInventoryData> weapon(Grade grade, int level, int reinforcement, Amplification amplification) {
        auto piece = std::make_shared<DataManager::WeaponInventoryData>(WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice,
                                                                        WeaponKind::WeaponAttributeType::Will, grade);
        piece->level = level;
        piece->reinforcementLevel = reinforcement;
        piece->currentAmplificationGradeType = amplification;
        me->weaponInventoryData->push_back(piece);
        return piece;
    }
};

TEST_F(InventorySelling, PricesByKindGradeAndCount) {
    ASSERT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::Jewelry, 3, false, false));
    DataManager::RandomData random;
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(*me, Consumable::Coke, 10, false, false, random));
    struct Case {
        std::string name;
        std::shared_ptr<DataManager::InventoryData> item;
        // count goes to the price query and sold to the sale. They differ for the SR weapon, where
        // asking for 4 still gives the price of one piece.
        int count;
        int sold;
        double gold;
    };
    // Stacks are priced per unit: 3 Jewelry at 30000 make 90000, and 10 Coke at 2 make 20. The
    // list is built in full before the first pass, so the lookups find both stacks still held.
    for (const Case& c : {
             Case{"level-30 +5 S Epic", weapon(Grade::S, 30, 5, Amplification::Epic), 1, 1, 3650.0},
             Case{"C level 1 never amplified", weapon(Grade::C, 1, 0, Amplification::None), 1, 1, 50.0},
             Case{"SR level 1 Legendary, count ignored", weapon(Grade::SR, 1, 0, Amplification::Legendary), 4, 1, 11210.0},
             Case{"3 Jewelry", InventoryManager::getEtcItemData(*me, Etc::Jewelry), 3, 3, 90000.0},
             Case{"10 consumables", InventoryManager::getConsumableItemData(*me, Consumable::Coke), 10, 10, 20.0},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(InventoryManager::getInventoryItemSellPrice(*c.item, c.count), c.gold);
        EXPECT_DOUBLE_EQ(InventoryManager::getInventoryItemSellPrice(InventoryManager::SelectedItemResponse{c.item, c.count}), c.gold);
        const double before = me->gold;
        InventoryManager::sellInventoryItem(*me, c.item, c.sold, false);
        EXPECT_DOUBLE_EQ(me->gold - before, c.gold);
    }
    EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 0) << "every piece and stack was sold";
    // Without a count the price is that of a single unit, 2, although this stack holds 5.
    EXPECT_DOUBLE_EQ(InventoryManager::getInventoryItemSellPrice(DataManager::EtcInventoryData(Etc::Trap, 5)), 2.0) << "one unit";
    EXPECT_DOUBLE_EQ(InventoryManager::getInventoryItemSellPrice(InventoryManager::SelectedItemResponse{}), 0.0);
}

TEST_F(InventorySelling, RefusedSalesChangeNothing) {
    DataManager::RandomData random;
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(*me, Consumable::Coke, 4, false, false, random));
    ASSERT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::AwakenScroll, 2, false, false));
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(*me, Consumable::BossRaidDifficulty5, 1, false, false, random));
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(*me, Consumable::BossRaidDifficulty10, 1, false, false, random));
    auto worn = weapon(Grade::S, 30, 0, Amplification::None);
    worn->isEquipped = true;
    const auto coke = InventoryManager::getConsumableItemData(*me, Consumable::Coke);
    // A Jewelry stack could be sold if held, but this one is in none of me's lists, so the sale
    // has to check what the character holds.
    const auto notHeld = std::make_shared<DataManager::EtcInventoryData>(Etc::Jewelry, 5);
    struct Case {
        std::string name;
        std::shared_ptr<DataManager::InventoryData> item;
        int count;
    };
    for (const Case& c : {
             Case{"5 from a stack of 4", coke, 5},
             Case{"a count of 0", coke, 0},
             Case{"a count of -1", coke, -1},
             Case{"a worn piece", worn, 1},
             Case{"AwakenScroll", InventoryManager::getEtcItemData(*me, Etc::AwakenScroll), 1},
             Case{"BossRaidDifficulty5", InventoryManager::getConsumableItemData(*me, Consumable::BossRaidDifficulty5), 1},
             Case{"BossRaidDifficulty10", InventoryManager::getConsumableItemData(*me, Consumable::BossRaidDifficulty10), 1},
             Case{"a stack the character does not hold", notHeld, 1},
             Case{"no record", nullptr, 1},
         }) {
        SCOPED_TRACE(c.name);
        // A refused sale is not cut down to what is there: asking for 5 of 4 sells none. The 5
        // entries that must remain are three consumable stacks, AwakenScroll and the worn weapon.
        InventoryManager::sellInventoryItem(*me, c.item, c.count, true);
        EXPECT_DOUBLE_EQ(me->gold, 0.0);
        EXPECT_EQ(coke->count, 4);
        EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 5);
    }
    // isCanSell turns AwakenScroll down but accepts the worn weapon, so its yes does not promise
    // that the sale goes through.
    EXPECT_FALSE(InventoryManager::isCanSell(*InventoryManager::getEtcItemData(*me, Etc::AwakenScroll)));
    EXPECT_TRUE(InventoryManager::isCanSell(*worn)) << "the sale itself refuses worn pieces";
    EXPECT_TRUE(InventoryManager::isCanSell(*coke));
}

TEST_F(InventorySelling, ExtensionStepsCostTheCurrentStepsPrice) {
    struct Case {
        std::string name;
        int slots;
        std::int64_t diamonds;
        // A step adds 5 slots, and each step in one purchase costs the price at the starting
        // count: 3 steps from 70 slots cost 3 * 75 = 225, leaving 75 of 300 diamonds.
        int multiply;
        bool paid;
        int slotsAfter;
        std::int64_t diamondsAfter;
    };
    // A balance equal to the price is enough, as 65 of 65 shows, while 74 against 75 changes
    // nothing.
    for (const Case& c : {
             Case{"70 slots: one step is 75", 70, 100, 1, true, 75, 25},
             Case{"3 steps at once", 70, 300, 3, true, 85, 75},
             Case{"67 slots after a reward of 2", 67, 65, 1, true, 72, 0},
             Case{"too few diamonds", 70, 74, 1, false, 70, 74},
             Case{"multiply 0", 70, 100, 0, false, 70, 100},
             Case{"multiply -1", 70, 100, -1, false, 70, 100},
         }) {
        SCOPED_TRACE(c.name);
        me->inventorySlotCount = c.slots;
        DataManager::currentGameData->diamond = c.diamonds;
        dialog->keys.clear();
        EXPECT_EQ(InventoryManager::extensionInventory(*me, c.multiply), c.paid);
        EXPECT_EQ(me->inventorySlotCount, c.slotsAfter);
        EXPECT_EQ(DataManager::currentGameData->diamond, c.diamondsAfter);
        // The dialog is tied to a lack of diamonds; a multiply below 1 is refused without it.
        const bool shortOfDiamonds = c.multiply > 0 && !c.paid;
        EXPECT_EQ(dialog->keys, shortOfDiamonds ? std::vector<std::string>{"NOT_ENOUGH_DIAMOND"} : std::vector<std::string>{});
    }
    me->inventorySlotCount = 65;
    EXPECT_EQ(InventoryManager::getInventoryExtensionPrice(*me), 65);
    // Slots short of a whole step leave the price alone: 65 and 67 both cost 65, while 70 costs 75
    // in the cases above.
    me->inventorySlotCount = 67;
    EXPECT_EQ(InventoryManager::getInventoryExtensionPrice(*me), 65);
    // Two steps would add 10 to a count 2 below the int maximum, so the sum has to be capped
    // before it overflows. The largest possible balance keeps the price from causing a refusal.
    me->inventorySlotCount = INT_MAX - 2;
    DataManager::currentGameData->diamond = INT64_MAX;
    EXPECT_TRUE(InventoryManager::extensionInventory(*me, 2));
    EXPECT_EQ(me->inventorySlotCount, INT_MAX) << "the slot count stops at the int maximum";
}

TEST_F(InventorySelling, RewardSlotsAreFreeAndCountsBelowOneAddNone) {
    // The passes build on each other: 65 + 2 gives 67, then 0 and -5 leave it there, and INT_MAX
    // on top of 67 stops at the maximum.
    for (const auto& [count, after] : std::vector<std::pair<int, int>>{{2, 67}, {0, 67}, {-5, 67}, {INT_MAX, INT_MAX}}) {
        InventoryManager::extensionInventoryByCount(*me, count);
        EXPECT_EQ(me->inventorySlotCount, after) << count;
    }
    EXPECT_EQ(DataManager::currentGameData->diamond, 0);
}

}  // namespace
