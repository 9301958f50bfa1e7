#pragma once

#include <map>
#include <vector>

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "world/field_manager.h"
#include "world/ground_manager.h"
#include "world/world_manager_types.h"

class FieldComponentObject;
class GroundObject;
class MonsterSpawner;
class NPCObject;

// The root of a field template: its size, portals, platforms, decorations, spawn points, NPCs and
// the two baked tables (routes between platforms, platforms per area cell).
class FieldObject : public ObjectBase {
    VELOR_CLASS(FieldObject)
public:
    using GroundRef = engine::Ref<GroundObject>;
    using GroundList = std::vector<GroundRef>;

    // Width and height in world units; the field spans x from -width / 2 to +width / 2.
    engine::Vector2 fieldArea{};
    bool isInitedField = false;
    // The world whose art the field's decorations and platforms use.
    WorldManagerTypes::WorldType worldType = WorldManagerTypes::WorldType::None;
    FieldManager::FieldType currentFieldType = FieldManager::FieldType::None;
    engine::Ref<engine::GameObject> inPortal;
    engine::Ref<engine::GameObject> outPortal;
    std::vector<GroundManager::GroundSavablePathData> pathData;
    std::vector<FieldManager::FieldAreaData> areaData;
    // Built by initField from pathData and areaData; keyed by the platform's object.
    std::map<const GroundObject*, GroundList> accessableMovableData;
    std::map<const GroundObject*, std::map<const GroundObject*, GroundList>> accessablePathData;
    std::map<int, GroundList> areaGroundListData;
    GroundRef bottomGroundObject;
    std::vector<engine::Ref<FieldComponentObject>> totalFieldComponentList;
    // The field's spawn points in spawner-index order.
    std::vector<engine::Ref<MonsterSpawner>> totalMonsterSpawnerList;
    // The platforms (the floor may or may not be among them).
    GroundList totalGroundObjectList;
    std::vector<engine::Ref<NPCObject>> totalNPCObjectList;

    // Sets the object up for a field: NPCs, the route and area maps, the world's art, the
    // platforms, the spawn points and the portals.
    void initField(FieldManager::FieldType fieldType);
    void deInitField();
    void refreshComponent(bool clear);
    // Shows or hides the portals for the current game mode.
    virtual void refreshPortal();
    // A spawn point drawn uniformly; callers ask only when the field has some.
    MonsterSpawner* getRandomMonsterSpawner() const;

    engine::Vector2 leftVertextPoint() const { return {-fieldArea.x / 2.0f, 0.0f}; }
    engine::Vector2 rightVertextPoint() const { return {fieldArea.x / 2.0f, 0.0f}; }
    engine::Vector2 topVertextPoint() const { return {0.0f, fieldArea.y + 3.04f}; }
};
