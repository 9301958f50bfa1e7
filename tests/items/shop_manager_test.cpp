/*
 * Exercises the shop end to end on headless frames: building the catalogue, the per-product buy
 * counters in the save, payment by game currency, store money, mileage or advert, and the delivery
 * that follows. ShopTest prepares the world and leaves the store set up, so a test body starts
 * with a full catalogue. A purchase goes through buy(), which collects the callback's answers.
 * Refusals and diamond payments answer at once, while store and advert results arrive once frames
 * are pumped, so the order of buy, frames and checks matters. Balances, counters, mailbox and
 * purchase list live in the current game data, which tests also edit directly to reach an edge
 * case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/record/enum_names.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/io/files.h"
#include "engine/time/time.h"
#include "items/shop_manager.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "platform/ad_provider.h"
#include "platform/store.h"
#include "support/fixture_file.h"
#include "support/headless_fixture.h"
#include "support/inventory_fixture.h"
#include "support/temp_folder.h"
#include "core/util/util_format.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_shop.h"
#include "velor_source_dir.h"

namespace {

using P = ShopManager::ShopProductType;
using Pay = ShopManager::PaymentType;
using Tab = ShopManager::ShopCategoryType;
using Badge = ShopManager::ProductEventType;
using Resource = GameResourcesManagerTypes::GameResourceType;
using Fault = platform::LocalStore::Fault;

// A dialog that records the simple notices it is asked to show.
class RecordingNoticeDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingNoticeDialog)
public:
    // Keeps the text instead of opening anything, so a test can compare the exact list of notices,
    // including an empty one.
    void openSimpleDialogUI(const std::string& i18NTitleName, bool isI18NDialog) override {
        notices.push_back(i18NTitleName);
        untranslated = !isI18NDialog;
    }
    std::vector<std::string> notices;
    // Holds the flag of the latest notice alone; a further call overwrites it.
    bool untranslated = false;
};

class ShopManagerTest : public test::HeadlessTest {};

// The rule under test is used + left == total on the current game data: 300 + 200 = 500 passes,
// 300 + 201 against 500 fails. The last row fails because the unspent part alone, 500, is already
// above the total of 400.
TEST_F(ShopManagerTest, MileageMustAddUpToItsTotal) {
    auto& dialog = scene().createObject("Dialog").addComponent<RecordingNoticeDialog>();
    dialog.isOpen = false;
    // The check takes no dialog argument, so the recorder has to be in the shared instance list
    // for the notice to reach it.
    UIWindowDialog::dialogInstances().emplace_back(&dialog);
    struct Case {
        int used;
        int left;
        int total;
        bool truly;
    };
    for (const Case& c : {Case{0, 0, 0, true}, Case{300, 200, 500, true}, Case{300, 201, 500, false}, Case{0, 500, 400, false}}) {
        SCOPED_TRACE(std::to_string(c.used) + "+" + std::to_string(c.left) + "/" + std::to_string(c.total));
        // Dropped for each row, since one dialog serves the whole loop and an earlier error would
        // otherwise count against a good row.
        dialog.notices.clear();
        DataManager::currentGameData->usedMileage = c.used;
        DataManager::currentGameData->mileage = c.left;
        DataManager::currentGameData->totalMileage = c.total;
        EXPECT_EQ(ShopManager::isTrulyData(), c.truly);
        // A good ledger must stay silent and a bad one must give exactly one notice, so repeated
        // notices fail too.
        EXPECT_EQ(dialog.notices, c.truly ? std::vector<std::string>{} : std::vector<std::string>{"[ERROR Code]\n665"});
        if (!c.truly) {
            EXPECT_TRUE(dialog.untranslated);
        }
    }
}

// One content entry as the fixture writes it: kind:name:amount.
std::string contentText(const ShopManager::ItemData& item) {
    std::string kind;
    std::string name;
    // The first type that is not None decides the kind, tested in the order resource, consumable,
    // etc; whatever is left counts as an item. 50000 gold becomes "resource:Gold:50000", with no
    // digit grouping in the amount.
    if (item.gameResourceType != Resource::None) {
        kind = "resource";
        name = record::enumName(item.gameResourceType);
    } else if (item.consumableType != InventoryManagerTypes::InventoryConsumableItemType::None) {
        kind = "consumable";
        name = record::enumName(item.consumableType);
    } else if (item.etcType != InventoryManagerTypes::InventoryEtcItemType::None) {
        kind = "etc";
        name = record::enumName(item.etcType);
    } else {
        kind = "item";
        name = record::enumName(item.itemType);
    }
    return kind + ":" + name + ":" + PluginManager::numberLabel(item.itemValue());
}

// The balance tables and texts, a current own warrior, the resources, the game manager for the
// timers, a shop window, the local store and adverts pumped each frame, the data folder in a temp
// folder, the server clock on a fixed UTC time, and the catalogue built.
class ShopTest : public test::InventoryTest {
protected:
    // The order matters: the base fixture comes first, the data folder and clock are in place
    // before the managers exist, and the store is set up last because its answer builds the
    // catalogue from all of these.
    void SetUp() override {
        test::InventoryTest::SetUp();
        engine::Files::setDataPath(folder.path());
        // The lambda reads the utc member at each call, so a test moves the server time simply by
        // assigning utc.
        engine::Time::setUtcSource([this] { return utc.toTimePoint(); });
        engine::GameObject& managers = scene().createObject("ShopManagers");
        managers.addComponent<GameResourcesManager>();
        managers.addComponent<GameManager>();
        shop = &scene().createObject("Shop").addComponent<UIWindowShop>();
        // Store and advert answers are handed out at the end of a frame, so nothing arrives until
        // a test runs frames.
        platform::pumpStoreAtEndOfFrame(runtime());
        platform::pumpAdvertsAtEndOfFrame(runtime());
        setUpStore();
    }
    // The base goes down while the clock and folder still work. The clock source must then be
    // cleared, because its lambda holds this fixture's pointer and would outlive it.
    void TearDown() override {
        test::InventoryTest::TearDown();
        engine::Time::setUtcSource(nullptr);
        engine::Files::setDataPath("");
    }
    // The cast is to a reference, so another kind of current store throws std::bad_cast here
    // instead of yielding a null pointer.
    platform::LocalStore& store() { return dynamic_cast<platform::LocalStore&>(platform::Store::current()); }
    platform::LocalAdProvider& adverts() { return dynamic_cast<platform::LocalAdProvider&>(platform::AdProvider::current()); }
    // The catalogue is built when the store answers, not inside the call, hence the frames. Tests
    // call this again to imitate a later start.
    void setUpStore() {
        ShopManager::setUpStore();
        frames(2);
    }
    // Turns seconds into frames at 60 per second; the added 0.5 rounds to the nearest frame, so
    // 1.01 s gives 61.1 and runs 61 frames.
    void seconds(double s) { frames(static_cast<std::uint64_t>(s * 60.0 + 0.5)); }
    DataManager::GameData& game() { return *DataManager::currentGameData; }
    // Needs a product that has a save record, as the pointer is used unchecked. Unlimited products
    // read -1.
    int remain(P type) { return ShopManager::getProductInventoryData(type)->remainBuyCount; }
    // A list that does not exist yet counts as empty, so tests can ask before the first delivery.
    std::size_t posts() { return game().totalPostBoxDataList == nullptr ? 0 : game().totalPostBoxDataList->size(); }
    std::size_t purchases() { return game().totalPurchasedDataList == nullptr ? 0 : game().totalPurchasedDataList->size(); }
    // Buys and gives every answer heard, as "true"/"false" in order.
    std::shared_ptr<std::vector<bool>> buy(P type) {
        // Shared ownership lets the callback write after buy() has returned. An empty vector means
        // no answer so far, and two entries would reveal a callback run twice.
        auto heard = std::make_shared<std::vector<bool>>();
        ShopManager::buyProduct(type, [heard](bool ok) { heard->push_back(ok); });
        return heard;
    }
    double gold() { return GameResourcesManager::getGameResource(*me, Resource::Gold); }
    double diamonds() { return GameResourcesManager::getGameResource(*me, Resource::Diamond); }

    test::TempFolder folder;
    engine::DateTime utc{2026, 3, 10, 1, 0, 0, 0, engine::DateTimeKind::Utc};
    UIWindowShop* shop = nullptr;
};

// Compares the built catalogue with a tab-separated fixture in both directions: each fixture row
// is looked up in the catalogue, and equal sizes of 70 rule out extra products.
TEST_F(ShopTest, TheCatalogueMatchesTheProductTable) {
    std::istringstream in(test::readFixture(std::string(VELOR_SOURCE_DIR) + "/tests/fixtures/shop_products.tsv"));
    std::map<P, std::vector<std::string>> expected;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        // The nine cells are number, name, payment type, price, contents, direct-give flag, limit,
        // badge and tabs. std::getline yields no cell after a final tab, so a row with an empty
        // last column has eight and stops the test.
        ASSERT_EQ(cells.size(), 9u) << line;
        // Number and name are both in the row, so renumbering an enum value is caught even when
        // its name stays the same.
        const auto type = record::enumFromName<P>(cells[1]);
        ASSERT_TRUE(type.has_value()) << cells[1];
        EXPECT_EQ(static_cast<int>(*type), std::stoi(cells[0])) << cells[1];
        expected[*type] = cells;
    }
    // The map is keyed by product, so a repeated row overwrites the earlier one and shrinks the
    // count instead of hiding a missing product.
    ASSERT_EQ(expected.size(), 70u);
    ASSERT_EQ(ShopManager::m_totalProductData.size(), 70u);

    // Turns the tab lists around, from products per tab to tabs per product, which is how the
    // fixture states them.
    std::map<P, std::vector<std::string>> tabsOf;
    for (int t = 0; t < static_cast<int>(Tab::Length); ++t) {
        // Nothing used up yet, so every tab lists its whole fixed list.
        for (P type : ShopManager::getProductList(static_cast<Tab>(t))) tabsOf[type].push_back(std::string(record::enumName(static_cast<Tab>(t))));
    }
    for (const auto& [type, cells] : expected) {
        SCOPED_TRACE(cells[1]);
        const ShopManager::ShopData* row = ShopManager::getBaseProductData(type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->productType, type);
        EXPECT_EQ(record::enumName(row->paymentData.paymentType), cells[2]);
        EXPECT_EQ(row->paymentData.price, std::stod(cells[3]));
        EXPECT_EQ(row->paymentData.realPrice, row->paymentData.price);
        std::string contents;
        for (const auto& item : row->totalItemDataList) contents += (contents.empty() ? "" : " ") + contentText(item);
        EXPECT_EQ(contents, cells[4]);
        EXPECT_EQ(row->isDirectGiveProduct, cells[5] == "1");
        // Gold30000 reads "daily:5", StarterPackage "total:1" and an unlimited product "-". The
        // daily flag is looked at first and would hide a total flag, so the check that both are
        // not set together is needed as well.
        const std::string limit = row->isDailyLimitedProduct ? "daily:" + std::to_string(row->totalBuyCount)
                                  : row->isLimitedProduct    ? "total:" + std::to_string(row->totalBuyCount)
                                                             : "-";
        EXPECT_EQ(limit, cells[6]);
        EXPECT_FALSE(row->isDailyLimitedProduct && row->isLimitedProduct);
        if (!row->hasLimit()) {
            // -1 is the mark for "no limit"; 0 would mean used up.
            EXPECT_EQ(row->totalBuyCount, -1);
        }
        EXPECT_EQ(row->eventType == Badge::None ? std::string("-") : std::string(record::enumName(row->eventType)), cells[7]);
        EXPECT_FALSE(row->expirationDate.has_value());
        std::vector<std::string> tabs = tabsOf[type];
        std::vector<std::string> want;
        std::istringstream tabList(cells[8]);
        for (std::string tab; std::getline(tabList, tab, ',');) want.push_back(tab);
        // Only membership is compared. The fixture may name tabs in another order than the enum
        // walks them.
        std::sort(tabs.begin(), tabs.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(tabs, want);
        // A fresh save record starts at the full count, which for unlimited products is the same
        // -1.
        EXPECT_EQ(remain(type), row->totalBuyCount);
    }
}

// Checks the order of the table itself, then which products appear under two tabs.
TEST_F(ShopTest, RowsAreBuiltInTheirOrderAndTwoTabProductsShareOneCounter) {
    std::vector<int> order;
    for (const auto& row : ShopManager::productTable()) order.push_back(static_cast<int>(row.productType));
    // Table order differs from enum order: 0 to 22, then 67 to 69, then 23 to 66, which makes 23 +
    // 3 + 44 = 70 rows. Sorting the table by enum value would break this.
    std::vector<int> want;
    for (int v = 0; v <= 22; ++v) want.push_back(v);
    for (int v : {67, 68, 69}) want.push_back(v);
    for (int v = 23; v <= 66; ++v) want.push_back(v);
    EXPECT_EQ(order, want);

    std::map<P, int> listed;
    for (int t = 0; t < static_cast<int>(Tab::Length); ++t)
        for (P type : ShopManager::getProductList(static_cast<Tab>(t))) ++listed[type];
    std::set<P> twice;
    for (const auto& [type, n] : listed)
        if (n == 2) twice.insert(type);
    EXPECT_EQ(twice, (std::set<P>{P::DoubleDiamond5000, P::StarterPackage, P::FirstClassPackage, P::HeroWeaponPackage,
                                  P::WeaponReinforcementPackage, P::SpecialSkinCard10, P::SGradeWeaponChest10,
                                  P::BossRaidDifficultyPackage, P::AwakenScrollPackage, P::LunarPackage}));
    // Buying through one tab uses the counter the other reads: StarterPackage leaves both.
    ShopManager::purchseSuccessEvent(P::StarterPackage);
    // Its total limit is 1, so one delivery brings the counter to 0 and both lists must drop it.
    for (Tab tab : {Tab::HotNew, Tab::Package}) {
        const auto list = ShopManager::getProductList(tab);
        EXPECT_EQ(std::count(list.begin(), list.end(), P::StarterPackage), 0) << record::enumName(tab);
    }
    // The two enum values that are not tabs give an empty list and no out-of-range access.
    EXPECT_TRUE(ShopManager::getProductList(Tab::None).empty());
    EXPECT_TRUE(ShopManager::getProductList(Tab::Length).empty());
}

TEST_F(ShopTest, TheBuildAddsMissingRecordsAndLightsTheMarkOnlyThen) {
    EXPECT_EQ(game().shopProductData->size(), 70u);
    EXPECT_TRUE(ShopManager::isExistNewProduct);
    // Opening the window is what puts the mark out; it also selects the requested tab.
    shop->openUI(Tab::Gold);
    EXPECT_FALSE(ShopManager::isExistNewProduct);
    EXPECT_EQ(shop->currentCategoryType, Tab::Gold);

    // A second build keeps counts and the mark; only the daily reset runs.
    game().shopProductData->find(P::StarterPackage)->second->remainBuyCount = 0;
    // 2 lies between empty and the full 5, so both a refill and a wipe would show. The clock has
    // not moved, so the daily reset has nothing to do.
    game().shopProductData->find(P::Gold30000)->second->remainBuyCount = 2;
    ShopManager::setShopProducts();
    EXPECT_FALSE(ShopManager::isExistNewProduct);
    EXPECT_EQ(remain(P::StarterPackage), 0);
    EXPECT_EQ(remain(P::Gold30000), 2);
    EXPECT_EQ(ShopManager::m_totalProductData.size(), 70u);

    // An old save missing three records gets them at full count and lights the mark.
    for (P type : {P::BossRaidDifficultyPackage, P::AwakenScrollPackage, P::LunarPackage}) game().shopProductData->erase(type);
    ShopManager::setShopProducts();
    EXPECT_EQ(game().shopProductData->size(), 70u);
    EXPECT_TRUE(ShopManager::isExistNewProduct);
    EXPECT_EQ(remain(P::AwakenScrollPackage), 2);
    // Restoring the missing records must not touch existing ones: the used-up package stays at 0
    // while the erased scroll package returns at its full 2.
    EXPECT_EQ(remain(P::StarterPackage), 0);
}

// A build refills daily products when the day of the year differs from the one stored in the save.
// From 10 March 2026, 365 days lead to 10 March 2027, day 69 in both years, so that row sees no
// new day.
TEST_F(ShopTest, TheDailyResetComparesTheDayOfTheYear) {
    struct Case {
        const char* what;
        engine::DateTime later;
        // Sets the pending reset flag, which refills total limits too, even on the same day.
        bool reserved;
        int gold30000;       // daily 5, 1 left before
        int starterPackage;  // total 1, 0 left before
        // Any build brings a stray negative count back to the -1 that stands for unlimited.
        int negative;        // Diamond100 (unlimited) at -7 before
    };
    const Case cases[] = {
        {"the same day", utc.addHours(5), false, 1, 0, -1},
        {"a new day", utc.addDays(1), false, 5, 0, -1},
        {"the same day a year later", utc.addDays(365), false, 1, 0, -1},
        {"reserved", utc.addHours(1), true, 5, 1, -1},
    };
    const engine::DateTime start = utc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        utc = start;
        // Building at the start time first stores the start day again, since the previous row may
        // have left another. The counters are set after it, because this build could refill them.
        ShopManager::setShopProducts();
        game().shopProductData->find(P::Gold30000)->second->remainBuyCount = 1;
        game().shopProductData->find(P::StarterPackage)->second->remainBuyCount = 0;
        game().shopProductData->find(P::Diamond100)->second->remainBuyCount = -7;
        utc = c.later;
        ShopManager::isReservedResetLimitedBuyCount = c.reserved;
        ShopManager::setShopProducts();
        EXPECT_EQ(remain(P::Gold30000), c.gold30000);
        EXPECT_EQ(remain(P::StarterPackage), c.starterPackage);
        EXPECT_EQ(remain(P::Diamond100), c.negative);
        // The build uses the request up; if it stayed set, the next build would refill the total
        // limits again.
        EXPECT_FALSE(ShopManager::isReservedResetLimitedBuyCount);
        EXPECT_EQ(game().dayOfYearForRefreshDailyLimitedProduct, ServerManager::now().dayOfYear());
    }
}

// Five purchases at 50 diamonds cost 250 of the 300 and bring 5 x 30000 = 150000 gold. The 50 left
// would pay for a sixth, so its refusal can come only from the limit.
TEST_F(ShopTest, GoldForDiamondsStopsAtTheDailyLimitChargingNothing) {
    game().diamond = 300;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*buy(P::Gold30000), std::vector<bool>{true}) << i;
    EXPECT_EQ(gold(), 150000.0);
    EXPECT_EQ(diamonds(), 50.0);
    dialog->keys.clear();
    EXPECT_EQ(*buy(P::Gold30000), std::vector<bool>{false});
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CANNOT_PURCHASE_DAILY_LIMITED"});
    EXPECT_EQ(diamonds(), 50.0);
    EXPECT_EQ(gold(), 150000.0);
    EXPECT_EQ(remain(P::Gold30000), 0);
    // A daily product stays listed at 0, since it comes back the next day; a used-up total limit
    // removes the product from its tab.
    const auto tab = ShopManager::getProductList(Tab::Gold);
    EXPECT_EQ(tab, (std::vector<P>{P::FreeGold, P::Gold30000, P::Gold63000, P::Gold100000, P::Gold145000, P::Gold198000}));
    EXPECT_EQ(purchases(), 5u);
    // The price total counts real money, so diamond purchases are booked in the list without
    // raising it.
    EXPECT_EQ(game().totalPurchasedPrice, 0.0);
}

TEST_F(ShopTest, AUsedUpLimitedProductIsRefusedAndLeavesItsTabs) {
    game().shopProductData->find(P::DoubleDiamond100)->second->remainBuyCount = 0;
    dialog->keys.clear();
    EXPECT_EQ(*buy(P::DoubleDiamond100), std::vector<bool>{false});
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CANNOT_PURCHASE_LIMITED"});
    // Refused before the store is involved, so no money request is left waiting.
    EXPECT_EQ(store().waitingCount(), 0u);
    EXPECT_FALSE(ShopManager::isAvailableProduct(P::DoubleDiamond100));
    EXPECT_TRUE(ShopManager::isAvailableProduct(P::Diamond100));
    EXPECT_FALSE(ShopManager::isAvailableProduct(P::None));
    const auto tab = ShopManager::getProductList(Tab::Diamond);
    EXPECT_EQ(std::count(tab.begin(), tab.end(), P::DoubleDiamond100), 0);
    // Values that name no product still get an answer, so a caller waiting for its callback is
    // released.
    EXPECT_EQ(*buy(P::None), std::vector<bool>{false});
    EXPECT_EQ(*buy(P::Length), std::vector<bool>{false});
}

// Price decides first, and ties keep the order of the tab's own list. The full sequence is
// compared, so a sort that is not stable could fail here.
TEST_F(ShopTest, ThePackageTabIsByPriceWithEqualPricesInListOrder) {
    EXPECT_EQ(ShopManager::getProductList(Tab::Package),
              (std::vector<P>{P::StarterPackage, P::InventoryPackage, P::WeaponReinforcementPackage, P::FastFoodPackage, P::FriendPackage,
                              P::MaterialChestPackage, P::FirstClassPackage, P::SkillMasterPackage, P::PetPackage,
                              P::BossRaidDifficultyPackage, P::AmplificationPackage, P::LunarPackage, P::HeroWeaponPackage,
                              P::AwakenScrollPackage}));
}

TEST_F(ShopTest, AMoneyPackageGoesToTheMailboxWithItsMileage) {
    PluginManager::startEventLog();
    const auto heard = buy(P::StarterPackage);
    // The request is only with the store at this point: no answer yet, and the purchase flag is up
    // until the frames deliver one.
    EXPECT_TRUE(heard->empty());
    EXPECT_TRUE(ShopManager::isPurchasing());
    frames(2);
    EXPECT_EQ(*heard, std::vector<bool>{true});
    EXPECT_FALSE(ShopManager::isPurchasing());
    // One post for the mileage plus one for each of the three contents.
    ASSERT_EQ(posts(), 4u);
    std::vector<std::string> rewards;
    for (const auto& post : *game().totalPostBoxDataList) rewards.push_back(contentText(*post->rewardData));
    EXPECT_EQ(rewards, (std::vector<std::string>{"resource:Mileage:30", "resource:Diamond:150", "resource:Gold:50000",
                                                 "item:MyJobCGradeSkinCard:1"}));
    EXPECT_EQ(purchases(), 1u);
    EXPECT_EQ(game().totalPurchasedPrice, 3000.0);
    EXPECT_EQ(remain(P::StarterPackage), 0);
    // Delivery must also be confirmed to the store; an unfinished purchase would be handed out
    // again at the next set-up.
    EXPECT_EQ(store().unfinishedCount(), 0u);
    // The gold waits in its post, so the balance has not moved.
    EXPECT_EQ(gold(), 0.0);
    EXPECT_NE(std::find(dialog->keys.begin(), dialog->keys.end(), "PRODUCT_PURCHASED_SUCCESSFULLY_TO_POST_BOX"), dialog->keys.end());
    bool logged = false;
    for (const auto& e : PluginManager::loggedEvents) logged |= e.label == "StarterPackage : 3000";
    EXPECT_TRUE(logged);
    PluginManager::stopEventLog();
}

// Level 150 is the first that may buy. Below it the answer is an immediate false; from it on a
// question comes first, and the store is asked only after a yes.
TEST_F(ShopTest, TheAwakenScrollPackageAsksAtLevel150AndRefusesBelow) {
    me->characterLevel = 149;
    dialog->keys.clear();
    EXPECT_EQ(*buy(P::AwakenScrollPackage), std::vector<bool>{false});
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CANNOT_PURCHASE_AWAKEN_SCROLL_FOR_LOW_LEVEL"});
    EXPECT_EQ(store().waitingCount(), 0u);
    dialog->close(true);

    me->characterLevel = 150;
    dialog->keys.clear();
    auto heard = buy(P::AwakenScrollPackage);
    ASSERT_EQ(dialog->keys.size(), 1u);
    EXPECT_NE(dialog->keys[0].find("5,000,000"), std::string::npos) << dialog->keys[0];
    EXPECT_EQ(store().waitingCount(), 0u);
    // Declining ends the attempt without calling back at all: heard stays empty, and the purchase
    // flag must be down so that the next try can start.
    dialog->OnClickNo();
    frames(2);
    EXPECT_TRUE(heard->empty());
    EXPECT_FALSE(ShopManager::isPurchasing());
    EXPECT_EQ(posts(), 0u);

    heard = buy(P::AwakenScrollPackage);
    dialog->OnClickYes();
    frames(2);
    EXPECT_EQ(*heard, std::vector<bool>{true});
    EXPECT_EQ(remain(P::AwakenScrollPackage), 1);
    EXPECT_EQ(posts(), 2u);  // the mileage and the scroll
}

// Every balance starts at 0. For the mileage row the ledger 0 + 0 = 0 is sound, so the shortage
// refuses it and not the ledger check.
TEST_F(ShopTest, ShortCurrencyShowsItsDialogAndDeliversNothing) {
    struct Case {
        P product;
        const char* dialogKey;
    };
    for (const Case& c : {Case{P::TownScroll5, "NOT_ENOUGH_GOLD"}, Case{P::WarpScroll10, "NOT_ENOUGH_DIAMOND"},
                          Case{P::SeniorHPPotion300, "NOT_ENOUGH_MILEAGE"}}) {
        SCOPED_TRACE(c.dialogKey);
        dialog->keys.clear();
        EXPECT_EQ(*buy(c.product), std::vector<bool>{false});
        ASSERT_FALSE(dialog->keys.empty());
        // The reason must be the first text shown; later ones are left open.
        EXPECT_EQ(dialog->keys[0], c.dialogKey);
        EXPECT_EQ(purchases(), 0u);
        EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 0);
        EXPECT_FALSE(ShopManager::isPurchasing());
        dialog->close(true);
    }
}

TEST_F(ShopTest, AMileagePaymentOnABrokenLedgerAnswersFalse) {
    // usedMileage is still 0, so 0 + 100 does not match the total of 50.
    game().mileage = 100;
    game().totalMileage = 50;  // used + left differ from the total
    EXPECT_EQ(*buy(P::SeniorHPPotion300), std::vector<bool>{false});
    EXPECT_FALSE(ShopManager::isPurchasing());
    EXPECT_EQ(purchases(), 0u);
    // The counter is reduced on delivery, so a refused payment leaves it whole.
    EXPECT_EQ(remain(P::SeniorHPPotion300), 1);
}

// Walks the clock through one cool-down: a watched advert at 10:00 blocks until 11:30, 11:00 is
// refused with 30 minutes left, and 11:30 exactly is allowed again.
TEST_F(ShopTest, OnlyAWatchedAdvertDeliversAndStartsTheCoolDown) {
    utc = engine::DateTime(2026, 3, 10, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    adverts().setOutcome("adsdiamond", platform::LocalAdProvider::Outcome::Failed);
    auto heard = buy(P::FreeDiamond);
    frames(2);
    EXPECT_EQ(*heard, std::vector<bool>{false});
    // A failed advert leaves the target at 0, so the player may try again right away.
    EXPECT_EQ(game().freeDiamondTargetTimeTicks, 0);
    EXPECT_EQ(diamonds(), 0.0);
    dialog->close(true);

    adverts().setOutcome("adsdiamond", platform::LocalAdProvider::Outcome::Finished);
    heard = buy(P::FreeDiamond);
    frames(2);
    EXPECT_EQ(*heard, std::vector<bool>{true});
    EXPECT_EQ(diamonds(), 20.0);
    EXPECT_EQ(game().freeDiamondTargetTimeTicks, utc.addHours(1.5).ticks());
    EXPECT_EQ(remain(P::FreeDiamond), 9);

    utc = engine::DateTime(2026, 3, 10, 11, 0, 0, 0, engine::DateTimeKind::Utc);
    dialog->keys.clear();
    heard = buy(P::FreeDiamond);
    // No frames are run here: the cool-down refuses before an advert is requested.
    EXPECT_EQ(*heard, std::vector<bool>{false});
    ASSERT_EQ(dialog->keys.size(), 1u);
    // The text names both the whole wait in hours and the time still to go.
    EXPECT_NE(dialog->keys[0].find("1.5"), std::string::npos) << dialog->keys[0];
    EXPECT_NE(dialog->keys[0].find(Util::convertTimeSpanToString(engine::TimeSpan::fromMinutes(30))), std::string::npos) << dialog->keys[0];
    dialog->close(true);

    utc = engine::DateTime(2026, 3, 10, 11, 30, 0, 0, engine::DateTimeKind::Utc);
    heard = buy(P::FreeDiamond);
    frames(2);
    EXPECT_EQ(*heard, std::vector<bool>{true});
    EXPECT_EQ(diamonds(), 40.0);
}

// Whatever the store does, the caller hears one answer and the goods come at most once; the
// duplicate row proves this with a single true and a single post.
TEST_F(ShopTest, StoreFaultsDeliverOnceOrNothing) {
    struct Case {
        const char* what;
        Fault fault;
        std::vector<bool> heard;
        std::size_t posts;
    };
    for (const Case& c : {Case{"cancelled", Fault::Cancelled, {false}, 0}, Case{"failed", Fault::Failed, {false}, 0},
                          Case{"duplicate", Fault::Duplicate, {true}, 1}, Case{"delayed", Fault::Delay, {true}, 1}}) {
        SCOPED_TRACE(c.what);
        game().totalPostBoxDataList->clear();
        // Diamonds add up across the rows, so each one measures its own difference.
        const double before = diamonds();
        store().queueFault(c.fault);
        const auto heard = buy(P::Diamond100);
        // One second past the store's delay, long enough for the slowest row; the others are
        // finished well before.
        seconds(platform::LocalStore::kDelaySeconds + 1.0);
        EXPECT_EQ(*heard, c.heard);
        EXPECT_FALSE(ShopManager::isPurchasing());
        EXPECT_EQ(posts(), c.posts);  // the mileage post of a delivery
        // The diamonds go straight to the balance, and only the mileage uses the mailbox.
        EXPECT_EQ(diamonds() - before, c.posts == 0 ? 0.0 : 100.0);
        EXPECT_EQ(store().unfinishedCount(), 0u);
    }
}

// 100 diamonds would cover the 50 for the gold, so the waiting purchase is the sole reason for
// refusal. It blocks currency and store payments alike.
TEST_F(ShopTest, ASecondPurchaseWhileOneWaitsIsRefusedChargingNothing) {
    game().diamond = 100;
    const auto first = buy(P::Diamond100);
    EXPECT_EQ(*buy(P::Gold30000), std::vector<bool>{false});
    EXPECT_EQ(*buy(P::Diamond170), std::vector<bool>{false});
    EXPECT_EQ(diamonds(), 100.0);
    // Still one: the second money purchase never reached the store.
    EXPECT_EQ(store().waitingCount(), 1u);
    frames(2);
    EXPECT_EQ(*first, std::vector<bool>{true});
    EXPECT_EQ(diamonds(), 200.0);
}

TEST_F(ShopTest, ADroppedAnswerTimesOutAndIsDeliveredAtTheNextSetUp) {
    store().queueFault(Fault::Drop);
    const auto heard = buy(P::Diamond360);
    // Past the shop's own waiting limit, the caller is told false and the shop is freed, though
    // the store still holds the paid purchase as unfinished.
    seconds(ShopManager::storeAnswerLimit + 1.0);
    EXPECT_EQ(*heard, std::vector<bool>{false});
    EXPECT_FALSE(ShopManager::isPurchasing());
    EXPECT_EQ(diamonds(), 0.0);
    EXPECT_EQ(store().unfinishedCount(), 1u);

    // Set-up after a restart hands out unfinished purchases, and this is how the paid diamonds
    // finally arrive.
    store().restart();
    setUpStore();
    EXPECT_EQ(diamonds(), 360.0);
    EXPECT_EQ(store().unfinishedCount(), 0u);
    // A second round must change nothing, which shows that the first delivery was confirmed to the
    // store.
    store().restart();
    setUpStore();
    EXPECT_EQ(diamonds(), 360.0);
    EXPECT_EQ(purchases(), 1u);
}

// The answer held back for the first purchase arrives with the second one's. Both are delivered,
// 100 + 170 = 270, although the first caller had already been told false.
TEST_F(ShopTest, ALateBoughtAfterTheTimeOutIsDeliveredOnce) {
    store().queueFault(Fault::Reorder);  // held until the next purchase's answer
    const auto heard = buy(P::Diamond100);
    seconds(ShopManager::storeAnswerLimit + 1.0);
    EXPECT_EQ(*heard, std::vector<bool>{false});
    EXPECT_EQ(diamonds(), 0.0);
    const auto next = buy(P::Diamond170);
    frames(4);
    EXPECT_EQ(*next, std::vector<bool>{true});
    EXPECT_EQ(diamonds(), 270.0);
    EXPECT_EQ(purchases(), 2u);
    EXPECT_EQ(store().unfinishedCount(), 0u);
}

// The goods belong to the character that began the purchase, so delivery must not look up the
// current character when the answer comes.
TEST_F(ShopTest, WithoutACurrentCharacterTheStarterReceivesTheAnswer) {
    const int slots = me->inventorySlotCount;
    const auto heard = buy(P::InventoryPackage);
    game().currentPlayingCharacterIndex = 7;  // no character plays when the answer comes
    frames(2);
    EXPECT_EQ(*heard, std::vector<bool>{true});
    EXPECT_EQ(me->inventorySlotCount, slots + 25);
    EXPECT_EQ(remain(P::InventoryPackage), 2);
}

// purchseSuccessEvent does the full bookkeeping without the store: contents, counter, purchase
// list and mileage post.
TEST_F(ShopTest, ARewardNamingAProductCountsBooksAndPostsMileage) {
    ShopManager::purchseSuccessEvent(P::DoubleDiamond100);
    EXPECT_EQ(diamonds(), 200.0);
    EXPECT_EQ(remain(P::DoubleDiamond100), 0);
    EXPECT_EQ(purchases(), 1u);
    EXPECT_EQ(posts(), 1u);
    // Money taken is never lost: a Bought for a product whose limit a reward used meanwhile is delivered.
    game().shopProductData->find(P::DoubleDiamond170)->second->remainBuyCount = 1;
    const auto heard = buy(P::DoubleDiamond170);
    ShopManager::purchseSuccessEvent(P::DoubleDiamond170);
    frames(2);
    EXPECT_EQ(*heard, std::vector<bool>{true});
    // Delivered twice, once by the reward and once by the store, at 360 each.
    EXPECT_EQ(diamonds(), 200.0 + 720.0);
    // The counter stops at 0. One step further would be -1, which reads as unlimited.
    EXPECT_EQ(remain(P::DoubleDiamond170), 0);
    ShopManager::purchseSuccessEvent(P::None);
    // One from the first reward and two from the second product; None adds nothing.
    EXPECT_EQ(purchases(), 3u);
}

TEST_F(ShopTest, MileageNamesLabelsAndTheResourceButtons) {
    EXPECT_EQ(ShopManager::getMileage(P::StarterPackage), 30);
    EXPECT_EQ(ShopManager::getMileage(P::Diamond5000), 1000);
    // Mileage is earned with real money, so a diamond-priced product gives 0, as does None.
    EXPECT_EQ(ShopManager::getMileage(P::Gold30000), 0);
    EXPECT_EQ(ShopManager::getMileage(P::None), 0);
    EXPECT_EQ(ShopManager::getProductName(P::Diamond100), I18NManager::Get("SHOP_PRODUCT_NAME_1"));
    EXPECT_FALSE(ShopManager::getProductName(P::LunarPackage).empty());
    EXPECT_EQ(ShopManager::getProductDescription(P::LunarPackage), I18NManager::Get("SHOP_PRODUCT_DESCRIPTION_70"));
    EXPECT_EQ(ShopManager::getPurchaseLabel(P::Gold30000), "Gold30000 : 50");
    // For an advert product the price slot shows 1.5, the same figure as its cool-down in hours.
    EXPECT_EQ(ShopManager::getPurchaseLabel(P::FreeDiamond), "FreeDiamond : 1.5");
    // The literal is split because a hex escape takes in every hex digit that follows; joined, the
    // 3 would become part of the last escape.
    EXPECT_EQ(ShopManager::getStorePriceText(P::Diamond100), "\xE2\x82\xA9" "3,000");
    // Products not sold for money have no store price, which is an empty text and not a zero.
    EXPECT_EQ(ShopManager::getStorePriceText(P::Gold30000), "");
    struct Case {
        int index;
        Tab tab;
    };
    for (const Case& c : {Case{0, Tab::Gold}, Case{1, Tab::Diamond}, Case{2, Tab::Package}, Case{3, Tab::None}, Case{-1, Tab::None}}) {
        SCOPED_TRACE(c.index);
        // Reset for each row, so an index that opens nothing is told apart from a tab left over by
        // the row before.
        shop->currentCategoryType = Tab::None;
        ShopManager::OnClickOpenAddResource(c.index);
        EXPECT_EQ(shop->currentCategoryType, c.tab);
    }
}

// The catalogue depends on a successful set-up. SetUp has already built one, so the store is
// restarted and the table cleared to return to the state before it.
TEST_F(ShopTest, AFailedStoreSetUpBuildsNothingAndTheNextTriesAgain) {
    store().restart();
    ShopManager::m_totalProductData.clear();
    // Only the next attempt fails, which leaves the retry free to succeed.
    store().failSetUps(1);
    setUpStore();
    EXPECT_TRUE(ShopManager::m_totalProductData.empty());
    EXPECT_FALSE(store().isSetUp());
    (void)ShopManager::getStorePriceText(P::Diamond100);  // a price request tries again
    // The price call merely starts the new set-up; the table fills when the store's answer is
    // pumped.
    frames(2);
    EXPECT_EQ(ShopManager::m_totalProductData.size(), 70u);
    EXPECT_TRUE(store().isSetUp());
}

}  // namespace
