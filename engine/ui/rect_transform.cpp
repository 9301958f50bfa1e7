/*
 * Computes a node's rectangle from its anchors, pivot, anchored position and size delta, and
 * writes the result into the Transform. Sizes are not cached: size() walks up through the parent
 * rectangles at each call, and rect(), the corners and the hit test build on it. Setters store
 * their fields first and then reach changed(), which lays out this node and the rectangles below
 * it at once.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"

namespace engine::ui {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

RectTransform& rectOf(GameObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p == nullptr ? nullptr : p->getComponent<RectTransform>();
}

void RectTransform::setAnchorMin(Vector2 v) {
    anchorMin_ = v;
    changed();
}
void RectTransform::setAnchorMax(Vector2 v) {
    anchorMax_ = v;
    changed();
}
void RectTransform::setAnchors(Vector2 v) {
    anchorMin_ = anchorMax_ = v;
    changed();
}
void RectTransform::setPivot(Vector2 v) {
    pivot_ = v;
    changed();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    changed();
}
Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, transform().localPosition().z};
}
// Depth goes in first because applyLayout() carries the existing z over when it rewrites the
// position.
void RectTransform::setAnchoredPosition3D(Vector3 v) {
    const Vector3 local = transform().localPosition();
    transform().setLocalPosition({local.x, local.y, v.z});
    setAnchoredPosition({v.x, v.y});
}
void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    changed();
}

// Without a parent rectangle the parent size counts as zero, so the size is just sizeDelta_. With
// a parent 200 wide, anchors 0 to 1 and a delta of -20, the width is 200 * 1 - 20 = 180.
Vector2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p == nullptr ? Vector2{} : p->size();
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// Shifts the delta by the missing amount, so the anchors' share stays untouched: at a width of 180
// with delta -20, asking for 150 gives delta -50.
void RectTransform::setWidth(float width) {
    sizeDelta_.x += width - size().x;
    changed();
}

void RectTransform::setHeight(float height) {
    sizeDelta_.y += height - size().y;
    changed();
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// The opposite corner is read before the fields change, then size and position are rebuilt around
// it. With delta 100, pivot 0.5 and position 0 the offsets are -50 and 50; setting the lower one
// to -70 gives delta 120 and position -10, and the upper one is still 50.
void RectTransform::setOffsetMin(Vector2 v) {
    const Vector2 max = offsetMax();
    sizeDelta_ = {max.x - v.x, max.y - v.y};
    anchoredPosition_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
    changed();
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    sizeDelta_ = {v.x - min.x, v.y - min.y};
    anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
    changed();
}

// The pivot is kept: with these anchors its reference point lies at the same fraction of the
// parent, so the edges meet for any pivot.
void RectTransform::stretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    changed();
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.height, 0}),
            t.transformPoint({r.x + r.width, r.y + r.height, 0}), t.transformPoint({r.x + r.width, r.y, 0})};
}

// Moves the point into local space rather than testing the world corners, so a plain axis-aligned
// check is enough. Points on the edge count as inside.
bool RectTransform::containsWorldPoint(Vector3 world) const {
    const Vector3 local = transform().inverseTransformPoint(world);
    return rect().contains(local.xy());
}

void RectTransform::applyLayout() {
    // With no parent rectangle the local position is left as it is, but the children below are
    // still laid out.
    if (const RectTransform* p = parentRect()) {
        const Rect pr = p->rect();
        // The reference point lies between the anchors at the pivot's fraction: anchors 0.2 and
        // 0.6 with pivot 0.5 give 0.4 of the parent's width, counted from its left edge.
        const float ax = lerp(anchorMin_.x, anchorMax_.x, pivot_.x);
        const float ay = lerp(anchorMin_.y, anchorMax_.y, pivot_.y);
        const Vector3 old = transform().localPosition();
        transform().setLocalPosition({pr.x + pr.width * ax + anchoredPosition_.x, pr.y + pr.height * ay + anchoredPosition_.y, old.z});
    }
    GameObject& go = gameObject();
    // The descent goes on only through children that have a RectTransform themselves.
    for (std::size_t i = 0; i < go.childCount(); ++i)
        if (auto* c = go.child(i)->getComponent<RectTransform>()) c->applyLayout();
}

void RectTransform::changed() { applyLayout(); }

}  // namespace engine::ui
