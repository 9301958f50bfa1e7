#include "items/potion_manager.h"

#include <gtest/gtest.h>

#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "support/headless_fixture.h"

namespace {

using Consumable = InventoryManagerTypes::InventoryConsumableItemType;

class PotionManagerTest : public test::HeadlessTest {};

TEST_F(PotionManagerTest, UntilPotionsExistNoneCanBeDrunkAndNoneIsDrunkAway) {
    PotionManager& potions = scene().createObject("Managers").addComponent<PotionManager>();
    DataManager::CharacterData record;
    record.hpProgress = 40.0;
    record.consumableInventoryData->push_back(std::make_shared<DataManager::ConsumableInventoryData>(Consumable::StarterHPPotion, 5));
    EXPECT_FALSE(potions.isCanUsePotion(record, Consumable::StarterHPPotion, true));
    potions.usePotion(record, Consumable::StarterHPPotion, true);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(record, Consumable::StarterHPPotion), 5);
    EXPECT_DOUBLE_EQ(record.hpProgress, 40.0);
}

}  // namespace
