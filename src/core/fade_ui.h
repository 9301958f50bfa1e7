#pragma once

#include <functional>

#include "engine/scene/behaviour.h"

// An alpha fade with an end action. Only the calls the game life cycle makes are declared so far.
class FadeUI : public engine::Behaviour {
    VELOR_CLASS(FadeUI)
public:
    // Fades to opaque, then runs the end action.
    virtual void fadeIn(std::function<void()> fadeInEndAction, float /*fadeSpeed*/) {
        if (fadeInEndAction) fadeInEndAction();
    }
    // Fades to transparent, then runs the end action.
    virtual void fadeOut(std::function<void()> fadeOutEndAction, float /*fadeSpeed*/) {
        if (fadeOutEndAction) fadeOutEndAction();
    }
};
