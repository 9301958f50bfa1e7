#pragma once

#include <map>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace engine::ui {

// What a pointer handler learns about the pointer.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};       // screen pixels now
    Vector2 pressPosition{};  // screen pixels where it went down
    Vector2 delta{};          // movement since the last frame
    Ref<GameObject> pressed;  // the object that took the press (down handler)
    bool dragging = false;
    bool eligibleForClick = true;
};

// Components implement these to receive pointer events on their object (or from a child without
// a handler of its own).
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};
// Down and up on the same object, without a drag taking the pointer in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};
// Every frame after the press while the pointer stays down on its press object.
struct IPointerHoldHandler {
    virtual ~IPointerHoldHandler() = default;
    virtual void onPointerHold(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void onBeginDrag(PointerEventData&) {}
    virtual void onDrag(PointerEventData& data) = 0;
    virtual void onEndDrag(PointerEventData&) {}
};

// The mouse wheel over the object.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void onScroll(Vector2 delta) = 0;
};

// The topmost object under a screen point that takes pointer hits (a raycast-target graphic in an
// active canvas, not clipped by a mask, not under a canvas group that blocks raycasts), or nullptr.
GameObject* raycast(Vector2 screen);

// Routes the frame's touches to the UI: one per scene, it runs right after the input phase.
class EventSystem : public Behaviour {
    VELOR_CLASS(EventSystem)
public:
    // Pixels a pointer must move from its press before it becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    void onActivate() override;
    void onDeactivate() override;

    // The active event system of the loaded scene, or nullptr.
    static EventSystem* current();
    // True when the finger (or, for -1, the mouse) is over a UI object that takes hits.
    static bool isPointerOverUI(int fingerId = -1);
    // True when the pointer is down (from any frame) and has not been released.
    bool isPressed(int fingerId) const { return pointers_.count(fingerId) != 0; }

    // Dispatches this frame's touches.
    void process();

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        Vector2 lastPosition{};
    };
    void release(PointerState& state, Vector2 position);

    std::map<int, PointerState> pointers_;
    int systemId_ = 0;
};

}  // namespace engine::ui
