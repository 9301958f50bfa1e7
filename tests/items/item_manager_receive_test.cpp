/*
 * Hands item records to a character and checks what each one changes: balances, inventory, skins,
 * slots and the calls made to other managers. Most tests walk a table, giving each row a fresh
 * receiver, one receive call and then its checks. The return value separates refused amounts from
 * the rest and does not promise an effect. The temporary folder holds the log, which the refusal
 * test searches for the kind and amount turned away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_skin_manager.h"
#include "core/debug_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/io/files.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"
#include "items/weapon_manager.h"
#include "support/inventory_fixture.h"
#include "support/stand_in_call_log_fixture.h"
#include "support/temp_folder.h"

namespace {

using Item = ItemManager::ItemData;
using Type = ItemManager::ItemType;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using Resource = GameResourcesManager::GameResourceType;
using Medal = MedalManagerTypes::MedalType;
using Skin = CharacterSkinManagerTypes::CharacterSkinType;
using Job = CharacterManagerTypes::CharacterType;

// Sums the copies of each skin other than Normal, so a receiver holding only the Normal skin
// counts as 0.
int skinCopies(const DataManager::CharacterData& record) {
    int total = 0;
    for (const auto& skin : *record.characterSkinDataList)
        if (skin->skinType != Skin::Normal) total += skin->count;
    return total;
}

// The inventory fixture with the stand-ins' calls recorded and the log in a folder of the test's own;
// the receiver is the current character, an archer.
class ReceiveTest : public test::InventoryTest {
protected:
    // The data path is moved to the temporary folder before a test body runs, so the refusals
    // logged there can be read back by log().
    void SetUp() override {
        test::InventoryTest::SetUp();
        scene().createObject("Resources").addComponent<GameResourcesManager>();
        engine::Files::setDataPath(folder.path());
        me->characterType = Job::Archer;
    }
    // The base is torn down while the data path still points at the temporary folder. The path is
    // changed before the folder member is destroyed, which happens after this method.
    void TearDown() override {
        test::InventoryTest::TearDown();
        engine::Files::setDataPath("");
    }
    // A fresh receiver in place of the current one.
    void reset() {
        // Both steps are needed between rows: the first empties the receiver, and the second
        // starts the call record again, because rows compare the complete list of calls.
        makeEmptyOwn(*me, Job::Archer);
        StandInCallLog::start();
    }
    double diamonds() { return GameResourcesManager::getGameResource(*me, Resource::Diamond); }
    // A log that cannot be read gives an empty text, so a search in it finds nothing and the check
    // fails instead of crashing.
    std::string log() const { return engine::Files::readAll(DebugManager::logFilePath()).value_or(""); }

    test::TempFolder folder;
    test::StandInCallLogFixture calls;
};

TEST_F(ReceiveTest, EachRecordKindDeliversItsEffect) {
    struct Case {
        const char* what;
        Item reward;
        std::function<void()> check;
    };
    // Shared by the rows that are accepted but must have no effect. 65 is the slot count of a
    // freshly reset receiver.
    const auto nothing = [this] {
        EXPECT_EQ(me->gold, 0.0);
        EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 0);
        EXPECT_EQ(skinCopies(*me), 0);
        EXPECT_EQ(me->inventorySlotCount, 65);
        EXPECT_TRUE(calls.calls().empty());
    };
    // Declared outside the table because the diamond row captures it by reference; the loop sets
    // it again for each row after the reset.
    double diamondsBefore = 0.0;
    // The constructor used here takes no amount, so 0 is set afterwards. The row shows that a
    // product is bought once even then: the amount does not act as a number of purchases.
    Item productReward(ShopManagerTypes::ShopProductType::StarterPackage);
    productReward.setItemValue(0.0);
    // Amounts are cut down to whole units, so 2.9 chests arrive as 2, and slots are added to the
    // 65 already there, giving 75. A medal or fixed skin without its boxed value names nothing to
    // give and leaves the receiver unchanged.
    const std::vector<Case> cases{
        {"gold", Item(Resource::Gold, 500), [this] { EXPECT_EQ(me->gold, 500.0); }},
        {"diamonds", Item(Resource::Diamond, 30), [&] { EXPECT_EQ(diamonds(), diamondsBefore + 30); }},
        {"a consumable, truncated", Item(Consumable::MaterialChest, 2.9),
         [this] { EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::MaterialChest), 2); }},
        {"an etc item", Item(Etc::Jewelry, 4), [this] { EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Jewelry), 4); }},
        {"a product of amount 0, bought once", productReward,
         [this] { EXPECT_EQ(calls.calls(), std::vector<std::string>{"ShopManager::purchseSuccessEvent(StarterPackage)"}); }},
        {"normal skin cards", Item(Type::NormalSkinCard, 2), [this] { EXPECT_EQ(skinCopies(*me), 2); }},
        {"special skin cards", Item(Type::SpecialSkinCard, 1), [this] { EXPECT_EQ(skinCopies(*me), 1); }},
        {"C cards of the own job", Item(Type::MyJobCGradeSkinCard, 3),
         [this] {
             EXPECT_EQ(skinCopies(*me), 3);
             for (const auto& skin : *me->characterSkinDataList)
                 if (skin->skinType != Skin::Normal) {
                     EXPECT_EQ(skin->characterType, Job::Archer);
                 }
         }},
        {"an A card", Item(Type::MyJobAGradeSkinCard, 1), [this] { EXPECT_EQ(skinCopies(*me), 1); }},
        {"a fixed skin", Item(Type::FixedCharacterSkin, Skin::Zeus, 1),
         [this] { EXPECT_NE(CharacterSkinManager::getCharacterSkinData(*me, Skin::Zeus, Job::Archer), nullptr); }},
        {"a fixed skin without a kind", Item(Type::FixedCharacterSkin, 1), nothing},
        {"slots", Item(Type::InventoryCount, 10), [this] { EXPECT_EQ(me->inventorySlotCount, 75); }},
        {"a medal", Item(Type::Medal, Medal::Premium, 1),
         [this] { EXPECT_EQ(calls.calls(), std::vector<std::string>{"MedalManager::obtainMedal(Premium)"}); }},
        {"a medal without a kind", Item(Type::Medal, 1), nothing},
        {"a MyWeapon text read with the receiver's job", Item(std::string("MyWeapon:Legend:Destroy:1:0:A:None")),
         [this] {
             // The size is asserted before the first element is read. A failed assertion leaves
             // only this lambda, so the remaining rows still run.
             ASSERT_EQ(me->weaponInventoryData->size(), 1u);
             EXPECT_EQ((*me->weaponInventoryData)[0]->currentWeaponType->currentWeaponClassType,
                       WeaponManager::WeaponTypeData::WeaponClassType::Bow);
         }},
        {"an armour text", Item(std::string("Armor:Legend:Spell:1:0:A:None")), [this] { EXPECT_EQ(me->armorInventoryData->size(), 1u); }},
        {"a text no reader accepts", Item(std::string("Ring:Legend:Dark:31:0:A:None")), [this] { EXPECT_EQ(pieceCount(*me), 0); }},
        {"a record without kind", Item(), nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        diamondsBefore = diamonds();
        // True is expected even for the rows without an effect, such as the unreadable Ring text
        // or the record without kind. It means that the amount was not refused, not that something
        // was delivered.
        EXPECT_TRUE(ItemManager::itemReceiveEvent(*me, c.reward));
        c.check();
    }
}

TEST_F(ReceiveTest, ReceivingIgnoresTheSlotCount) {
    // The inventory is filled up to its slot count first, so the three rewards below go in beyond
    // the limit.
    fillTo(*me, me->inventorySlotCount);
    EXPECT_TRUE(ItemManager::itemReceiveEvent(*me, Item(Consumable::TownScroll, 2)));
    EXPECT_TRUE(ItemManager::itemReceiveEvent(*me, Item(Etc::AwakenScroll, 1)));
    EXPECT_TRUE(ItemManager::itemReceiveEvent(*me, Item(std::string("Armor:Legend:Spell:1:0:A:None"))));
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::TownScroll), 2);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::AwakenScroll), 1);
    EXPECT_EQ(me->armorInventoryData->size(), 1u);
    // Besides the items arriving, the line about missing room must not have been shown.
    EXPECT_TRUE(std::find(hud->gainTexts.begin(), hud->gainTexts.end(), noRoomLine()) == hud->gainTexts.end());
}

TEST_F(ReceiveTest, OnlyASingleWeaponArmourOrAccessoryChestOpensAtOnce) {
    struct Case {
        Consumable chest;
        double amount;
        bool opened;
    };
    // The amount is truncated before it is compared with one: 1.7 becomes 1 and opens, while 2
    // stays closed. EquipmentChest_S and MaterialChest stay closed even as single chests.
    for (const Case c : {Case{Consumable::WeaponChest_SR_Job, 1, true}, Case{Consumable::AccessoryChest_SR_Legend, 1.7, true},
                         Case{Consumable::ArmorChest_C, 1, true}, Case{Consumable::WeaponChest_SR_Job, 2, false},
                         Case{Consumable::EquipmentChest_S, 1, false}, Case{Consumable::MaterialChest, 1, false}}) {
        SCOPED_TRACE(std::string(record::enumName(c.chest)) + " x " + std::to_string(c.amount));
        reset();
        EXPECT_TRUE(ItemManager::itemReceiveEvent(*me, Item(c.chest, c.amount)));
        const int held = static_cast<int>(c.amount);
        // The chest is added first; using it is the consumables' stand-in, which keeps it.
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, c.chest), held);
        const std::vector<std::string> used{"InventoryManager::useConsumableItem(Velor, " + std::string(record::enumName(c.chest)) + ", 1)"};
        // The whole list is compared, so an opened chest must cause exactly one call and a closed
        // one none at all.
        EXPECT_EQ(calls.calls(), c.opened ? used : std::vector<std::string>{});
    }
}

TEST_F(ReceiveTest, AmountsFromOutsideAreCheckedBeforeAnythingIsCredited) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Item reward;
        bool taken;
        const char* logged;  // the kind and amount the log names, for a refusal
    };
    // Three billion is above 2,147,483,647, the largest 32-bit int, and converting such a double
    // to int is undefined in C++, so it has to be refused before the conversion. The last four
    // rows are valid amounts that come to nothing: 0.5 is cut to 0 units, so the reward is taken
    // without a change.
    const std::vector<Case> cases{
        {"negative gold", Item(Resource::Gold, -500), false, "Gold with the amount -500"},
        {"negative units", Item(Consumable::TownScroll, -3), false, "TownScroll with the amount -3"},
        {"NaN diamonds", Item(Resource::Diamond, nan), false, "Diamond with the amount nan"},
        {"infinite gold", Item(Resource::Gold, inf), false, "Gold with the amount inf"},
        {"3,000,000,000 units", Item(Etc::Jewelry, 3e9), false, "Jewelry with the amount 3000000000"},
        {"3,000,000,000 skin cards", Item(Type::NormalSkinCard, 3e9), false, "NormalSkinCard with the amount 3000000000"},
        {"3,000,000,000 slots", Item(Type::InventoryCount, 3e9), false, "InventoryCount with the amount 3000000000"},
        {"3,000,000,000 fixed skins", Item(Type::FixedCharacterSkin, Skin::Zeus, 3e9), false, "FixedCharacterSkin with the amount 3000000000"},
        {"a negative product", [] {
             // The amount has to be set after construction, so a lambda called on the spot builds
             // the record inside the table.
             Item product(ShopManagerTypes::ShopProductType::StarterPackage);
             product.setItemValue(-1);
             return product;
         }(), false, "StarterPackage with the amount -1"},
        {"half a unit", Item(Consumable::TownScroll, 0.5), true, nullptr},
        {"no diamonds", Item(Resource::Diamond, 0), true, nullptr},
        {"half a slot", Item(Type::InventoryCount, 0.5), true, nullptr},
        {"no skin cards", Item(Type::SpecialSkinCard, 0), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        const double diamondsBefore = diamonds();
        // The lines already shown are counted first, so the later check needs no empty list, only
        // that none was added.
        const std::size_t lines = hud->gainTexts.size();
        EXPECT_EQ(ItemManager::itemReceiveEvent(*me, c.reward), c.taken);
        // Refused and accepted rows share these checks, because the accepted amounts all come to
        // zero.
        EXPECT_EQ(me->gold, 0.0);
        EXPECT_EQ(diamonds(), diamondsBefore);
        EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 0);
        EXPECT_EQ(skinCopies(*me), 0);
        EXPECT_EQ(me->inventorySlotCount, 65);
        EXPECT_TRUE(calls.calls().empty());
        EXPECT_EQ(hud->gainTexts.size(), lines);
        // Accepted rows hold a null pointer here, which must not be turned into a string. No two
        // refused rows name the same kind and amount, so a line left by an earlier row cannot pass
        // for this one.
        if (c.logged) {
            EXPECT_NE(log().find(std::string("A reward of ") + c.logged + " is refused"), std::string::npos) << log();
        }
    }
}

}  // namespace
