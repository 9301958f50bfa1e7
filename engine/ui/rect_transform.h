#pragma once

#include <array>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace engine::ui {

// A rectangle in a parent's local space, relative to the pivot (xMin/yMin at the bottom left).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// The layout rectangle of a UI node: anchors and pivot as fractions of the parent's rectangle, an
// anchored position and a size delta in canvas units. It places its object's Transform: the local
// position follows from the parent's rectangle, so a parent's resize moves and stretches children.
class RectTransform : public Behaviour {
    VELOR_CLASS(RectTransform)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    // Sets both anchors to one point.
    void setAnchors(Vector2 v);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    // The anchored position with the local depth as z.
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 v);
    void setSizeDelta(Vector2 v);
    // The rectangle's size in canvas units; setting one axis keeps the other.
    Vector2 size() const;
    void setWidth(float width);
    void setHeight(float height);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Anchors (0,0)-(1,1), offsets 0: covers the parent.
    void stretchToParent();

    // The rectangle around the pivot in this node's own space.
    Rect rect() const;
    // The four corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> worldCorners() const;
    // True when a world point lies inside the rectangle (rotation and scale included).
    bool containsWorldPoint(Vector3 world) const;

    // The parent's layout rectangle, or nullptr at a canvas root.
    RectTransform* parentRect() const;
    // Writes the Transform's local position from the anchors and the parent; children follow.
    void applyLayout();

private:
    void changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

// The layout rectangle of an object, adding one when it has none (every UI node has one).
RectTransform& rectOf(GameObject& object);

}  // namespace engine::ui
