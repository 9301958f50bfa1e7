/*
 * Pins the contents of the package table, shows that building it again keeps the same records, and
 * receives one package from start to end. Each record is flattened to a short text, so a whole
 * package compares as a list of strings and a failure prints readably. The table is static and
 * shared by the tests, which is why the last one also checks that receiving leaves its first
 * record as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_skin_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"
#include "support/inventory_fixture.h"
#include "support/stand_in_call_log_fixture.h"

namespace {

using Package = ItemManager::WadizProductType;
using Job = CharacterManagerTypes::CharacterType;

// "KIND AMOUNT", KIND the member name of the record's one kind ("Medal:Supporters" for a boxed value).
std::string describe(const ItemManager::ItemData& item) {
    std::string kind;
    // The first kind that is not None wins, and the item type is the fallback. The branches cover
    // the kinds these packages hold; a shop product or an equipment text would fall through to the
    // item type's name.
    if (item.gameResourceType != GameResourcesManagerTypes::GameResourceType::None) kind = record::enumName(item.gameResourceType);
    else if (item.consumableType != InventoryManagerTypes::InventoryConsumableItemType::None) kind = record::enumName(item.consumableType);
    else if (item.etcType != InventoryManagerTypes::InventoryEtcItemType::None) kind = record::enumName(item.etcType);
    else kind = record::enumName(item.itemType);
    // A boxed value is added after a colon, so a Medal record holding Supporters with amount 1
    // reads "Medal:Supporters 1".
    if (const auto medal = item.valueAs<MedalManagerTypes::MedalType>()) kind += ":" + std::string(record::enumName(*medal));
    if (const auto skin = item.valueAs<CharacterSkinManagerTypes::CharacterSkinType>()) kind += ":" + std::string(record::enumName(*skin));
    // The cast drops a fraction, so 2.9 would read as 2.
    return kind + " " + std::to_string(static_cast<long long>(item.itemValue()));
}

class PackagesTest : public test::InventoryTest {
protected:
    // Creating the ItemManager component comes last in the setup; the tests then read the table
    // without filling it themselves.
    void SetUp() override {
        test::InventoryTest::SetUp();
        scene().createObject("Resources").addComponent<GameResourcesManager>();
        scene().createObject("Items").addComponent<ItemManager>();
    }
};

TEST_F(PackagesTest, TheNinePackagesHoldTheirRecordsInOrder) {
    const std::map<Package, std::vector<std::string>> expected{
        {Package::Wadiz_StarterPackage,
         {"Diamond 150", "Gold 100000", "WorldMapWarpScroll 10", "MyJobCGradeSkinCard 1", "Medal:Supporters 1"}},
        {Package::Wadiz_TavuManiaPackage, {"Diamond 200", "MaterialChest 10", "MyJobAGradeSkinCard 2", "Medal:Warrior 1"}},
        {Package::Wadiz_EquipmentTanTanPackage, {"ArmorChest_S 15", "AccessoryChest_S 15", "MaterialChest 10", "Diamond 300", "Medal:Premium 1"}},
        {Package::Wadiz_GodOfLotteryPackage,
         {"WeaponChest_S 15", "ArmorChest_S 15", "AccessoryChest_S 15", "MaterialChest 10", "Medal:SuperStar 1"}},
        {Package::Wadiz_GreatWeaponPackage,
         {"WeaponChest_SR_Job 1", "WeaponReinforcementScroll 10", "EquipmentAmplificationStone 50", "Diamond 120", "Gold 110000",
          "Medal:SpecialUser 1"}},
        {Package::Wadiz_CheatClassPackage,
         {"WeaponChest_SR_Job 1", "SkillPoint 2500", "Jewelry 10", "Diamond 2000", "Gold 200000", "WeaponReinforcementScroll 10",
          "ArmorReinforcementScroll 10", "AccessoryReinforcementScroll 10", "Medal:CheatUser 1"}},
        {Package::Wadiz_MasteryPackage,
         {"WeaponChest_SR_Job 1", "WeaponReinforcementScroll 10", "EquipmentAmplificationStone 200", "Diamond 2500", "Gold 300000",
          "ArmorChest_R 2", "AccessoryChest_R 2", "Medal:Mastery 1"}},
        {Package::Wadiz_TavuLegendUserPackage,
         {"WeaponChest_SR_Legend_Job 1", "WeaponReinforcementScroll 10", "EquipmentAmplificationStone 200", "Diamond 400", "Gold 110000",
          "ArmorChest_R 3", "AccessoryChest_R 3", "Medal:Legendary 1"}},
        {Package::Wadiz_LegendBlackSmithPackage, {"FixedCharacterSkin:Blacksmith 1", "WeaponReinforcementScroll 20", "Medal:BlackSmith 1"}},
    };
    // Equal sizes, together with the lookup of each expected package below, rule out an extra
    // package. A missing one makes at() throw, which fails the test.
    ASSERT_EQ(ItemManager::wadizItemData.size(), expected.size());
    for (const auto& [package, records] : expected) {
        SCOPED_TRACE(record::enumName(package));
        std::vector<std::string> held;
        for (const auto& item : ItemManager::wadizItemData.at(package)) held.push_back(describe(*item));
        // Comparing vectors checks the order and the number of records as well as their texts.
        EXPECT_EQ(held, records);
    }
}

TEST_F(PackagesTest, ASecondCreationLeavesTheTableAsItIs) {
    // This copies the map but not the records it points to. The comparison below therefore asks
    // for the very same record objects, and a table rebuilt with equal contents would fail.
    const auto before = ItemManager::wadizItemData;
    scene().createObject("More items").addComponent<ItemManager>();
    // Called directly as well, so both a new component and a plain repeated call are covered.
    ItemManager::setWadizProduct();
    ASSERT_EQ(ItemManager::wadizItemData.size(), before.size());
    for (const auto& [package, records] : before) EXPECT_EQ(ItemManager::wadizItemData.at(package), records) << record::enumName(package);
}

TEST_F(PackagesTest, TheStarterPackageReceivedGivesItsRecords) {
    test::StandInCallLogFixture calls;
    // The job is set before anything is received, because the MyJobCGradeSkinCard draws a skin for
    // the receiver's job at that moment.
    me->characterType = Job::Wizard;
    // The diamond balance is compared with its earlier value, while gold is expected to start from
    // 0.
    const double diamonds = GameResourcesManager::getGameResource(*me, GameResourcesManager::GameResourceType::Diamond);
    for (const auto& item : ItemManager::wadizItemData.at(Package::Wadiz_StarterPackage)) EXPECT_TRUE(ItemManager::itemReceiveEvent(*me, *item));
    EXPECT_EQ(GameResourcesManager::getGameResource(*me, GameResourcesManager::GameResourceType::Diamond), diamonds + 150);
    EXPECT_EQ(me->gold, 100000.0);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, InventoryManagerTypes::InventoryConsumableItemType::WorldMapWarpScroll), 10);
    int drawn = 0;
    for (const auto& skin : *me->characterSkinDataList) {
        if (skin->skinType == CharacterSkinManagerTypes::CharacterSkinType::Normal) continue;
        // Copies are summed, not entries, so one skin held twice would count as 2 and fail the
        // check for a single draw.
        drawn += skin->count;
        EXPECT_EQ(skin->characterType, Job::Wizard);
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinGrade(skin->skinType), InventoryManagerTypes::Grade::C);
    }
    EXPECT_EQ(drawn, 1);
    // The exact call is counted, so other recorded calls may stand beside it but a second award of
    // the medal would fail.
    EXPECT_EQ(std::count(calls.calls().begin(), calls.calls().end(), "MedalManager::obtainMedal(Supporters)"), 1);
    // Receiving changed no record of the table.
    EXPECT_EQ(describe(*ItemManager::wadizItemData.at(Package::Wadiz_StarterPackage)[0]), "Diamond 150");
}

}  // namespace
