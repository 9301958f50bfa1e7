#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
// Pulls a drag that goes past an edge back so it moves less the further it goes.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// The move that brings [lo, hi] back inside [viewLo, viewHi]; content shorter than the view is
// aligned to its low edge (alignLow) or its high edge.
float axisOvershoot(float lo, float hi, float viewLo, float viewHi, bool alignLow) {
    if (hi - lo <= viewHi - viewLo) return alignLow ? viewLo - lo : viewHi - hi;
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0.0f;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

float ScrollRect::canvasScale() const {
    Canvas* c = canvasOf(gameObject());
    return c == nullptr ? 1.0f : c->scaleFactor();
}

Vector2 ScrollRect::overshoot(Vector2 position) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (c == nullptr || v == nullptr) return {};
    const Rect view = v->rect();
    const Rect body = c->rect();
    // The content's rectangle in the viewport's space at the given anchored position.
    const Vector2 shift = position - c->anchoredPosition();
    const Vector3 base = c->transform().localPosition();
    const float minX = base.x + shift.x + body.x;
    const float minY = base.y + shift.y + body.y;
    const float maxX = minX + body.width;
    const float maxY = minY + body.height;
    // Lists start at their left edge and at their top edge.
    return {horizontal ? axisOvershoot(minX, maxX, view.x, view.x + view.width, true) : 0.0f,
            vertical ? axisOvershoot(minY, maxY, view.y, view.y + view.height, false) : 0.0f};
}

void ScrollRect::moveTo(Vector2 position) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    if (position == c->anchoredPosition()) return;
    c->setAnchoredPosition(position);
    onValueChanged.invoke(position);
}

void ScrollRect::onBeginDrag(PointerEventData& data) {
    if (content.get() == nullptr) return;
    dragging_ = true;
    velocity_ = {};
    dragStartContent_ = content->anchoredPosition();
    // From the press, so the content keeps under the finger across the drag threshold.
    dragStartPointer_ = data.pressPosition;
    previousPosition_ = dragStartContent_;
}

void ScrollRect::onDrag(PointerEventData& data) {
    RectTransform* v = viewRect();
    if (!dragging_ || content.get() == nullptr || v == nullptr) return;
    Vector2 target = dragStartContent_ + (data.position - dragStartPointer_) / canvasScale();
    const Vector2 over = overshoot(target);
    const Rect view = v->rect();
    // Past an edge the content follows the finger less and less.
    if (over.x != 0) target.x += over.x + rubberDelta(-over.x, view.width);
    if (over.y != 0) target.y += over.y + rubberDelta(-over.y, view.height);
    moveTo(target);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(Vector2 delta) {
    RectTransform* c = content.get();
    if (c == nullptr || dragging_) return;
    velocity_ = {};
    Vector2 target = c->anchoredPosition() + Vector2{-delta.x, -delta.y};
    const Vector2 over = overshoot(target);
    moveTo(target + over);
}

void ScrollRect::onLateFrame() {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const float dt = Time::unscaledDeltaTime();
    Vector2 position = c->anchoredPosition();
    if (dragging_) {
        // Track the drag speed for the inertia that follows the release.
        if (dt > 0) {
            const Vector2 now = (position - previousPosition_) / dt;
            velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10.0f);
        }
        previousPosition_ = position;
        return;
    }
    if (dt <= 0) return;
    const Vector2 over = overshoot(position);
    float* speeds[2] = {&velocity_.x, &velocity_.y};
    float* coords[2] = {&position.x, &position.y};
    const float overs[2] = {over.x, over.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (overs[axis] != 0) {
            // Spring back towards the edge; the pull-back ends the inertia on that axis.
            *speeds[axis] = 0;
            const float step = overs[axis] * (1.0f - std::exp(-dt / std::max(0.0001f, elasticity)));
            *coords[axis] += std::fabs(overs[axis]) < 0.01f ? overs[axis] : step;
        } else if (inertia) {
            *speeds[axis] *= std::pow(decelerationRate, dt);
            if (std::fabs(*speeds[axis]) < 1.0f) *speeds[axis] = 0;
            *coords[axis] += *speeds[axis] * dt;
        } else {
            *speeds[axis] = 0;
        }
    }
    moveTo(position);
}

void ScrollRect::onDeactivate() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine::ui
