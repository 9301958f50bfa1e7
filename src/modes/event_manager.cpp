#include "modes/event_manager.h"

#include "core/stand_in_call_log.h"

bool EventManager::isEventOn(EventType eventType) {
    StandInCallLog::record("EventManager::isEventOn", eventType);
    return false;
}

double EventManager::getEventMultiply(EventType /*eventType*/) { return 1.0; }

std::vector<std::shared_ptr<DropItemManagerTypes::DropItemDataType>> EventManager::dropLunarItem(const DataManager::CharacterData& /*receiver*/,
                                                                                                 bool /*isMiniBoss*/, bool /*isBoss*/) {
    return {};
}
