#include "items/safe_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "core/record/enum_names.h"

namespace {

using Etc = InventoryManagerTypes::InventoryEtcItemType;

TEST(SafeManager, TheVaultRefusesTicketsTheJobStoneLunarIngredientsAndAwakenScrollsOnly) {
    const std::set<Etc> refused = {Etc::BossRaidTicket, Etc::ChangeJobStone, Etc::DungeonTicket, Etc::ChalangeTopTicket, Etc::Beef,
                                   Etc::Egg,            Etc::SeaweedFlake,   Etc::SpringOnion,   Etc::Water,             Etc::AwakenScroll};
    for (int value = 0; value < static_cast<int>(Etc::Length); ++value) {
        const auto type = static_cast<Etc>(value);
        EXPECT_EQ(SafeManager::isCanPushToSafe(type), !refused.contains(type)) << record::enumName(type);
    }
}

}  // namespace
