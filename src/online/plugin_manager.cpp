#include "online/plugin_manager.h"

#include <cstdio>

#include "engine/core/static_reset.h"
#include "platform/url_opener.h"

namespace {

const bool loggedEventsReset = engine::StaticReset::add([] { PluginManager::stopEventLog(); });

}  // namespace

void PluginManager::openCommunity() {
    platform::UrlOpener::current().open(communityUrl);
}

void PluginManager::startEventLog() {
    (void)loggedEventsReset;
    loggedEvents.clear();
    m_isLoggingEvents = true;
}

void PluginManager::stopEventLog() {
    m_isLoggingEvents = false;
    loggedEvents.clear();
}

void PluginManager::LogEvent(EventType eventType, const std::string& label) {
    if (!m_isLoggingEvents) return;
    loggedEvents.push_back({std::string(record::enumName(getCategory(eventType))), std::string(record::enumName(eventType)), label});
}

void PluginManager::LogEvent(EventType eventType, double label) { LogEvent(eventType, numberLabel(label)); }

PluginManager::EventCategory PluginManager::getCategory(EventType eventType) {
    switch (eventType) {
        case EventType::PetNameChange: return EventCategory::Diamond;
        case EventType::MonterBootyMix: return EventCategory::Gold;
        case EventType::ResultCharacterSkinGrade:
        case EventType::ResultCharacterSkinMixGrade: return EventCategory::CharacterSkinLottery;
        case EventType::BecomeAmplificationGrade: return EventCategory::EquipmentAmplification;
        default: return EventCategory::None;
    }
}

std::string PluginManager::numberLabel(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
