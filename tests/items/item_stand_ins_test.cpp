/*
 * Calls two item functions with a stocked character record at hand and checks that each call is
 * written to the call log as text, in call order, while the record keeps its gold, weapons and
 * stones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/drop_item_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "support/stand_in_call_log_fixture.h"

namespace {

using Etc = InventoryManagerTypes::InventoryEtcItemType;
using WeaponKind = WeaponManager::WeaponTypeData;

TEST(ItemStandIns, StandInsChangeNothingAndEachCallComesBackFromTheLogInOrder) {
    engine::StaticReset::resetAll();
    test::StandInCallLogFixture log;
    DataManager::CharacterData record(CharacterManagerTypes::CharacterType::Warrior, "Velor");
    record.gold = 5000000.0;
    const auto sword = std::make_shared<DataManager::WeaponInventoryData>(WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice,
                                                                          WeaponKind::WeaponAttributeType::Will, InventoryManagerTypes::Grade::S);
    sword->itemIndex = 7;
    sword->level = 30;
    // A copy of the sword's record, so the index and level set on it below do not reach the sword,
    // whose level 30 is checked at the end.
    const auto material = std::make_shared<DataManager::WeaponInventoryData>(*sword);
    material->itemIndex = 8;
    material->level = 1;
    record.weaponInventoryData->push_back(sword);
    record.weaponInventoryData->push_back(material);
    for (const Etc stone : {Etc::WeaponReinforcementScroll, Etc::WeaponPromotionStone, Etc::EquipmentAmplificationStone})
        record.etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(stone, 50));

    InventoryManager::useConsumableItem(record, InventoryManagerTypes::InventoryConsumableItemType::WeaponChest_S, nullptr, 2);
    EXPECT_EQ(DropItemManager::spawnDropItem(nullptr, Etc::Booty_Mushroom, 1, {}, nullptr, 0, 1), nullptr);

    // The whole list is compared, so an extra, lost or swapped call fails. The texts hold fewer
    // fields than the calls have arguments: the null passed to useConsumableItem is left out, the
    // null first argument of spawnDropItem becomes an empty field, and its count 1 is printed as
    // 1.000000.
    EXPECT_EQ(log.calls(), (std::vector<std::string>{
                               "InventoryManager::useConsumableItem(Velor, WeaponChest_S, 2)",
                               "DropItemManager::spawnDropItem(, Booty_Mushroom, 1.000000, 0, 1)",
                           }));
    EXPECT_DOUBLE_EQ(record.gold, 5000000.0);
    EXPECT_EQ(sword->level, 30);
    EXPECT_EQ(sword->currentGrade, InventoryManagerTypes::Grade::S);
    EXPECT_EQ(sword->reinforcementLevel, 0);
    EXPECT_EQ(sword->currentAmplificationGradeType, EquipmentAmplificationManager::EquipmentAmplicationGradeType::None);
    EXPECT_EQ(record.weaponInventoryData->size(), 2u);
    for (const Etc stone : {Etc::WeaponReinforcementScroll, Etc::WeaponPromotionStone, Etc::EquipmentAmplificationStone})
        EXPECT_EQ(InventoryManager::getEtcItemCount(record, stone), 50) << record::enumName(stone);
    // Reset a second time so that static state touched here does not reach the next test in the
    // same process.
    engine::StaticReset::resetAll();
}

}  // namespace
