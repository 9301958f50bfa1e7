#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_manager.h"

// What the windows of the HUD and the main screens offer until their own contents exist: a real
// window (open, close, the stack) whose single instance is the registered one, or, before the
// window manager has registered it, the first one made in the loaded scene. The windows of the
// class keep a list of themselves, so the look-up never walks the scene's objects.
template <class T>
class StandInWindow : public UIWindow {
public:
    StandInWindow() { made().push_back(this); }
    ~StandInWindow() override {
        auto& list = made();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    StandInWindow(const StandInWindow&) = delete;
    StandInWindow& operator=(const StandInWindow&) = delete;

    static T* instance() {
        if (T* registered = UIWindowManager::GetInstance<T>()) return registered;
        engine::Scene* scene = engine::Scene::current();
        if (scene == nullptr) return nullptr;
        for (StandInWindow* window : made())
            if (!window->isDestroyed() && window->scene() == scene) return static_cast<T*>(window);
        return nullptr;
    }

    using UIWindow::open;
    // Shows the window whatever its state (a forced opening).
    void open() { UIWindow::open(true); }

private:
    // Every window of the class alive, in the order they were made.
    static std::vector<StandInWindow*>& made() {
        static std::vector<StandInWindow*> list;
        return list;
    }
};
