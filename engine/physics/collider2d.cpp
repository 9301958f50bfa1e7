/*
 * Turns collider shapes from local to world space and tests points against boxes. Nothing is
 * cached, so each call follows the current transform, offset and size.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

Vector2 BoxCollider2D::worldMin() const {
    const Vector3 a = transform().transformPoint({offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, 0});
    const Vector3 b = transform().transformPoint({offset.x + size.x * 0.5f, offset.y + size.y * 0.5f, 0});
    // A negative scale or size can swap the two corners, so the smaller coordinate is picked for
    // each axis separately.
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 BoxCollider2D::worldMax() const {
    const Vector3 a = transform().transformPoint({offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, 0});
    const Vector3 b = transform().transformPoint({offset.x + size.x * 0.5f, offset.y + size.y * 0.5f, 0});
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool BoxCollider2D::overlapPoint(Vector2 world) const {
    const Vector2 lo = worldMin();
    const Vector2 hi = worldMax();
    // The edges count as inside, so a point on the border shared by two boxes overlaps both.
    return world.x >= lo.x && world.x <= hi.x && world.y >= lo.y && world.y <= hi.y;
}

std::vector<Vector2> EdgeCollider2D::worldPoints() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    // The offset is added before the transform and so is in local units; the order of the points
    // is kept.
    for (Vector2 p : points) out.push_back(transform().transformPoint({p.x + offset.x, p.y + offset.y, 0}).xy());
    return out;
}

}  // namespace engine
