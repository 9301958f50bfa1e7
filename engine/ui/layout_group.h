#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Where a layout group puts its children inside its padded rectangle.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Places the active children in sibling order, each at its own size. The layout is redone in every
// late frame (before drawing), at once by relayout(), and when the group is switched on.
class LayoutGroup : public Behaviour {
    VELOR_CLASS(LayoutGroup)
public:
    Padding padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Lays out now.
    void relayout() { place(); }
    // The size the children need, padding included.
    virtual Vector2 preferredSize() const = 0;

    void onActivate() override { relayout(); }
    void onLateFrame() override { place(); }

protected:
    virtual void place() = 0;
    std::vector<RectTransform*> activeChildren() const;
    // Offset of a block of `used` size inside `available` for the alignment along one axis
    // (0: start, 0.5: middle, 1: end).
    static float alignOffset(float available, float used, float share) { return (available - used) * share; }
    float horizontalShare() const;
    float verticalShare() const;
};

// Children one under another, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
    VELOR_CLASS(VerticalLayoutGroup)
public:
    Vector2 preferredSize() const override;

protected:
    void place() override;
};

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
    VELOR_CLASS(HorizontalLayoutGroup)
public:
    Vector2 preferredSize() const override;

protected:
    void place() override;
};

// Children in cells of one size, filling rows left to right and then top to bottom.
class GridLayoutGroup : public LayoutGroup {
    VELOR_CLASS(GridLayoutGroup)
public:
    Vector2 cellSize{100, 100};
    Vector2 cellSpacing{};
    // Cells per row; 0 fits as many as the width allows.
    int constraintCount = 0;

    Vector2 preferredSize() const override;

protected:
    void place() override;

private:
    int columns() const;
};

}  // namespace engine::ui
