#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/headless_fixture.h"

namespace test {

// A headless runtime with one canvas and an event system, and a driver that works the UI the way
// a player would: by screen positions, through real hit testing.
class UITest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene().createObject("EventSystem").addComponent<engine::ui::EventSystem>();
        auto& canvasObject = scene().createObject("Canvas");
        canvas_ = &canvasObject.addComponent<engine::ui::Canvas>();
    }

    engine::GameObject& canvasObject() { return canvas_->gameObject(); }
    engine::ui::Canvas& canvas() { return *canvas_; }

    // A UI node under parent (the canvas when null) with a layout rectangle.
    engine::GameObject& node(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                             engine::GameObject* parent = nullptr) {
        auto& go = scene().createObject(name, parent != nullptr ? parent : &canvasObject());
        auto& r = engine::ui::rectOf(go);
        r.setSizeDelta(size);
        r.setAnchoredPosition(position);
        return go;
    }

    engine::GameObject* find(const std::string& path) { return scene().find("Canvas/" + path); }

    // The screen position of a node's centre.
    engine::Vector2 screenCenter(engine::GameObject& go) {
        auto corners = engine::ui::rectOf(go).worldCorners();
        const engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
        return canvas_->worldToScreen(mid);
    }

    void touch(engine::TouchPhase phase, engine::Vector2 at, int finger = 0) {
        engine::Input::FrameState s;
        s.touches.push_back({finger, phase, at});
        backend().queueInput(s);
        frames(1);
    }
    void release() {
        backend().queueInput({});
        frames(1);
    }
    // Presses at `from` and lets go at `to`, one frame each.
    void press(engine::Vector2 from, engine::Vector2 to) {
        touch(engine::TouchPhase::Began, from);
        touch(engine::TouchPhase::Ended, to);
        release();
    }
    void click(engine::GameObject& go) { press(screenCenter(go), screenCenter(go)); }
    void click(const std::string& path) {
        auto* go = find(path);
        ASSERT_NE(go, nullptr) << path;
        click(*go);
    }
    // Drags from a point by `delta` pixels over `steps` frames, then lets go.
    void drag(engine::Vector2 from, engine::Vector2 delta, int steps) {
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) touch(engine::TouchPhase::Moved, from + delta * (static_cast<float>(i) / steps));
        touch(engine::TouchPhase::Ended, from + delta);
        release();
    }
    void type(const std::string& text, int backspaces = 0) {
        engine::Input::FrameState s;
        s.typed = text;
        s.backspaces = backspaces;
        backend().queueInput(s);
        frames(1);
    }
    void pressKey(engine::Key key) {
        engine::Input::FrameState s;
        s.keysHeld[static_cast<int>(key)] = true;
        backend().queueInput(s);
        frames(1);
        release();
    }

    engine::ui::Canvas* canvas_ = nullptr;
};

}  // namespace test
