#pragma once

#include <vector>

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

class MonsterSpawner;

// Stand-in: the field on screen, with only the size and bounds the camera reads. The world
// subsystem fills it in (portals, platforms, area grid).
class FieldObject : public ObjectBase {
    VELOR_CLASS(FieldObject)
public:
    // Width and height in world units; the field spans x from -width / 2 to +width / 2.
    engine::Vector2 fieldArea{};
    // The field's spawn points in spawner-index order.
    std::vector<engine::Ref<MonsterSpawner>> totalMonsterSpawnerList;

    // Shows or hides the portals by whether the way on is open.
    virtual void refreshPortal() {}

    engine::Vector2 leftVertextPoint() const { return {-fieldArea.x / 2.0f, 0.0f}; }
    engine::Vector2 rightVertextPoint() const { return {fieldArea.x / 2.0f, 0.0f}; }
    engine::Vector2 topVertextPoint() const { return {0.0f, fieldArea.y + 3.04f}; }
};
