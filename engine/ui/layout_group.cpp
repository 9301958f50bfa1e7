/*
 * Measures the active children and places them from the top-left corner of the group's rectangle.
 * The vertical and horizontal groups use preferredSize to find the free space along their main
 * axis, shift the whole block by the alignment's share of it, and then align each child separately
 * on the other axis. The grid instead gives each child the cell size and derives its position from
 * its index. Distances run downwards from the top until placeTopLeft turns them into anchored
 * positions.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine::ui {

namespace {
// Puts a child's top-left corner at (left, top) of its parent's rectangle, in parent space.
void placeTopLeft(RectTransform& child, float left, float top) {
    child.setAnchors({0, 1});
    const Vector2 s = child.size();
    // The anchored position places the pivot, not the corner, and y grows upwards. A 100 by 40
    // child with a centred pivot at left 10, top 20 gets (60, -40).
    const Vector2 pivot = child.pivot();
    // Anchored to the parent's top-left corner.
    child.setAnchoredPosition({left + s.x * pivot.x, -top - s.y * (1.0f - pivot.y)});
}
}  // namespace

std::vector<RectTransform*> LayoutGroup::activeChildren() const {
    std::vector<RectTransform*> out;
    GameObject& go = gameObject();
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        GameObject* c = go.child(i);
        // Tests the child's own flag, so children still count while a parent is inactive. Children
        // without a RectTransform are left out.
        if (c->activeSelf())
            if (auto* r = c->getComponent<RectTransform>()) out.push_back(r);
    }
    return out;
}

float LayoutGroup::horizontalShare() const {
    switch (childAlignment) {
        case ChildAlignment::UpperCenter: case ChildAlignment::MiddleCenter: case ChildAlignment::LowerCenter: return 0.5f;
        case ChildAlignment::UpperRight: case ChildAlignment::MiddleRight: case ChildAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// Offsets are measured from the top, so the lower alignments take the full share.
float LayoutGroup::verticalShare() const {
    switch (childAlignment) {
        case ChildAlignment::MiddleLeft: case ChildAlignment::MiddleCenter: case ChildAlignment::MiddleRight: return 0.5f;
        case ChildAlignment::LowerLeft: case ChildAlignment::LowerCenter: case ChildAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

Vector2 VerticalLayoutGroup::preferredSize() const {
    float w = 0;
    float h = 0;
    const auto kids = activeChildren();
    for (auto* k : kids) {
        w = std::max(w, k->size().x);
        h += k->size().y;
    }
    // Gaps lie only between children: heights 30, 40 and 50 with spacing 10 and padding 5 above
    // and below need 150.
    if (kids.size() > 1) h += spacing * static_cast<float>(kids.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayoutGroup::place() {
    const Rect r = rectOf(gameObject()).rect();
    const Vector2 need = preferredSize();
    // The needed size already includes the padding, so it is compared with the full height. For a
    // need of 150 and top padding 5, a middle alignment in a height of 200 starts at 5 + 25 = 30.
    // In a height of 100 it starts at -20, so the block overflows at both ends.
    float top = padding.top + alignOffset(r.height, need.y, verticalShare());
    for (auto* k : activeChildren()) {
        const Vector2 s = k->size();
        const float inner = r.width - padding.left - padding.right;
        placeTopLeft(*k, padding.left + alignOffset(inner, s.x, horizontalShare()), top);
        top += s.y + spacing;
    }
}

Vector2 HorizontalLayoutGroup::preferredSize() const {
    float w = 0;
    float h = 0;
    const auto kids = activeChildren();
    for (auto* k : kids) {
        w += k->size().x;
        h = std::max(h, k->size().y);
    }
    if (kids.size() > 1) w += spacing * static_cast<float>(kids.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::place() {
    const Rect r = rectOf(gameObject()).rect();
    const Vector2 need = preferredSize();
    float left = padding.left + alignOffset(r.width, need.x, horizontalShare());
    for (auto* k : activeChildren()) {
        const Vector2 s = k->size();
        // The child's own height excludes the padding, so here the padding is taken off the
        // available space instead.
        const float inner = r.height - padding.top - padding.bottom;
        placeTopLeft(*k, left, padding.top + alignOffset(inner, s.y, verticalShare()));
        left += s.x + spacing;
    }
}

int GridLayoutGroup::columns() const {
    if (constraintCount > 0) return constraintCount;
    const float inner = rectOf(gameObject()).size().x - padding.left - padding.right;
    // The last cell needs no gap after it, so one gap is added to the width first: an inner width
    // of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A width too small for
    // one cell still gives one column.
    const int fit = static_cast<int>(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x)));
    return std::max(1, fit);
}

Vector2 GridLayoutGroup::preferredSize() const {
    const int n = static_cast<int>(activeChildren().size());
    // Fewer children than columns ask only for the cells they fill. An empty grid keeps the width
    // of one cell but has no rows.
    const int cols = std::min(columns(), std::max(1, n));
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float w = cols * cellSize.x + std::max(0, cols - 1) * cellSpacing.x;
    const float h = rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::place() {
    const int cols = columns();
    int index = 0;
    for (auto* k : activeChildren()) {
        // Replaces the child's own size. Cells start at the padded top-left corner whatever
        // childAlignment says, and the gaps come from cellSpacing, not spacing.
        k->setSizeDelta(cellSize);
        k->setAnchors({0, 1});
        // With 3 columns, index 4 lands in column 1 of row 1, counting from 0.
        const int col = index % cols;
        const int row = index / cols;
        placeTopLeft(*k, padding.left + col * (cellSize.x + cellSpacing.x), padding.top + row * (cellSize.y + cellSpacing.y));
        ++index;
    }
}

}  // namespace engine::ui
