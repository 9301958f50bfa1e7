#pragma once

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/action.h"

namespace engine::ui {

// A view that drags its content inside a viewport, with inertia after release and an elastic
// pull back when the content is dragged past its edges.
class ScrollRect : public Behaviour, public IDragHandler, public IScrollHandler {
    VELOR_CLASS(ScrollRect)
public:
    Ref<RectTransform> content;
    // The clipping rectangle; this node's own when unset.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Share of the speed kept per second after release.
    float decelerationRate = 0.135f;
    // Seconds to spring back from past an edge.
    float elasticity = 0.1f;
    // Fired with the content position whenever it moves.
    Action<Vector2> onValueChanged;

    bool isDragging() const { return dragging_; }
    Vector2 velocity() const { return velocity_; }
    // Stops the inertia at once.
    void stopMovement() { velocity_ = {}; }

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    // The wheel moves the content by its delta (down shows what is further down).
    void onScroll(Vector2 delta) override;
    void onLateFrame() override;
    void onDeactivate() override;

private:
    RectTransform* viewRect() const;
    // How far the content is past its edges (0 when inside), in canvas units.
    Vector2 overshoot(Vector2 position) const;
    float canvasScale() const;
    void moveTo(Vector2 position);

    bool dragging_ = false;
    Vector2 velocity_{};
    Vector2 dragStartContent_{};
    Vector2 dragStartPointer_{};
    Vector2 previousPosition_{};
};

}  // namespace engine::ui
