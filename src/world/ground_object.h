#pragma once

#include <vector>

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"

class CullingObject;
class FieldObject;

// One platform of a field: flat (box collider) or a slope (edge collider, points from left to
// right). The floor is as wide as the field; the others stand on a grid of storeys and size their
// sprites and box collider from their width. The main sprite's draw size is its layout, so the
// platform has no layout rectangle of its own.
class GroundObject : public ObjectBase {
    VELOR_CLASS(GroundObject)
public:
    // The main sprite and the other sprite parts.
    engine::Ref<engine::SpriteRenderer> tagetSpriteRenderer;
    bool isBottomGround = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    engine::Ref<FieldObject> parentField;
    // Storey: sets the height and orders platforms for jumps and drops.
    int currentFloor = 1;
    // Horizontal position of the centre, world units.
    float groundXGridPosition = 0.0f;
    // Width in world units.
    float groundSize = 1.0f;
    // The box collider keeps the size set in the template.
    bool isCanEditColliderSize = false;
    // Visibility objects on the platform; their rectangles are taken once it is laid out.
    std::vector<engine::Ref<CullingObject>> totalCullingObjects;

    // The edge and top points, from the collider (world units).
    engine::Vector2 leftPosition();
    engine::Vector2 rightPosition();
    engine::Vector2 topPosition();
    engine::Vector2 bottomPosition();
    engine::Vector2 leftTopPosition();
    engine::Vector2 rightTopPosition();

    // Lays the platform out.
    void initGround();
    void refreshGround();

private:
    engine::Vector2 position() const;
    // The edge points in world units, when the platform is a slope (no box collider).
    std::vector<engine::Vector2> slopePoints();
};
