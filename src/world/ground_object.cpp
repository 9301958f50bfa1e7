/*
 * Places a platform, sizes its sprites and box collider, and works out its edge and top points in
 * world units. initGround leads to refreshGround, which turns storey, grid position and width into
 * a transform, draw sizes and a collider size. The point getters read the collider anew on each
 * call, a box first and an edge collider second, so ask for them after the layout. The transform's
 * scale and rotation do not enter the sums.
 */
#include "world/ground_object.h"

#include <string>

#include "core/culling_object.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/game_object.h"
#include "world/field_object.h"
#include "world/ground_manager.h"

namespace {
constexpr float kNoColliderHalfHeight = 0.2f;
constexpr float kWidthFactor = 1.05f;
constexpr float kColliderExtraWidth = 0.8f;
constexpr float kColliderHeightLoss = 0.1f;
constexpr float kBottomImageHeight = 0.7f;
constexpr const char* kBottomImageName = "GroundBottomCenterImage";

// The first point with the least (or most) of key; ties keep the first.
template <class Key>
engine::Vector2 firstBy(const std::vector<engine::Vector2>& points, Key key, bool most) {
    // The list must hold at least one point, since front() of an empty vector is undefined; the
    // callers test for that first.
    engine::Vector2 best = points.front();
    for (const engine::Vector2& p : points)
        if (most ? key(p) > key(best) : key(p) < key(best)) best = p;
    return best;
}
}  // namespace

engine::Vector2 GroundObject::position() const {
    const engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

std::vector<engine::Vector2> GroundObject::slopePoints() {
    // A box collider takes precedence: a platform carrying both kinds counts as flat and its edge
    // points are ignored.
    if (cachedBoxCollider2D() != nullptr) return {};
    engine::EdgeCollider2D* edge = cachedEdgeCollider2D();
    if (edge == nullptr || edge->points.empty()) return {};
    std::vector<engine::Vector2> points;
    points.reserve(edge->points.size());
    const engine::Vector2 p = position();
    for (const engine::Vector2& e : edge->points) points.push_back({e.x + p.x, e.y + p.y});
    return points;
}

engine::Vector2 GroundObject::leftPosition() {
    const engine::Vector2 p = position();
    // The box gives only the x; y stays at the transform's height, not the surface. With x 3,
    // width 5 and offset 0.5 the edge lies at 3 - 2.5 + 0.5 = 1.
    if (engine::BoxCollider2D* box = cachedBoxCollider2D()) return {p.x - box->size.x / 2.0f + box->offset.x, p.y};
    const auto points = slopePoints();
    return points.empty() ? p : firstBy(points, [](engine::Vector2 v) { return v.x; }, false);
}

engine::Vector2 GroundObject::rightPosition() {
    const engine::Vector2 p = position();
    if (engine::BoxCollider2D* box = cachedBoxCollider2D()) return {p.x + box->size.x / 2.0f + box->offset.x, p.y};
    const auto points = slopePoints();
    return points.empty() ? p : firstBy(points, [](engine::Vector2 v) { return v.x; }, true);
}

engine::Vector2 GroundObject::topPosition() {
    const engine::Vector2 p = position();
    if (engine::BoxCollider2D* box = cachedBoxCollider2D()) return {p.x, p.y + box->size.y / 2.0f + box->offset.y};
    const auto points = slopePoints();
    return points.empty() ? engine::Vector2{p.x, p.y + kNoColliderHalfHeight}
                          : firstBy(points, [](engine::Vector2 v) { return v.y; }, true);
}

engine::Vector2 GroundObject::bottomPosition() {
    const engine::Vector2 p = position();
    if (engine::BoxCollider2D* box = cachedBoxCollider2D()) return {p.x, p.y - box->size.y / 2.0f + box->offset.y};
    const auto points = slopePoints();
    return points.empty() ? engine::Vector2{p.x, p.y - kNoColliderHalfHeight}
                          : firstBy(points, [](engine::Vector2 v) { return v.y; }, false);
}

engine::Vector2 GroundObject::leftTopPosition() {
    if (engine::BoxCollider2D* box = cachedBoxCollider2D())
        return {position().x - box->size.x / 2.0f + box->offset.x, topPosition().y};
    // An end point of a slope already lies on its surface, so it serves as the corner too.
    return cachedEdgeCollider2D() != nullptr ? leftPosition() : topPosition();
}

engine::Vector2 GroundObject::rightTopPosition() {
    if (engine::BoxCollider2D* box = cachedBoxCollider2D())
        return {position().x + box->size.x / 2.0f + box->offset.x, topPosition().y};
    return cachedEdgeCollider2D() != nullptr ? rightPosition() : topPosition();
}

void GroundObject::initGround() {
    refreshGround();
    // Must follow refreshGround, which may have moved the platform and resized its sprites; empty
    // handles are skipped.
    for (const auto& ref : totalCullingObjects)
        if (CullingObject* culling = ref.get()) culling->refreshObjectSize();
}

void GroundObject::refreshGround() {
    FieldObject* field = parentField.get();
    engine::SpriteRenderer* main = tagetSpriteRenderer.get();
    engine::BoxCollider2D* box = cachedBoxCollider2D();
    if (isBottomGround) {
        // Without a field the floor keeps its own groundSize. This branch leaves the transform
        // where it is.
        if (field != nullptr) groundSize = field->fieldArea.x;
        if (main == nullptr) return;
        if (box != nullptr && !isCanEditColliderSize) box->size = {groundSize, box->size.y};
        return;
    }

    const float x = groundXGridPosition * 2.0f * GroundManager::floorXInterval;
    // Storey 3 lies at height 0, so storey 1 gives (1 - 3) * 1 = -2 and storey 5 gives 2.
    const float y = static_cast<float>(currentFloor - 3) * GroundManager::floorYInterval;
    transform().setPosition({x, y, 0.0f});
    if (main == nullptr) return;

    const float h = main->size().y;
    const float w = groundSize * kWidthFactor;
    const bool shown = groundSize > 0.0f;
    main->setSize({shown ? w : 0.0f, h});
    for (const auto& ref : sprites) {
        engine::SpriteRenderer* part = ref.get();
        if (part == nullptr || part->gameObject().name().find(kBottomImageName) == std::string::npos) continue;
        if (shown) {
            part->setSize({w, kBottomImageHeight});
            part->setEnabled(true);
        } else {
            part->setSize({0.0f, kBottomImageHeight});
        }
        if (field != nullptr && field->worldType == WorldManagerTypes::WorldType::Florans && part->gameObject().siblingIndex() == 3) {
            engine::GameObject& image = part->gameObject();
            for (std::size_t i = 0; i < image.childCount(); ++i) {
                engine::Transform& t = image.child(i)->transform();
                t.setLocalPosition({t.localPosition().x, 0.05f, 0.0f});
            }
        }
    }
    // Computed from the sprite's height and groundSize, not from the collider's former size, so
    // repeated calls give the same box. A groundSize of 4 gives w = 4.2 and a box 4.2 + 0.8 = 5
    // wide.
    if (!isCanEditColliderSize && box != nullptr) box->size = {w + kColliderExtraWidth, h - kColliderHeightLoss};
}
