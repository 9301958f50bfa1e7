#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// The outside services around play: analytics and the purchase reports, the offer wall, the
// community page and the draw-chance page.
class PluginManager : public Singleton<PluginManager> {
    VELOR_CLASS(PluginManager)
public:
    // The group an analytics event is sent in.
    enum class EventCategory : std::int32_t {
        None = -1, Ads = 0, Diamond = 1, Gold = 2, Mileage = 3, Purchase = 4, EquipmentAmplification = 5,
        EquipmentReinforcement = 6, CharacterSkinLottery = 7, CharacterSkinMix = 8, EquipmentAwaken = 10, BossRaid = 11,
    };
    // The analytics events the game sends; the first six share their values with AdsManager::AdsType.
    // Value 28 is unused.
    enum class EventType : std::int32_t {
        None = -1, DungeonEntry = 0, ChalangeTopEntry = 1, Rebirth = 2, WorldMapWarp = 3, AdsGold = 4, AdsDiamond = 5,
        ReinforcementProtect = 6, SoulStoneProtect = 7, PetNameChange = 8, PurchaseDiamondProduct = 9, InventoryExtension = 10,
        SafeExtention = 11, PurchaseGoldProduct = 12, EquipmentLevelUp = 13, Reinforcement = 14, MonterBootyMix = 15,
        PushToSafe = 16, SkillLevel = 17, EquipmentPromotion = 18, PurchaseMileageProduct = 19, PurchaseCashProduct = 20,
        BecomeAmplificationGrade = 21, BecomeReinforcementSuccessLevel = 22, BecomeReinforcementFailLevel = 23,
        TryReinforcement_BlackSmithSuccess = 24, TryReinforcement_BlackSmithProtected = 25, ResultCharacterSkinGrade = 26,
        ResultCharacterSkinMixGrade = 27, PurchaseAwakenScroll = 29, DropAwakenScroll = 30, TryAwaken = 31, ResetAwaken = 32,
        PurchaseBossRaidReset = 33, ResetBossRaid = 34,
    };

    // A completed store purchase: the store's own product id, the game's product id, the store's
    // transaction id, the price in the player's currency and that currency's ISO code.
    struct PurchasedProduct {
        std::string storeSpecificId;
        std::string productId;
        std::string transactionId;
        double localizedPrice = 0.0;
        std::string isoCurrencyCode;
    };

    // One sent analytics event: the category's and the type's names and the label.
    struct EventData {
        std::string category;
        std::string action;
        std::string label;
    };

    // The community service's home page (a setting).
    static inline std::string communityUrl = "https://community.velor.invalid/";
    // The backend forum's page that lists the item draw chances (a setting).
    static inline std::string chanceInformationUrl = "https://forum.velor.invalid/draw-chances";
    // The push-message sender id the offer wall is given (a setting).
    static inline std::string pushSenderId = "000000000000";
    // The game's offer-wall key, 60 letters, digits and "_" (a setting; this one is the local
    // offer wall's placeholder).
    static inline std::string offerWallKey = "velor_local_offer_wall_placeholder_key_000000000000000000000";
    // The affiliation and item type of the purchase reports.
    static constexpr const char* purchaseAffiliation = "GooglePlay";
    static constexpr const char* purchaseItemType = "Cash";

    // Sends what the tracker kept from an earlier run and starts tracking.
    void onCreate() override;
    // Connects the offer wall unless it is connected.
    void onStart() override;
    // Stops tracking; what could not be written stays pending for the next start.
    void onQuit() override;

    // The events sent while a test or a script verb records them, in order (the tracker's file
    // holds them all); in play nothing is kept here.
    static inline std::vector<EventData> loggedEvents;
    // Empties loggedEvents and records from now on.
    static void startEventLog();
    // Stops recording and empties loggedEvents.
    static void stopEventLog();
    static bool isLoggingEvents() { return m_isLoggingEvents; }

    // Hands the community page to the URL opener; headless runs and tests only record it.
    static void openCommunity();
    // Opens the draw-chance page (chanceInformationUrl) through the backend client's forum page; a
    // failed answer is logged.
    static void openChanceInformation();
    // The three reports of a completed store purchase: the transaction and its item to the
    // tracker (tax = price / 11, shipping 0, quantity 1), the purchase to the usage reports.
    static void LogTransaction(const PurchasedProduct& product);
    // Sends one analytics event of the type (action: the type's name) in its category with a text
    // label, or a number's label, and value 0.
    static void LogEvent(EventType eventType, const std::string& label);
    static void LogEvent(EventType eventType, double label);
    // The category a type is sent in.
    static EventCategory getCategory(EventType eventType);
    // A number as an event label: up to 15 significant digits, no grouping ("5500", "0.25").
    static std::string numberLabel(double value);

private:
    static inline bool m_isLoggingEvents = false;
};

VELOR_SPARSE_ENUM(PluginManager::EventCategory, "PluginManager+EventCategory", None, Ads, Diamond, Gold, Mileage, Purchase,
           EquipmentAmplification, EquipmentReinforcement, CharacterSkinLottery, CharacterSkinMix, EquipmentAwaken, BossRaid);
VELOR_SPARSE_ENUM(PluginManager::EventType, "PluginManager+EventType", None, DungeonEntry, ChalangeTopEntry, Rebirth, WorldMapWarp,
           AdsGold, AdsDiamond, ReinforcementProtect, SoulStoneProtect, PetNameChange, PurchaseDiamondProduct, InventoryExtension,
           SafeExtention, PurchaseGoldProduct, EquipmentLevelUp, Reinforcement, MonterBootyMix, PushToSafe, SkillLevel,
           EquipmentPromotion, PurchaseMileageProduct, PurchaseCashProduct, BecomeAmplificationGrade,
           BecomeReinforcementSuccessLevel, BecomeReinforcementFailLevel, TryReinforcement_BlackSmithSuccess,
           TryReinforcement_BlackSmithProtected, ResultCharacterSkinGrade, ResultCharacterSkinMixGrade, PurchaseAwakenScroll,
           DropAwakenScroll, TryAwaken, ResetAwaken, PurchaseBossRaidReset, ResetBossRaid);
