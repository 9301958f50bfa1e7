#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// The outside services around play: analytics, the offer wall and the community page.
class PluginManager : public Singleton<PluginManager> {
    VELOR_CLASS(PluginManager)
public:
    // The group an analytics event is sent in.
    enum class EventCategory : std::int32_t {
        None = -1, Ads = 0, Diamond = 1, Gold = 2, Mileage = 3, Purchase = 4, EquipmentAmplification = 5,
        EquipmentReinforcement = 6, CharacterSkinLottery = 7, CharacterSkinMix = 8, EquipmentAwaken = 10, BossRaid = 11,
    };
    // The analytics events the game sends.
    enum class EventType : std::int32_t {
        None = -1, PetNameChange = 8, MonterBootyMix = 15, ResultCharacterSkinGrade = 26, ResultCharacterSkinMixGrade = 27,
        BecomeAmplificationGrade = 21,
    };

    // One sent analytics event: the category's and the type's names and the label.
    struct EventData {
        std::string category;
        std::string action;
        std::string label;
    };

    // The community service's home page (a setting).
    static inline std::string communityUrl = "https://community.velor.invalid/";
    // No analytics service exists: the events sent while a test or a script verb records them, in
    // order; in play nothing is kept.
    static inline std::vector<EventData> loggedEvents;
    // Empties loggedEvents and records from now on.
    static void startEventLog();
    // Stops recording and empties loggedEvents.
    static void stopEventLog();
    static bool isLoggingEvents() { return m_isLoggingEvents; }

    // Hands the community page to the URL opener; headless runs and tests only record it.
    static void openCommunity();
    // Sends one analytics event of the type with a text label, or a number's label.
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
VELOR_SPARSE_ENUM(PluginManager::EventType, "PluginManager+EventType", None, PetNameChange, MonterBootyMix, ResultCharacterSkinGrade,
           ResultCharacterSkinMixGrade, BecomeAmplificationGrade);
