#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/util/action.h"

// Turns the named events of an object's clips into actions wired in the scene.
class AnimationEventController : public engine::Behaviour {
    VELOR_CLASS(AnimationEventController)
public:
    struct AnimationEventData {
        std::string eventName;
        engine::Action<> targetEvent;
    };

    // Set in the scene.
    std::vector<AnimationEventData> currentAnimationEventData;

    // Builds the event map from the list, in list order; the first entry of a name wins.
    void onCreate() override;
    // Called by the clip events of the object's animations.
    void playEvent(const std::string& eventName);

private:
    std::optional<std::map<std::string, engine::Action<>>> m_currentAnimationEventDictionary;
};
