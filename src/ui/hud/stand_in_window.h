#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_manager.h"

// What the windows of the HUD and the main screens offer until their own contents exist: a real
// window (open, close, the stack) whose single instance is the registered one, or, before the
// window manager has registered it, the one in the loaded scene.
template <class T>
class StandInWindow : public UIWindow {
public:
    static T* instance() {
        if (T* registered = UIWindowManager::GetInstance<T>()) return registered;
        engine::Scene* scene = engine::Scene::current();
        if (scene == nullptr) return nullptr;
        auto all = scene->findAll<T>(true);
        return all.empty() ? nullptr : all.front();
    }

    using UIWindow::open;
    // Shows the window whatever its state (a forced opening).
    void open() { UIWindow::open(true); }
};
