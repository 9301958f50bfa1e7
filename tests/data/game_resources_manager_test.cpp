/*
 * Checks how currencies are credited, spent and read through static calls that take a character
 * record. For the player's own character, diamonds and mileage live in the shared account data,
 * while gold and skill points stay in the record; a simulated character never touches the account.
 * The fixture puts a recording dialog and shop in the scene, so a refused payment can be followed
 * from the callback to the dialog and on to the shop its OK button opens. Each operation also
 * makes its record the focused one, which the manager's properties then read and write.
 */
#include "data/game_resources_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "support/headless_fixture.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_shop.h"

namespace {

using Type = GameResourcesManager::GameResourceType;
using R = GameResourcesManager;

// Notes each request and then still runs the real dialog code. isOpen is cleared afterwards so
// that the next request finds this same instance instead of needing another one.
class RecordingDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingDialog)
public:
    void openDialogUI(const std::string& key, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool isI18N) override {
        opened.push_back({key, type, valueType, value});
        // The action is copied before the call below moves it away. In the opposite order the
        // stored action could be empty and the tests could not press OK.
        yesAction = yes;
        UIWindowDialog::openDialogUI(key, type, std::move(yes), std::move(no), valueType, value, isI18N);
        isOpen = false;  // stays the free instance
    }
    void openSimpleDialogUI(const std::string& key, bool isI18N) override {
        simple.push_back(key);
        UIWindowDialog::openSimpleDialogUI(key, isI18N);
        isOpen = false;
    }
    struct Opened {
        std::string key;
        DialogType type;
        GameResourceType valueType;
        std::string value;
    };
    std::vector<Opened> opened;
    std::vector<std::string> simple;
    Action yesAction;
};

class RecordingShop : public UIWindowShop {
    VELOR_CLASS(RecordingShop)
public:
    // The base is not called, so no window is built and just the requested category is kept.
    void openUI(ShopManager::ShopCategoryType initialType) override { categories.push_back(initialType); }
    std::vector<ShopManager::ShopCategoryType> categories;
};

class GameResourcesTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene().createObject("GameResourcesManager").addComponent<GameResourcesManager>();
        dialog = &scene().createObject("Dialog").addComponent<RecordingDialog>();
        dialog->isOpen = false;
        // Adding the recorder to the dialog pool is what lets the currency code find it; it is
        // marked closed first so that it counts as free.
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        shop = &scene().createObject("Shop").addComponent<RecordingShop>();
        // A plain pointer into the current game data, valid as long as a test does not replace
        // that data.
        account = DataManager::currentGameData.get();
        // This flag alone separates the two records: own is backed by the account, and simulated
        // keeps its default.
        own.isMine = true;
    }
    // Pays and returns what the callback reported (nothing when it was not called).
    std::optional<bool> pay(DataManager::CharacterData& record, Type type, double price) {
        // Three outcomes are kept apart: true for paid, false for refused, and no value when the
        // callback never ran. The result is returned right after the call, so the report has to
        // arrive before useGameResourceAction returns.
        std::optional<bool> result;
        R::useGameResourceAction(record, type, price, [&](bool ok) {
            EXPECT_FALSE(result.has_value()) << "reported twice";
            result = ok;
        });
        return result;
    }
    // Mileage spent plus mileage held must equal all mileage ever gained. Payments depend on this
    // rule.
    bool ledgerHolds() const { return account->usedMileage + account->mileage == account->totalMileage; }

    DataManager::GameData* account = nullptr;
    DataManager::CharacterData own;
    DataManager::CharacterData simulated;
    RecordingDialog* dialog = nullptr;
    RecordingShop* shop = nullptr;
};

TEST_F(GameResourcesTest, DiamondsOfOwnCharactersAreTheAccounts) {
    R::increaseResource(own, Type::Diamond, 10, false);
    R::increaseResource(simulated, Type::Diamond, 10, false);
    EXPECT_EQ(account->diamond, 10);
    // The record's own diamond field stays 0 although reading the resource gives 10, so code must
    // not read that field for the player's character.
    EXPECT_EQ(own.diamond, 0);
    EXPECT_EQ(simulated.diamond, 10);
    EXPECT_EQ(R::getGameResource(own, Type::Diamond), 10.0);
    EXPECT_EQ(R::getGameResource(simulated, Type::Diamond), 10.0);

    // Gains are truncated; a 2.9 payment from 3 succeeds and takes 2.
    R::increaseResource(own, Type::Diamond, 2.9, false);
    EXPECT_EQ(account->diamond, 12);
    account->diamond = 3;
    EXPECT_EQ(pay(own, Type::Diamond, 2.9), true);
    EXPECT_EQ(account->diamond, 1);
    EXPECT_EQ(R::getGameResource(own, Type::Exp), 0.0);
}

TEST_F(GameResourcesTest, GoldCapSkillPointsAndSpendingDownToZero) {
    // Adding 100 to a balance 10 below the limit would pass it by 90. The gain is cut at the limit
    // and not refused.
    own.gold = R::goldMaxValue - 10;
    R::increaseResource(own, Type::Gold, 100, false);
    EXPECT_EQ(own.gold, 100000000.0);

    simulated.gold = 50;
    // A price equal to the balance is affordable. The decrease after it asks for 10 from 0 and
    // stops at 0 instead of going negative.
    EXPECT_EQ(pay(simulated, Type::Gold, 50), true);
    EXPECT_EQ(simulated.gold, 0.0);
    R::decreaseResource(simulated, Type::Gold, 10, false);
    EXPECT_EQ(simulated.gold, 0.0);

    R::increaseResource(own, Type::SkillPoint, 50.7, false);
    EXPECT_EQ(own.skillPoint, 50);
    R::decreaseResource(own, Type::SkillPoint, 80, false);
    EXPECT_EQ(own.skillPoint, 0);

    // The properties act on the record of the last operation.
    GameResourcesManager* manager = GameResourcesManager::instance();
    ASSERT_NE(manager, nullptr);
    // The last operation was on own, so the manager points at that record, and setSkillPoint
    // writes straight into it. The record must outlive this use, since its address is what is
    // kept.
    EXPECT_EQ(manager->focusedCharacterData(), &own);
    manager->setSkillPoint(7);
    EXPECT_EQ(own.skillPoint, 7);
    EXPECT_EQ(manager->gold(), own.gold);
    EXPECT_EQ(manager->diamond(), account->diamond);
}

TEST_F(GameResourcesTest, MileageLedgerAlwaysAddsUp) {
    R::increaseResource(own, Type::Mileage, 5.8, false);
    EXPECT_EQ(account->mileage, 5);
    EXPECT_EQ(account->totalMileage, 5);
    EXPECT_EQ(pay(own, Type::Mileage, 5), true);
    EXPECT_EQ(account->mileage, 0);
    EXPECT_EQ(account->usedMileage, 5);
    EXPECT_EQ(account->totalMileage, 5);
    EXPECT_TRUE(ledgerHolds());

    // Taking more than is there counts only what was taken.
    R::increaseResource(own, Type::Mileage, 3, false);
    // Just 3 of the 10 can be taken, so used mileage goes from 5 to 8. Counting the full 10 would
    // give 15 used against a total of 8 and break the ledger.
    R::decreaseResource(own, Type::Mileage, 10, false);
    EXPECT_EQ(account->mileage, 0);
    EXPECT_EQ(account->usedMileage, 8);
    EXPECT_TRUE(ledgerHolds());

    // A payment above what is there is refused with the dialog.
    R::increaseResource(own, Type::Mileage, 2, false);
    EXPECT_EQ(pay(own, Type::Mileage, 3), false);
    ASSERT_EQ(dialog->opened.size(), 1u);
    EXPECT_EQ(dialog->opened[0].key, "NOT_ENOUGH_MILEAGE");
    // This dialog has just a close button, unlike the other currencies, whose dialogs lead to the
    // shop.
    EXPECT_EQ(dialog->opened[0].type, UIWindowDialog::DialogType::CloseUI);
    EXPECT_EQ(account->mileage, 2);
    EXPECT_TRUE(ledgerHolds());

    // A simulated player's mileage is ignored and reads 0.
    R::increaseResource(simulated, Type::Mileage, 100, false);
    R::decreaseResource(simulated, Type::Mileage, 1, false);
    EXPECT_EQ(R::getGameResource(simulated, Type::Mileage), 0.0);
    // The total is 5 + 3 + 2 = 10; the 100 given to the simulated player is not in it.
    EXPECT_EQ(account->totalMileage, 10);
    EXPECT_TRUE(ledgerHolds());
}

TEST_F(GameResourcesTest, BrokenLedgerBlocksMileagePayments) {
    // With nothing used, 0 + 10 does not match the total of 9. The price of 1 is affordable, yet
    // nothing is taken and the callback is not run, so callers cannot count on an answer in this
    // state.
    account->mileage = 10;
    account->totalMileage = 9;
    EXPECT_EQ(pay(own, Type::Mileage, 1), std::nullopt);
    EXPECT_EQ(account->mileage, 10);
    ASSERT_EQ(dialog->simple.size(), 1u);
    EXPECT_EQ(dialog->simple[0], "[ERROR Code]\n665");
}

TEST_F(GameResourcesTest, NotEnoughOpensTheDialogOfTheCurrencyAndReportsAtOnce) {
    struct Case {
        Type type;
        const char* key;
        std::optional<ShopManager::ShopCategoryType> shopCategory;
    };
    const Case cases[] = {
        {Type::Gold, "NOT_ENOUGH_GOLD", ShopManager::ShopCategoryType::Gold},
        {Type::Diamond, "NOT_ENOUGH_DIAMOND", ShopManager::ShopCategoryType::Diamond},
        {Type::SkillPoint, "DIALOG_NOT_ENOUGH_SKILL_POINT", ShopManager::ShopCategoryType::Package},
    };
    for (const Case& c : cases) {
        dialog->opened.clear();
        shop->categories.clear();
        EXPECT_EQ(pay(own, c.type, 1234.0), false) << c.key;
        ASSERT_EQ(dialog->opened.size(), 1u) << c.key;
        EXPECT_EQ(dialog->opened[0].key, c.key);
        EXPECT_EQ(dialog->opened[0].type, UIWindowDialog::DialogType::ValueDelegateOKAndCancelUI);
        EXPECT_EQ(dialog->opened[0].valueType, c.type);
        // The price reaches the dialog as text with thousands separators, already formatted for
        // display.
        EXPECT_EQ(dialog->opened[0].value, "1,234");
        EXPECT_TRUE(shop->categories.empty()) << "the shop waits for OK";
        ASSERT_TRUE(dialog->yesAction);
        // Stands in for pressing OK. The shop must open on the category that sells the missing
        // currency; skill points lead to packages.
        dialog->yesAction();
        EXPECT_EQ(shop->categories, std::vector<ShopManager::ShopCategoryType>{*c.shopCategory}) << c.key;
    }

    // Exp and the item-backed kinds have no dialog; simulated players never get one.
    dialog->opened.clear();
    for (Type type : {Type::Exp, Type::EquipmentAmplification, Type::JewelryResources})
        EXPECT_EQ(pay(own, type, 1), false);
    EXPECT_EQ(pay(simulated, Type::Gold, 1), false);
    EXPECT_TRUE(dialog->opened.empty());
}

TEST_F(GameResourcesTest, NonFiniteAndNegativeAmountsChangeNothing) {
    own.gold = 100;
    account->diamond = 5;
    account->mileage = account->totalMileage = 4;
    // A negative amount would turn a gain into a loss and a payment into a gift, and NaN would
    // spoil a balance for good. These payments report false but open no dialog, as they are not a
    // shortage.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), -3.0};
    for (double value : bad) {
        for (Type type : {Type::Gold, Type::Diamond, Type::SkillPoint, Type::Mileage}) {
            R::increaseResource(own, type, value, false);
            R::decreaseResource(own, type, value, false);
            EXPECT_EQ(pay(own, type, value), false);
        }
    }
    EXPECT_EQ(own.gold, 100.0);
    EXPECT_EQ(account->diamond, 5);
    EXPECT_EQ(own.skillPoint, 0);
    EXPECT_EQ(account->mileage, 4);
    EXPECT_TRUE(ledgerHolds());
    EXPECT_TRUE(dialog->opened.empty());

    // A credit far beyond the counters' range stops at their top.
    R::increaseResource(own, Type::Diamond, 1e300, false);
    EXPECT_EQ(account->diamond, std::numeric_limits<std::int64_t>::max());
    R::increaseResource(own, Type::Mileage, 1e300, false);
    EXPECT_EQ(account->totalMileage, std::numeric_limits<int>::max());
    // Held and total mileage must stop together. If each were capped alone, the 4 already held
    // could leave them unequal and block later payments.
    EXPECT_TRUE(ledgerHolds());
}

TEST_F(GameResourcesTest, NamesOfTheCurrencies) {
    for (Type type : {Type::None, Type::EquipmentAmplification, Type::JewelryResources, Type::Mileage, Type::Lenght})
        EXPECT_EQ(R::getGameResourcesName(type), "");
    EXPECT_EQ(R::getGameResourcesIconSprite(Type::Exp), nullptr);
    EXPECT_EQ(R::getGameResourcesIconSprite(Type::None), nullptr);
}

}  // namespace

namespace {

TEST_F(GameResourcesTest, EtcPropertiesCountTheFocusedRecordsStacks) {
    using Etc = InventoryManager::InventoryEtcItemType;
    struct Case {
        Etc type;
        // A pointer to the property's getter, so one loop can check each property against its item
        // kind.
        int (GameResourcesManager::*read)() const;
    };
    const Case cases[] = {
        {Etc::WeaponReinforcementScroll, &R::weaponReinforcementScroll},
        {Etc::ArmorReinforcementScroll, &R::armorReinforcementScroll},
        {Etc::AccessoryReinforcementScroll, &R::accessoryReinforcementScroll},
        {Etc::WeaponPromotionStone, &R::weaponPromotionStone},
        {Etc::ArmorPromotionStone, &R::armorPromotionStone},
        {Etc::AccessoryPromotionStone, &R::accessoryPromotionStone},
        {Etc::BossRaidTicket, &R::bossRaidTicket},
    };
    GameResourcesManager* manager = GameResourcesManager::instance();
    ASSERT_NE(manager, nullptr);
    // The getters take no record, so this read is made for its side effect; its result is not
    // used.
    R::getGameResource(own, Type::Gold);  // focuses own
    ASSERT_TRUE(own.etcInventoryData);
    int count = 3;
    for (const Case& c : cases) {
        EXPECT_EQ((manager->*c.read)(), 0) << record::enumName(c.type);
        own.etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(c.type, count));
        EXPECT_EQ((manager->*c.read)(), count) << record::enumName(c.type);
        // With two stacks of one kind the last one counts.
        own.etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(c.type, count + 40));
        // The later stack replaces the earlier one in the result and is not added to it: stacks of
        // 3 and 43 read as 43, not 46.
        EXPECT_EQ((manager->*c.read)(), count + 40) << record::enumName(c.type);
        // A new count for each kind means that a getter reading another kind's stack would give a
        // different number.
        ++count;
    }
}

}  // namespace
