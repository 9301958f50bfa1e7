/*
 * Turns reward texts such as "Gold" or "Armor:Legend:Spell:1:0:A:None" into item records and
 * checks the result, the side effects and the trip through a save. A table pairs each text and
 * amount with the record it must give, or with null. A second test shows that converting an
 * equipment text leaves the account alone: an inventory index is taken later, when the text is
 * read into a piece. The last test posts rewards of several kinds, writes the account and reads it
 * back. The seed source is static, so the fixture installs a counting one and replaces it after
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_skin_manager.h"
#include "core/nrbf/serializer.h"
#include "data/save_records.h"
#include "items/item_manager.h"
#include "modes/medal_manager.h"
#include "support/inventory_fixture.h"

namespace {

using ItemData = ItemManager::ItemData;
using Resource = GameResourcesManagerTypes::GameResourceType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Product = ShopManagerTypes::ShopProductType;
using Special = ItemManager::ItemType;
using Job = CharacterManagerTypes::CharacterType;

// The balance and an account whose current character is the warrior "Velor"; every seed of a new
// stream counted.
class ItemCodeStringTest : public test::InventoryTest {
protected:
    // The base is set up first, so seeds it may take are not counted. The counter is raised before
    // it is returned, which makes the seeds 1, 2, 3 and so on.
    void SetUp() override {
        InventoryTest::SetUp();
        DataManager::RandomData::setSeedSource([this] { return static_cast<std::uint32_t>(++seedsDrawn); });
    }
    // The installed lambda holds this fixture's address, so it must be replaced before the fixture
    // is destroyed.
    void TearDown() override {
        DataManager::RandomData::setSeedSource({});
        InventoryTest::TearDown();
    }

    int seedsDrawn = 0;
};

TEST_F(ItemCodeStringTest, FormsAreTriedInTheirFixedOrderAndNamesMatchExactly) {
    struct Case {
        std::string text;
        double value;
        std::optional<ItemData> expected;  // nothing: null
    };
    // Products and equipment texts drop the amount passed in: "Diamond100" with 9 and the MyWeapon
    // text with 42 expect records built without it. Among the refused texts, "None" gives null
    // although the kind enums have a member of that name, and the Ring text differs from the
    // accepted one only by 31 in place of 1.
    const std::vector<Case> cases = {
        {"Gold", 500, ItemData(Resource::Gold, 500)},
        {"Mileage", 2.5, ItemData(Resource::Mileage, 2.5)},
        // Also a shop product: the consumable comes first.
        {"MaterialChest", 3, ItemData(Consumable::MaterialChest, 3)},
        // Also a shop product: the etc item comes first.
        {"EquipmentAmplificationStone", 4, ItemData(Etc::EquipmentAmplificationStone, 4)},
        {"AwakenScroll", 1, ItemData(Etc::AwakenScroll, 1)},
        {"Diamond100", 9, ItemData(Product::Diamond100)},
        {"InventoryCount", 5, ItemData(Special::InventoryCount, 5)},
        {"FixedCharacterSkin", 2, ItemData(Special::FixedCharacterSkin, 2)},
        {"Medal", 1, ItemData(Special::Medal, 1)},
        // Kept as given: delivery checks the amount.
        {"Diamond", -7, ItemData(Resource::Diamond, -7)},
        {"MyWeapon:Legend:Destroy:1:0:A:None", 42, ItemData(std::string("MyWeapon:Legend:Destroy:1:0:A:None"))},
        {"Armor:Legend:Spell:1:0:A:None", -3, ItemData(std::string("Armor:Legend:Spell:1:0:A:None"))},
        {"Ring:Legend:Dark:1:0:A:None", 0, ItemData(std::string("Ring:Legend:Dark:1:0:A:None"))},
        {"gold", 500, std::nullopt},
        {"Gold ", 500, std::nullopt},
        {" Gold", 500, std::nullopt},
        {"1", 1, std::nullopt},
        {"None", 1, std::nullopt},
        {"Length", 1, std::nullopt},
        {"Lenght", 1, std::nullopt},
        {"", 1, std::nullopt},
        {"Armor:Legend", 1, std::nullopt},
        {"Ring:Legend:Dark:31:0:A:None", 1, std::nullopt},
        {"Sword", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto item = ItemManager::convertStringToItemData(c.text, c.value);
        if (!c.expected) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(record::equals(*item, *c.expected)) << record::dump(*item);
        // A text names a kind but no boxed value, so "Medal" and "FixedCharacterSkin" arrive
        // without saying which medal or skin.
        EXPECT_EQ(item->valueData, nullptr);
    }
    // NaN is unequal even to itself, so it is tested with isnan here and not as a row compared
    // with an expected record.
    const auto nan = ItemManager::convertStringToItemData("Exp", std::numeric_limits<double>::quiet_NaN());
    ASSERT_NE(nan, nullptr);
    EXPECT_TRUE(std::isnan(nan->itemValue()));
}

TEST_F(ItemCodeStringTest, TheEquipmentTestTakesNoIndexDrawsNothingAndUsesTheCurrentJob) {
    const std::int64_t index = DataManager::currentGameData->currentInventoryItemIdex;
    // The results are thrown away because only side effects matter here. The fourth text has six
    // fields where the others have seven, so a shortened text is covered too.
    for (const char* text : {"MyWeapon:Legend:Destroy:1:0:A:None", "Armor:Legend:Spell:1:0:A:None", "Sword:Ice:None:12:3:S:Epic",
                             "Armor:Legend:Spell:1:0:A", "Ring:Legend:Dark:1:0:A:Rare"})
        ItemManager::convertStringToItemData(text, 1);
    EXPECT_EQ(DataManager::currentGameData->currentInventoryItemIdex, index);
    EXPECT_EQ(seedsDrawn, 0);
    EXPECT_TRUE(me->weaponInventoryData->empty());
    EXPECT_TRUE(me->armorInventoryData->empty());
    EXPECT_TRUE(me->accessoryInventoryData->empty());

    // Without a current character MyWeapon names no class.
    DataManager::currentGameData->currentPlayingCharacterIndex = 5;
    EXPECT_EQ(ItemManager::convertStringToItemData("MyWeapon:Legend:Destroy:1:0:A:None", 1), nullptr);
    // Bow names its class itself, so it converts at the same character index where MyWeapon does
    // not.
    EXPECT_NE(ItemManager::convertStringToItemData("Bow:Legend:Destroy:1:0:A:None", 1), nullptr);
    // The equipment record, once read into a piece, takes one index.
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    const auto reward = ItemManager::convertStringToItemData("MyWeapon:Legend:Destroy:1:0:A:None", 1);
    ASSERT_NE(reward, nullptr);
    // MyWeapon stays in the record as text and is resolved only here, from the job passed in: the
    // warrior gets a Sword.
    const auto piece = InventoryManager::calculateWeaponRewardDataFromString(me->characterType, reward->equipmentData);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->currentWeaponType->currentWeaponClassType, WeaponManagerTypes::WeaponTypeData::WeaponClassType::Sword);
    // Eight conversions and one reading have run by now, and the index has moved by one, which is
    // the reading's.
    EXPECT_EQ(DataManager::currentGameData->currentInventoryItemIdex, index + 1);
}

TEST_F(ItemCodeStringTest, LocalPostsKeepEveryFieldOfTheirRewardsThroughASave) {
    // The order matters: the checks at the end of the test expect the boxed skin at position 6 and
    // the boxed medal at position 7.
    std::vector<std::shared_ptr<ItemData>> rewards = {
        std::make_shared<ItemData>(Resource::Gold, 500),
        std::make_shared<ItemData>(Consumable::MaterialChest, 3),
        std::make_shared<ItemData>(Etc::AwakenScroll, 2),
        std::make_shared<ItemData>(std::string("Sword:Ice:None:12:3:S:Epic")),
        std::make_shared<ItemData>(Special::NormalSkinCard, 10),
        std::make_shared<ItemData>(Product::LunarPackage),
        std::make_shared<ItemData>(Special::FixedCharacterSkin, CharacterSkinManagerTypes::CharacterSkinType::Pirate, 2),
        std::make_shared<ItemData>(Special::Medal, MedalManagerTypes::MedalType::BlackSmith, 1),
    };
    auto account = std::make_shared<DataManager::GameData>();
    std::int64_t id = 1;
    for (const auto& reward : rewards) {
        // Each reward gets its own numbers, so a lost or swapped field shows: the first has seed
        // 1007 and value 0.25, the eighth 8007 and 2.0. Quarters are exact in binary, so rounding
        // cannot blur the comparison.
        reward->randomData = DataManager::RandomData(static_cast<int>(id) * 1000 + 7);
        reward->value = 0.25 * static_cast<double>(id);
        auto post = std::make_shared<DataManager::PostData>();
        post->id = id++;
        post->title = "Reward";
        post->rewardData = reward;
        account->totalPostBoxDataList->push_back(post);
    }
    // The save records are registered before the write and the read, which are both given the same
    // registry.
    DataManager::registerSaveRecords(nrbf::Registry::game());
    const auto read = nrbf::read<DataManager::GameData>(nrbf::write(account, nrbf::Registry::game()), nrbf::Registry::game());
    ASSERT_TRUE(read.ok()) << read.error().message();
    const auto& posts = *read.value()->totalPostBoxDataList;
    ASSERT_EQ(posts.size(), rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(posts[i]->rewardData, nullptr);
        EXPECT_TRUE(record::equals(*posts[i]->rewardData, *rewards[i])) << record::dump(*posts[i]->rewardData);
        EXPECT_EQ(posts[i]->rewardData->valueAs<CharacterSkinManagerTypes::CharacterSkinType>(),
                  rewards[i]->valueAs<CharacterSkinManagerTypes::CharacterSkinType>());
        EXPECT_EQ(posts[i]->rewardData->valueAs<MedalManagerTypes::MedalType>(), rewards[i]->valueAs<MedalManagerTypes::MedalType>());
    }
    // The comparisons in the loop would also hold if both sides came back empty, so the two boxed
    // values are named outright.
    EXPECT_EQ(posts[6]->rewardData->valueAs<CharacterSkinManagerTypes::CharacterSkinType>(), CharacterSkinManagerTypes::CharacterSkinType::Pirate);
    EXPECT_EQ(posts[7]->rewardData->valueAs<MedalManagerTypes::MedalType>(), MedalManagerTypes::MedalType::BlackSmith);
}

}  // namespace
