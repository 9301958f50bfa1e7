#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;

// A character record holding the given consumable stacks.
std::shared_ptr<DataManager::CharacterData> holding(std::vector<std::pair<Consumable, int>> stacks) {
    auto record = std::make_shared<DataManager::CharacterData>();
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
    DataManager::CharacterData bare;
    bare.consumableInventoryData = nullptr;
    InventoryManager::consumeConsumableItem(bare, Consumable::TownScroll, 1, false);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(bare, Consumable::TownScroll), 0);
}

TEST(InventoryManager, ItemIndexesComeFromTheAccountCounter) {
    engine::StaticReset::resetAll();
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
    record->inventorySlotCount = 1;
    EXPECT_FALSE(InventoryManager::obtainConsumableItem(*record, Consumable::Pizza, 1, false, false, random));
    EXPECT_TRUE(InventoryManager::obtainConsumableItem(*record, Consumable::Pizza, 2, false, true, random));
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::Pizza), 2);
    engine::StaticReset::resetAll();
}

}  // namespace
