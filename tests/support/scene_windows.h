#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace test {

// Takes the in-game scene's own window of class T out (its object is destroyed), so that the
// recording subclass a test makes is the one T::instance() finds.
template <class T>
void removeSceneWindow(engine::Scene& scene) {
    for (T* window : scene.findAll<T>(true))
        if (window->className() == T::staticClassName()) engine::GameObject::destroy(&window->gameObject());
}

}  // namespace test
