/*
 * Copies the scene's list of named actions into a map at creation, then runs the action whose name
 * a clip event passes in. Until the map exists playEvent does nothing; after that an unknown name
 * is logged and nothing runs.
 */
#include "core/animation_event_controller.h"

#include "core/debug_manager.h"
#include "engine/scene/game_object.h"

void AnimationEventController::onCreate() {
    // emplace() drops a map that is already there, so a second call builds from empty.
    auto& map = m_currentAnimationEventDictionary.emplace();
    for (const auto& data : currentAnimationEventData) {
        if (!map.emplace(data.eventName, data.targetEvent).second) {
            DebugManager::LogError("Animation event is already registered in dictionary! Game Object Name : " +
                                   gameObject().name() + " EventName : " + data.eventName);
        }
    }
}

void AnimationEventController::playEvent(const std::string& eventName) {
    if (!m_currentAnimationEventDictionary) return;
    auto it = m_currentAnimationEventDictionary->find(eventName);
    if (it == m_currentAnimationEventDictionary->end()) {
        DebugManager::LogError("Event name (" + eventName + ") isn't being in dictionary.");
        return;
    }
    it->second.invoke();
}
