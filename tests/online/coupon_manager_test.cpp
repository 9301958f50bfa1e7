/*
 * Checks coupons in two stages. The first fixture gives hand-written JSON answers to
 * ServerManager::readCouponAnswer and looks at what was read, without a backend. The second
 * registers coupons with the local backend service, redeems them through CouponManager and follows
 * the result into the post box, the medals, the dialogs and the save file. Its last test takes the
 * same path from the settings window. Much of the state is static, so the fixtures set it up and
 * clear it around each test, and tests with tables reset it between rows.
 */
#include "online/coupon_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "items/item_manager.h"
#include "items/shop_manager.h"
#include "modes/medal_manager.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "support/server_online_fixture.h"
#include "engine/scene/templates.h"
#include "engine/ui/input_field.h"
#include "ui/framework/ui_window_edit_text.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/windows/ui_window_setting.h"

namespace {

using json = nlohmann::json;
using Resource = GameResourcesManagerTypes::GameResourceType;
using CouponAnswer = ServerManager::CouponAnswer;

// A product of the catalogue with at least two items, for the product form.
ShopManager::ShopProductType productOfSeveralItems() {
    for (const auto& row : ShopManager::productTable())
        if (row.totalItemDataList.size() >= 2) return row.productType;
    return ShopManager::ShopProductType::None;
}

class CouponAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fresh game data for each test, followed by the product and package tables from which the
        // expected item counts below are taken.
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        ShopManager::setShopProducts();
        ItemManager::setWadizProduct();
    }
    void TearDown() override { DataManager::currentGameData = nullptr; }
    // Gives no value when the answer cannot be read. The reason is copied out in either case, if
    // the caller passes a place for it.
    static std::optional<CouponAnswer> read(const json& answer, std::string* said = nullptr) {
        std::string reason;
        auto result = ServerManager::readCouponAnswer(answer, reason);
        if (said != nullptr) *said = reason;
        return result;
    }
};

// The forms of "item_code": owner list, product, package and single item, and what does not read.
TEST_F(CouponAnswerTest, TheFormTable) {
    const ShopManager::ShopProductType product = productOfSeveralItems();
    ASSERT_NE(product, ShopManager::ShopProductType::None);
    const std::string productName(record::enumName(product));
    const std::size_t productItems = ShopManager::getBaseProductData(product)->totalItemDataList.size();
    const std::size_t packageItems = ItemManager::wadizItemData[ItemManager::WadizProductType::Wadiz_StarterPackage].size();
    // A package without items would make its row meaningless, since 0 is also the count of a code
    // nobody knows.
    ASSERT_GE(packageItems, 1u);
    const struct {
        const char* name;
        json answer;
        // Reading and recognising are separate: "Golden" with a count is well formed and reads,
        // but it names nothing known, so it is not recognised and brings no items.
        bool reads;
        bool recognised;
        std::size_t items;
        // The text before '#' just as written, so "d" stays "d". Forms without '#' have no owner.
        std::optional<std::string> owner;
    } rows[] = {
        {"owner D", {{"item_code", "D#Gold,100#Diamond,5"}}, true, true, 2, "D"},
        {"owner X", {{"item_code", "X#Gold,1"}}, true, true, 1, "X"},
        {"owner in lower case", {{"item_code", "d#Gold,1"}}, true, true, 1, "d"},
        {"owner of an unknown code only", {{"item_code", "D#Golden,1"}}, true, false, 0, "D"},
        {"owner with a count as a decimal text", {{"item_code", "I#Gold,2147483647"}}, true, true, 1, "I"},
        {"product", {{"item_code", productName}, {"item_count", 1}}, true, true, productItems, std::nullopt},
        {"package", {{"item_code", "Wadiz_StarterPackage"}, {"item_count", "1"}}, true, true, packageItems, std::nullopt},
        {"single", {{"item_code", "Gold"}, {"item_count", 3}}, true, true, 1, std::nullopt},
        {"single unknown", {{"item_code", "Golden"}, {"item_count", 3}}, true, false, 0, std::nullopt},
        {"product in lower case is no product", {{"item_code", "wadiz_StarterPackage"}, {"item_count", 1}}, true, false, 0, std::nullopt},
        {"status not read", {{"status", "ERROR"}, {"item_code", "Gold"}, {"item_count", 3}}, true, true, 1, std::nullopt},
        {"no item_code", {{"status", "SUCCESS"}, {"item_count", 3}}, false, false, 0, std::nullopt},
        {"product without item_count", {{"item_code", productName}}, false, false, 0, std::nullopt},
        {"package without item_count", {{"item_code", "Wadiz_StarterPackage"}}, false, false, 0, std::nullopt},
        {"single without item_count", {{"item_code", "Gold"}}, false, false, 0, std::nullopt},
        {"single count 0", {{"item_code", "Gold"}, {"item_count", 0}}, false, false, 0, std::nullopt},
        {"single count 2^31", {{"item_code", "Gold"}, {"item_count", 2147483648LL}}, false, false, 0, std::nullopt},
        {"single count 1.5", {{"item_code", "Gold"}, {"item_count", 1.5}}, false, false, 0, std::nullopt},
        {"D#", {{"item_code", "D#"}}, false, false, 0, std::nullopt},
        {"D#Gold", {{"item_code", "D#Gold"}}, false, false, 0, std::nullopt},
        {"D#Gold,abc", {{"item_code", "D#Gold,abc"}}, false, false, 0, std::nullopt},
        {"D#Gold,-1", {{"item_code", "D#Gold,-1"}}, false, false, 0, std::nullopt},
        {"D#Gold,1#", {{"item_code", "D#Gold,1#"}}, false, false, 0, std::nullopt},
        {"item_code no text", {{"item_code", 5}, {"item_count", 1}}, false, false, 0, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string reason;
        const auto result = read(row.answer, &reason);
        // Fatal, so the code below can rely on a result being there exactly when the row says it
        // reads.
        ASSERT_EQ(result.has_value(), row.reads) << reason;
        if (!result) {
            // Only a refused code is quiet; an unreadable answer says why.
            EXPECT_EQ(reason.empty(), !row.answer.contains("item_code"));
            continue;
        }
        EXPECT_EQ(result->recognised, row.recognised);
        EXPECT_EQ(result->items.size(), row.items);
        EXPECT_EQ(result->owner, row.owner);
    }
    // Items keep the order of the text: "D#Gold,100#Diamond,5" gives 100 Gold first and 5 Diamond
    // second.
    const auto owner = read({{"item_code", "D#Gold,100#Diamond,5"}});
    EXPECT_EQ(owner->items[0].gameResourceType, Resource::Gold);
    EXPECT_EQ(owner->items[0].realValue, 100.0);
    EXPECT_EQ(owner->items[1].gameResourceType, Resource::Diamond);
    EXPECT_EQ(owner->items[1].realValue, 5.0);
    // The count becomes the value of one item: 3 Gold is a single item worth 3, not three items.
    EXPECT_EQ(read({{"item_code", "Gold"}, {"item_count", 3}})->items[0].realValue, 3.0);
}

// Redeemed through the backend: the posts, the titles, the medal, the dialogs and the save file.
class CouponTest : public test::ServerOnlineTest {
protected:
    // Texts are loaded and set to English because the tests compare post titles with
    // I18NManager::Get. If the load fails, the assertion leaves SetUp and GoogleTest does not run
    // the test body.
    void SetUp() override {
        ServerOnlineTest::SetUp();
        auto& texts = scene().find("Managers")->addComponent<I18NManager>();
        ASSERT_TRUE(texts.startLoadI18NDataFromDocs({})) << I18NManager::loadError();
        I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
        ShopManager::setShopProducts();
        startSignedIn();
    }
    void TearDown() override {
        // These are static and would outlive the test, so posts, server data and the guest mark
        // are put back before the base class takes down the rest.
        PostBoxManager::totalPostBoxData.clear();
        ServerManager::currentServerData = {};
        ServerManager::isGuest = false;
        ServerOnlineTest::TearDown();
    }
    // Registers a coupon with the service. A failed assertion leaves only this helper, and the
    // calling test still runs on.
    void coupon(const std::string& code, const std::string& grant, std::int64_t count = 1, std::int64_t uses = -1) {
        std::string error;
        ASSERT_TRUE(service->addCoupon({code, grant, count, uses}, error)) << error;
    }
    // Redeems a code; what the callback heard, or nothing.
    std::optional<bool> redeem(const std::string& code) {
        std::optional<bool> heard;
        CouponManager::tryUseCoupon(code, [&heard](bool used) { heard = used; });
        frames(2);
        return heard;
    }
    // A list that is null counts as no posts, which lets a test clear the mail by setting it to
    // null.
    std::vector<std::shared_ptr<DataManager::PostData>> posts() const {
        const auto& list = DataManager::currentGameData->totalPostBoxDataList;
        return list == nullptr ? std::vector<std::shared_ptr<DataManager::PostData>>{}
                               : std::vector<std::shared_ptr<DataManager::PostData>>(list->begin(), list->end());
    }
    std::size_t savedPosts() {
        // Waits for pending saves first, so that the file read next is complete. A missing or
        // unreadable file gives 0, which cannot pass for the two posts expected by the caller.
        DataManager::waitForSaves();
        std::string error;
        const auto saved = decodeSave(engine::Files::readAll(DataManager::getGameDataPath()).value_or(""), error);
        return saved == nullptr || saved->totalPostBoxDataList == nullptr ? 0 : saved->totalPostBoxDataList->size();
    }
    // Gives -1 for a code the service does not list, which keeps it apart from a known coupon used
    // 0 times.
    std::int64_t uses(const std::string& code) {
        std::string error;
        for (const auto& c : service->coupons(error).value_or(std::vector<platform::LocalBackendService::CouponEntry>{}))
            if (c.code == code) return c.uses;
        return -1;
    }
};

TEST_F(CouponTest, AnOwnerCouponPostsWithItsTitlesGrantsTheMedalAndIsSavedAtOnce) {
    coupon("OWNER", "D#Gold,100#Diamond,5");
    // The blanks and the tab around the code are dropped before it is looked up, as only "OWNER"
    // is registered.
    EXPECT_EQ(redeem("  OWNER \t"), true);
    const auto mail = posts();
    ASSERT_EQ(mail.size(), 2u);
    for (const auto& post : mail) {
        // Owner D has texts of its own, with the owner at the end of the key; the next test covers
        // codes that get the general ones.
        EXPECT_EQ(post->title.value_or(""), I18NManager::Get("COUPON_ITEM_TITLE_D"));
        EXPECT_EQ(post->description.value_or(""), I18NManager::Get("COUPON_ITEM_MESSAGE_D"));
    }
    EXPECT_EQ(mail[0]->rewardData->gameResourceType, Resource::Gold);
    EXPECT_EQ(mail[1]->rewardData->realValue, 5.0);
    // The medal comes with the owner code, not with the items, which are plain Gold and Diamond.
    EXPECT_NE(MedalManager::getMedalData(MedalManager::MedalType::Brannoc), nullptr);
    ASSERT_FALSE(dialog->keys.empty());
    EXPECT_EQ(dialog->keys.back(), "COUPON_USED");
    // On disk before any automatic save.
    EXPECT_EQ(savedPosts(), 2u);
    // Read from the service, so the use was counted there as well as in the game.
    EXPECT_EQ(uses("OWNER"), 1);
}

TEST_F(CouponTest, GenericTitlesCountsAndWhatPostsNothing) {
    const struct {
        const char* name;
        const char* grant;
        std::int64_t count;
        // How many posts the code should bring. A single item with a count of 3 still makes one
        // post.
        std::size_t posts;
        bool medal;
    } rows[] = {
        {"owner X", "X#Gold,1", 1, 1, false},
        {"owner d", "d#Gold,1", 1, 1, false},
        {"single of 3", "Gold", 3, 1, false},
        {"package", "Wadiz_StarterPackage", 1, ItemManager::wadizItemData[ItemManager::WadizProductType::Wadiz_StarterPackage].size(), false},
        {"owner of an unknown code", "D#Golden,1", 1, 0, false},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row begins without posts and with a closed, emptied dialog, so what is checked
        // below comes from this row's code alone.
        DataManager::currentGameData->totalPostBoxDataList = nullptr;
        dialog->close(true);
        dialog->keys.clear();
        // A new code for every row, CODE1, CODE2 and so on, because a code already redeemed would
        // be refused.
        const std::string code = "CODE" + std::to_string(++n);
        coupon(code, row.grant, row.count);
        // Even the owner coupon with an unknown item answers true: the backend accepted the code,
        // and there was simply nothing to post.
        EXPECT_EQ(redeem(code), true);
        const auto mail = posts();
        ASSERT_EQ(mail.size(), row.posts);
        for (const auto& post : mail) {
            EXPECT_EQ(post->title.value_or(""), I18NManager::Get("COUPON_ITEM_TITLE"));
            EXPECT_EQ(post->description.value_or(""), I18NManager::Get("COUPON_ITEM_MESSAGE"));
        }
        if (row.posts == 0) {
            // Without posts the player is not told that the coupon was used.
            EXPECT_TRUE(dialog->keys.empty());
        } else {
            ASSERT_FALSE(dialog->keys.empty());
            EXPECT_EQ(dialog->keys.back(), "COUPON_USED");
        }
        if (std::string(row.grant) == "Gold") {
            EXPECT_EQ(mail[0]->rewardData->realValue, 3.0);
        }
    }
    // Checked once for all rows: neither owner X, nor a lower-case d, nor D with only an unknown
    // item brings the medal.
    EXPECT_EQ(MedalManager::getMedalData(MedalManager::MedalType::Brannoc), nullptr);
}

// The coupon grants the product by its enum name, and the post box gets one post for each item of
// the product, not one for the whole.
TEST_F(CouponTest, AProductPostsEachOfItsItems) {
    const ShopManager::ShopProductType product = productOfSeveralItems();
    coupon("PRODUCT", std::string(record::enumName(product)));
    EXPECT_EQ(redeem("PRODUCT"), true);
    EXPECT_EQ(posts().size(), ShopManager::getBaseProductData(product)->totalItemDataList.size());
}

TEST_F(CouponTest, ARefusedOrUnreadableCodeAnswersFalseAndPostsNothing) {
    coupon("ONCE", "Gold", 10);
    coupon("BROKEN", "D#Gold,abc");
    EXPECT_EQ(redeem("ONCE"), true);
    // The same account may redeem this code once; the second try is refused and adds no post.
    EXPECT_EQ(redeem("ONCE"), false);
    EXPECT_EQ(redeem("UNKNOWN"), false);
    EXPECT_EQ(redeem("BROKEN"), false);
    // The one post is from the first redeeming of ONCE.
    EXPECT_EQ(posts().size(), 1u);
    // The backend had already accepted this code before the game failed to read its answer, so the
    // use stays counted although nothing was posted.
    EXPECT_EQ(uses("BROKEN"), 1);
}

// These refusals happen in the game before a request is made. The callback stays silent, so redeem
// gives no value instead of false, and a dialog tells the player why.
TEST_F(CouponTest, AGuestAndAnotherAccountAreRefusedUnsentWithoutCallback) {
    coupon("WELCOME", "Gold", 1000);
    const struct {
        const char* name;
        std::function<void()> make;
        const char* dialog;
    } rows[] = {
        {"guest", [] { ServerManager::isGuest = true; }, "CANNOT_USE_POSTBOX_FOR_GUEST"},
        {"another account", [] { DataManager::currentGameData->linkedAccountId = "someone-else"; }, "CANNOT_USE_FOR_DIFFERENT_ACCOUNT"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Kept so that the row for the other account can be undone; both settings are restored
        // after each row, whichever one it changed.
        const std::string linked = DataManager::currentGameData->linkedAccountId;
        row.make();
        dialog->close(true);
        dialog->keys.clear();
        EXPECT_EQ(redeem("WELCOME"), std::nullopt);
        EXPECT_EQ(dialog->keys, std::vector<std::string>{row.dialog});
        // No request is waiting and the service counts no use, so the code was neither held back
        // for later nor already sent.
        EXPECT_EQ(client->pendingCount(), 0u);
        EXPECT_EQ(uses("WELCOME"), 0);
        ServerManager::isGuest = false;
        DataManager::currentGameData->linkedAccountId = linked;
    }
    EXPECT_TRUE(posts().empty());
}

// The settings window's coupon button: the text entry with its title, the typed code redeemed,
// and "NOT_NOT_USE_COUPON" only when the answer is false.
TEST_F(CouponTest, TheSettingsWindowRedeemsTheTypedCode) {
    coupon("WELCOME", "Gold", 1000);
    engine::GameObject& edit = *engine::Templates::instantiate("UI/UIWindowEditText", scene());
    UIWindowEditText* entry = edit.getComponent<UIWindowEditText>();
    ASSERT_NE(entry, nullptr);
    auto& settings = scene().createObject("Setting").addComponent<UIWindowSetting>();
    engine::GameObject& windows = scene().createObject("Windows");
    // The window manager is added while its object is inactive and switched on only when the text
    // entry and the settings window are both in the scene. Two frames then pass before the first
    // click.
    windows.setActive(false);
    windows.addComponent<UIWindowManager>();
    windows.setActive(true);
    frames(2);
    const struct {
        const char* typed;
        bool refused;
        // Posts in total so far, not per row: the first row adds one and the two refused codes
        // leave it at 1.
        std::size_t posts;
    } rows[] = {{" WELCOME ", false, 1}, {"WELCOME", true, 1}, {"NO-SUCH-CODE", true, 1}};
    // The rows build on each other: " WELCOME " is redeemed without its blanks, so "WELCOME" in
    // the second row is the same code and is refused.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        dialog->close(true);
        dialog->keys.clear();
        settings.OnClickCoupon();
        ASSERT_TRUE(entry->isOpen == true);
        EXPECT_EQ(entry->titleText->text(), I18NManager::Get("DIALOG_ENTER_COUPON"));
        entry->inputField->setText(row.typed);
        entry->OnClickOk();
        frames(2);
        // Searches all the keys, not just the last, because the refusal may stand among other
        // dialogs.
        const bool refused = std::find(dialog->keys.begin(), dialog->keys.end(), "NOT_NOT_USE_COUPON") != dialog->keys.end();
        EXPECT_EQ(refused, row.refused);
        EXPECT_EQ(posts().size(), row.posts);
        frames(30);
    }
}

}  // namespace
