/*
 * Checks what PluginManager sends out: web pages, events, purchases and the offer wall connection.
 * The plain tests read the in-memory event list, which is static and fills only between
 * startEventLog and stopEventLog. The fixture tests run a manager in a temporary data folder and
 * read back the analytics file, where each line is a JSON object whose kind tells events,
 * transactions, items, purchases and connections apart. The manager needs a frame after it is
 * added before its start has run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/scene/game_object.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "platform/analytics.h"
#include "platform/url_opener.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

TEST(PluginManager, TheCommunityPageIsRecordedNotOpened) {
    platform::RecordingUrlOpener opener;
    // The opener is a local object and is installed by pointer, so it has to be taken out again
    // before the test returns.
    platform::UrlOpener::setCurrent(&opener);
    PluginManager::openCommunity();
    platform::UrlOpener::setCurrent(nullptr);
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{PluginManager::communityUrl}));
}

TEST(PluginManager, EventsGoInTheirTypesCategoryWithTextOrNumberLabels) {
    using Type = PluginManager::EventType;
    PluginManager::startEventLog();
    // Text labels pass through unchanged, while numbers become text without padding: 15.0 gives
    // "15" and 1234567.0 keeps all its digits, where a default stream would print 1.23457e+06.
    PluginManager::LogEvent(Type::MonterBootyMix, "Earthquake : 5500");
    PluginManager::LogEvent(Type::PetNameChange, 15.0);
    PluginManager::LogEvent(Type::ResultCharacterSkinGrade, 0.25);
    PluginManager::LogEvent(Type::ResultCharacterSkinMixGrade, 1234567.0);
    // The None type is logged like the others, under a category and an action both called None.
    PluginManager::LogEvent(Type::None, "x");
    const std::vector<std::vector<std::string>> expected = {
        {"Gold", "MonterBootyMix", "Earthquake : 5500"},
        {"Diamond", "PetNameChange", "15"},
        {"CharacterSkinLottery", "ResultCharacterSkinGrade", "0.25"},
        {"CharacterSkinLottery", "ResultCharacterSkinMixGrade", "1234567"},
        {"None", "None", "x"},
    };
    // Stops here on a wrong count, because the loop indexes loggedEvents by the size of the
    // expected list.
    ASSERT_EQ(PluginManager::loggedEvents.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& event = PluginManager::loggedEvents[i];
        EXPECT_EQ((std::vector<std::string>{event.category, event.action, event.label}), expected[i]) << i;
    }
    PluginManager::stopEventLog();
}

TEST(PluginManager, EventsAreKeptOnlyWhileALogRecordsThem) {
    using Type = PluginManager::EventType;
    // Makes sure no log is running, whatever ran earlier in the process.
    PluginManager::stopEventLog();
    for (int i = 0; i < 3; ++i) PluginManager::LogEvent(Type::PetNameChange, "in play");
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
    PluginManager::startEventLog();
    EXPECT_TRUE(PluginManager::isLoggingEvents());
    PluginManager::LogEvent(Type::PetNameChange, "recorded");
    ASSERT_EQ(PluginManager::loggedEvents.size(), 1u);
    EXPECT_EQ(PluginManager::loggedEvents[0].label, "recorded");
    PluginManager::stopEventLog();
    EXPECT_FALSE(PluginManager::isLoggingEvents());
    // Stopping also empties the list, so events must be read before the stop.
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
    PluginManager::LogEvent(Type::PetNameChange, "in play again");
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
}

using Json = nlohmann::json;

// The analytics file's lines of one kind, parsed.
std::vector<Json> analyticsLines(const std::string& kind) {
    // Reads the whole file anew on each call and keeps its order, so back() is the latest line of
    // that kind. A file that does not exist gives an empty list.
    std::ifstream in(engine::Files::dataPath() + "/" + platform::AnalyticsTracker::kFileName);
    std::vector<Json> out;
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not JSON comes back as a discarded value.
        // is_object() is false for it and must be tested first, since value() throws on anything
        // but an object.
        Json json = Json::parse(line, nullptr, false);
        if (json.is_object() && json.value("kind", "") == kind) out.push_back(std::move(json));
    }
    return out;
}

// A PluginManager on the scene of a fresh data folder.
class PluginManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The folder is in place before a test adds its manager, so the manager's start already
        // finds the test's files.
        engine::Files::setDataPath(folder.path());
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }
    // Adds a further manager on each call and runs no frame; the caller advances one to let it
    // start.
    PluginManager& addManager() { return scene().createObject("Managers").addComponent<PluginManager>(); }

    test::TempFolder folder;
};

TEST_F(PluginManagerTest, EveryEventTypeGoesInTheCategoryOfTheTable) {
    using Type = PluginManager::EventType;
    // The keys are plain numbers, so inserting or reordering an enumerator shows up here even when
    // the names still compile. 28 has no row.
    const std::map<int, std::string> categories = {
        {0, "Ads"},       {1, "Ads"},       {2, "Ads"},         {3, "None"},     {4, "None"},     {5, "None"},
        {6, "Diamond"},   {7, "Diamond"},   {8, "Diamond"},     {9, "Diamond"},  {10, "Diamond"}, {11, "None"},
        {12, "Gold"},     {13, "Gold"},     {14, "Gold"},       {15, "Gold"},    {16, "Gold"},    {17, "Gold"},
        {18, "Gold"},     {19, "Mileage"},  {20, "Purchase"},   {21, "EquipmentAmplification"},
        {22, "EquipmentReinforcement"},     {23, "EquipmentReinforcement"},      {24, "EquipmentReinforcement"},
        {25, "EquipmentReinforcement"},     {26, "CharacterSkinLottery"},        {27, "CharacterSkinLottery"},
        {29, "EquipmentAwaken"},            {30, "EquipmentAwaken"},             {31, "EquipmentAwaken"},
        {32, "EquipmentAwaken"},            {33, "BossRaid"},                    {34, "BossRaid"},
    };
    addManager();
    frames(1);
    PluginManager::startEventLog();
    // Runs one below the table and two past its end, 38 values in all. The event for a value lies
    // at index value + 1: 0 at index 1, 28 at 29 and 35 at 36.
    for (int value = -1; value <= 36; ++value) {
        const auto type = static_cast<Type>(value);
        const auto row = categories.find(value);
        const std::string expected = row == categories.end() ? "None" : row->second;
        EXPECT_EQ(record::enumName(PluginManager::getCategory(type)), expected) << value;
        // Every value of the table has its name; 28 and those past 34 have none.
        EXPECT_EQ(record::enumName(type).empty(), row == categories.end() && value != -1) << value;
        PluginManager::LogEvent(type, "v" + std::to_string(value));
    }
    ASSERT_EQ(PluginManager::loggedEvents.size(), 38u);
    EXPECT_EQ(PluginManager::loggedEvents[1].action, "DungeonEntry");
    // A value without a name is logged with its number as the action.
    EXPECT_EQ(PluginManager::loggedEvents[29].action, "28");
    EXPECT_EQ(PluginManager::loggedEvents[29].category, "None");
    EXPECT_EQ(PluginManager::loggedEvents[36].category, "None");
    // The tracker's file holds each with value 0.
    const std::vector<Json> events = analyticsLines("event");
    ASSERT_EQ(events.size(), 38u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& kept = PluginManager::loggedEvents[i];
        // Compares the file with the memory list entry by entry, so both have to hold the events
        // in the same order.
        EXPECT_EQ((std::vector<Json>{events[i]["category"], events[i]["action"], events[i]["label"], events[i]["value"]}),
                  (std::vector<Json>{kept.category, kept.action, kept.label, 0}))
            << i;
    }
    // A number's label: its shortest decimal text.
    PluginManager::loggedEvents.clear();
    PluginManager::LogEvent(Type::SafeExtention, 100.0);
    PluginManager::LogEvent(Type::SafeExtention, 0.1);
    PluginManager::LogEvent(Type::ReinforcementProtect, 1e20);
    ASSERT_EQ(PluginManager::loggedEvents.size(), 3u);
    EXPECT_EQ(PluginManager::loggedEvents[0].label, "100");
    EXPECT_EQ(PluginManager::loggedEvents[0].category, "None");
    EXPECT_EQ(PluginManager::loggedEvents[1].label, "0.1");
    EXPECT_EQ(PluginManager::loggedEvents[2].label, "1e+20");
    EXPECT_EQ(analyticsLines("event").back()["label"], "1e+20");
}

TEST_F(PluginManagerTest, APurchaseSendsTheTransactionItsItemAndThePurchaseReport) {
    addManager();
    frames(1);
    // One call writes three lines of different kinds. The transaction id ties them together: it is
    // the id of the transaction, the transaction_id of the item and the item_id of the purchase.
    PluginManager::LogTransaction({"store.diamond.1100", "Diamond_1100", "GPA.1234-5678", 11000.0, "KRW"});
    const std::vector<Json> transactions = analyticsLines("transaction");
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0]["id"], "GPA.1234-5678");
    EXPECT_EQ(transactions[0]["affiliation"], "GooglePlay");
    EXPECT_EQ(transactions[0]["revenue"], 11000.0);
    // The tax is the share already contained in the price, 11000 / 11 = 1000; a tenth of the price
    // would be 1100.
    EXPECT_EQ(transactions[0]["tax"], 1000.0);
    EXPECT_EQ(transactions[0]["shipping"], 0.0);
    EXPECT_EQ(transactions[0]["currency"], "KRW");
    const std::vector<Json> items = analyticsLines("item");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["transaction_id"], "GPA.1234-5678");
    EXPECT_EQ(items[0]["name"], "Diamond_1100");
    EXPECT_EQ(items[0]["sku"], "store.diamond.1100");
    EXPECT_EQ(items[0]["category"], "");
    EXPECT_EQ(items[0]["price"], 11000.0);
    EXPECT_EQ(items[0]["quantity"], 1);
    EXPECT_EQ(items[0]["currency"], "KRW");
    const std::vector<Json> purchases = analyticsLines("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["price"], 11000.0);
    EXPECT_EQ(purchases[0]["currency"], "KRW");
    EXPECT_EQ(purchases[0]["success"], true);
    EXPECT_EQ(purchases[0]["item_name"], "Diamond_1100");
    EXPECT_EQ(purchases[0]["item_type"], "Cash");
    EXPECT_EQ(purchases[0]["item_id"], "GPA.1234-5678");
}

TEST_F(PluginManagerTest, TheStartSendsWhatWasPendingAndConnectsTheOfferWallOnce) {
    // Written before a manager exists, because the first start is what picks up pending lines. The
    // stream closes at the end of the statement, so the line is complete by then.
    std::ofstream(folder / platform::AnalyticsTracker::kPendingFileName) << R"({"kind":"event","action":"LeftOver"})" "\n";
    ASSERT_TRUE(platform::OfferWall::isWellFormedKey(PluginManager::offerWallKey));
    addManager();
    frames(1);
    addManager();  // a second start finds the offer wall connected
    frames(1);
    EXPECT_EQ(platform::OfferWall::current().connectCount(), 1);
    const std::vector<Json> connections = analyticsLines("offerwall");
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0]["connected"], true);
    EXPECT_EQ(connections[0]["data_version"], std::to_string(ServerManager::bundleVersionCode));
    EXPECT_EQ(connections[0]["sender_id"], PluginManager::pushSenderId);
    EXPECT_EQ(connections[0]["push"], true);
    const std::vector<Json> events = analyticsLines("event");
    // Still one after two starts: the pending line was sent once and its file removed, so the
    // second start found nothing to send.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["action"], "LeftOver");
    EXPECT_FALSE(engine::Files::exists(folder / platform::AnalyticsTracker::kPendingFileName));
    // The quit stops the tracker: later lines wait.
    runtime().quit();
    EXPECT_FALSE(platform::AnalyticsTracker::current().isTracking());
}

TEST_F(PluginManagerTest, TheDrawChancePageOpensThroughTheBackendFromItsSetting) {
    // The cast to a reference throws if another kind of opener is installed, which ends the test
    // before a page could really open.
    auto& recorder = dynamic_cast<platform::RecordingUrlOpener&>(platform::UrlOpener::current());
    PluginManager::openChanceInformation();
    // This page opens only after a frame, as its address comes through the backend; the community
    // page below is recorded within the call.
    frames(1);
    // Comparing the whole list also shows that the page was opened just once.
    EXPECT_EQ(recorder.opened(), std::vector<std::string>{PluginManager::chanceInformationUrl});
    PluginManager::openCommunity();
    EXPECT_EQ(recorder.opened().back(), PluginManager::communityUrl);
}

}  // namespace
