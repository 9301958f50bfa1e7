/*
 * Passes game events, purchases and page requests on to the analytics tracker, the offer wall, the
 * usage reports, the URL opener and the backend client. Tracking begins in onCreate and ends in
 * onQuit, while the offer wall is connected in onStart. An event's type is turned into a category
 * and two names before it is sent, and a copy is kept in loggedEvents while recording is on.
 * Failures to connect or to open a page end as logged warnings, so the callers get no result.
 */
#include "online/plugin_manager.h"

#include <array>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/debug_manager.h"
#include "engine/core/static_reset.h"
#include "online/server_manager.h"
#include "platform/analytics.h"
#include "platform/backend_client.h"
#include "platform/url_opener.h"

namespace {

const bool loggedEventsReset = engine::StaticReset::add([] { PluginManager::stopEventLog(); });

using Type = PluginManager::EventType;
using Category = PluginManager::EventCategory;

// The category each event type is sent in; a type not listed goes in None.
constexpr std::array<std::pair<Type, Category>, 34> kCategories = {{
    {Type::DungeonEntry, Category::Ads},
    {Type::ChalangeTopEntry, Category::Ads},
    {Type::Rebirth, Category::Ads},
    {Type::WorldMapWarp, Category::None},
    {Type::AdsGold, Category::None},
    {Type::AdsDiamond, Category::None},
    {Type::ReinforcementProtect, Category::Diamond},
    {Type::SoulStoneProtect, Category::Diamond},
    {Type::PetNameChange, Category::Diamond},
    {Type::PurchaseDiamondProduct, Category::Diamond},
    {Type::InventoryExtension, Category::Diamond},
    {Type::SafeExtention, Category::None},
    {Type::PurchaseGoldProduct, Category::Gold},
    {Type::EquipmentLevelUp, Category::Gold},
    {Type::Reinforcement, Category::Gold},
    {Type::MonterBootyMix, Category::Gold},
    {Type::PushToSafe, Category::Gold},
    {Type::SkillLevel, Category::Gold},
    {Type::EquipmentPromotion, Category::Gold},
    {Type::PurchaseMileageProduct, Category::Mileage},
    {Type::PurchaseCashProduct, Category::Purchase},
    {Type::BecomeAmplificationGrade, Category::EquipmentAmplification},
    {Type::BecomeReinforcementSuccessLevel, Category::EquipmentReinforcement},
    {Type::BecomeReinforcementFailLevel, Category::EquipmentReinforcement},
    {Type::TryReinforcement_BlackSmithSuccess, Category::EquipmentReinforcement},
    {Type::TryReinforcement_BlackSmithProtected, Category::EquipmentReinforcement},
    {Type::ResultCharacterSkinGrade, Category::CharacterSkinLottery},
    {Type::ResultCharacterSkinMixGrade, Category::CharacterSkinLottery},
    {Type::PurchaseAwakenScroll, Category::EquipmentAwaken},
    {Type::DropAwakenScroll, Category::EquipmentAwaken},
    {Type::TryAwaken, Category::EquipmentAwaken},
    {Type::ResetAwaken, Category::EquipmentAwaken},
    {Type::PurchaseBossRaidReset, Category::BossRaid},
    {Type::ResetBossRaid, Category::BossRaid},
}};

// An enumeration value's name, or its number for a value without one.
template <class E>
std::string nameOf(E value) {
    // A value missing from the name list is still sent in a readable form: event type 28 has no
    // name, so its action becomes "28".
    const std::string_view name = record::enumName(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

void warn(const std::string& message) { DebugManager::LogWarning(message); }

}  // namespace

void PluginManager::onCreate() {
    platform::AnalyticsTracker& tracker = platform::AnalyticsTracker::current();
    // The warning hook is set first, so it is in place while the events of the earlier run are
    // sent; those go out before the new tracking starts.
    tracker.warn = &warn;
    tracker.dispatchPending();
    tracker.startTracking();
}

void PluginManager::onStart() {
    platform::OfferWall& offerWall = platform::OfferWall::current();
    if (offerWall.isConnected()) return;
    // The push settings and the data version are handed over before connect, so they are in place
    // when the connection is made.
    offerWall.setPushSenderId(pushSenderId);
    offerWall.setPushEnabled(true);
    offerWall.setAppDataVersion(std::to_string(ServerManager::bundleVersionCode));
    if (!offerWall.connect(offerWallKey)) warn("analytics: the offer-wall key is not 60 letters, digits and '_'; the offer wall is not connected");
}

void PluginManager::onQuit() { platform::AnalyticsTracker::current().stopTracking(); }

void PluginManager::openCommunity() {
    if (!platform::UrlOpener::current().open(communityUrl)) warn("the community page '" + communityUrl + "' was not opened");
}

void PluginManager::openChanceInformation() {
    platform::BackendClient& client = platform::BackendClient::current();
    // openForumPage takes just a callback, so the address has to be put in the client's settings
    // beforehand.
    client.settings.forumPageAddress = chanceInformationUrl;
    client.openForumPage([](const nlohmann::json& answer) {
        if (platform::BackendClient::isSuccess(answer)) return;
        // The replace handler matters here: by default dump throws on invalid UTF-8, and a garbled
        // answer would turn a warning into an exception.
        warn("the draw-chance page was not opened: " + answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    });
}

void PluginManager::LogTransaction(const PurchasedProduct& product) {
    const double price = product.localizedPrice;
    platform::AnalyticsTracker& tracker = platform::AnalyticsTracker::current();
    // Dividing by 11 takes the tax out of a price that includes 10 percent: 11000 gives a tax of
    // 1000 on a net 10000. The transaction id is repeated in all three reports, which ties them to
    // the same purchase.
    tracker.sendTransaction({product.transactionId, purchaseAffiliation, price, price / 11.0, 0.0, product.isoCurrencyCode});
    tracker.sendItem({product.transactionId, product.productId, product.storeSpecificId, "", price, 1, product.isoCurrencyCode});
    platform::UsageReports::current().reportPurchase(
        {price, product.isoCurrencyCode, true, product.productId, purchaseItemType, product.transactionId});
}

void PluginManager::startEventLog() {
    (void)loggedEventsReset;
    // Starting again while recording is on throws away what was recorded so far.
    loggedEvents.clear();
    m_isLoggingEvents = true;
}

void PluginManager::stopEventLog() {
    m_isLoggingEvents = false;
    // The list is emptied on stopping, so read loggedEvents before calling this.
    loggedEvents.clear();
}

void PluginManager::LogEvent(EventType eventType, const std::string& label) {
    EventData event{nameOf(getCategory(eventType)), nameOf(eventType), label};
    // The event is sent before the push_back below, which moves its strings away.
    platform::AnalyticsTracker::current().sendEvent(event.category, event.action, event.label, 0);
    if (m_isLoggingEvents) loggedEvents.push_back(std::move(event));
}

void PluginManager::LogEvent(EventType eventType, double label) { LogEvent(eventType, numberLabel(label)); }

PluginManager::EventCategory PluginManager::getCategory(EventType eventType) {
    // The table is searched from the front, so its order doesn't affect the result as long as a
    // type is listed once. Unlisted types, None and 28 among them, fall through to None.
    for (const auto& [type, category] : kCategories)
        if (type == eventType) return category;
    return EventCategory::None;
}

std::string PluginManager::numberLabel(double value) {
    char text[32];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 becomes "0.3". Numbers of 1e15 and above
    // switch to exponent form, as in "1e+15". The longest result, with sign, point and a
    // three-digit exponent, is 22 characters, well inside the buffer.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
