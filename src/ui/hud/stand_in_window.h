#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

// What the windows of the HUD and the main screens offer until the window base exists: one
// instance per class, found in the loaded scene whether open or not, and open and close.
template <class T>
class StandInWindow : public engine::Behaviour {
public:
    // The window of class T in the loaded scene, or nullptr.
    static T* instance() {
        engine::Scene* scene = engine::Scene::current();
        if (scene == nullptr) return nullptr;
        auto all = scene->findAll<T>(true);
        return all.empty() ? nullptr : all.front();
    }

    bool isOpen = false;

    // Opens the window.
    virtual void open() { isOpen = true; }
    // Closes the window (at once with force).
    virtual void close(bool /*force*/) { isOpen = false; }
};
