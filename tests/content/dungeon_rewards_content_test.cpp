/*
 * Checks on the shipped dungeon table that the refresh trims first-clear rewards by account
 * progress. The single test counts the full reward lists, records the progress, runs the refresh
 * and walks the same table again, so the counting has to come before the refresh.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager_types.h"
#include "modes/dungeon_manager.h"
#include "support/compiled_balance_fixture.h"

namespace {

class DungeonRewardsContentTest : public test::CompiledBalanceTest {};

// With every dungeon cleared by the account, a later character's first clear of any dungeon pays
// its gold row alone: the diamond and item rows go.
TEST_F(DungeonRewardsContentTest, TrimmingKeepsEachDungeonsGoldRowOnly) {
    const auto balance = BalanceManager::currentBalanceData();
    ASSERT_NE(balance->dungeonBaseData, nullptr);
    int rows = 0;
    for (const auto& [world, table] : *balance->dungeonBaseData)
        for (const auto& [index, row] : *table) {
            ++rows;
            EXPECT_EQ(row->currentFirstClearRewardDataList()->size(), 3u) << static_cast<int>(world) << " " << index;
        }
    // Also guards the loops: an empty table would pass both without checking a row.
    EXPECT_EQ(rows, 55);
    // The account's progress is set before the refresh, which decides by it what to trim.
    DataManager::currentGameData->maxDungeonClearData =
        std::make_shared<DataManager::DungeonMaxClearData>(WorldManager::WorldType::Cruzna, DungeonManager::dungeonMaxStagePerWorld);
    DungeonManager::refreshDungeonReward();
    for (const auto& [world, table] : *balance->dungeonBaseData)
        for (const auto& [index, row] : *table) {
            SCOPED_TRACE(std::to_string(static_cast<int>(world)) + " " + std::to_string(index));
            const auto rewards = row->currentFirstClearRewardDataList();
            // Fatal, because the next line dereferences begin(), which an empty list does not
            // allow.
            ASSERT_EQ(rewards->size(), 1u);
            const auto& [id, reward] = *rewards->begin();
            EXPECT_NE(id.find("Gold"), std::string::npos);
            ASSERT_NE(reward, nullptr) << id << " has a reward row";
            EXPECT_EQ(reward->rewardType, InventoryManagerTypes::ItemRewardType::Gold_LevelMonster);
        }
}

}  // namespace
