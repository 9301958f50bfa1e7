#pragma once

#include <vector>

#include "core/manager_singleton.h"
#include "engine/core/object.h"

class FieldObject;
class GroundObject;

// The walkable ground of the current field. Only the platform layout is here yet; the ground
// queries, snapping and routes come with the route work.
class GroundManager : public ManagerSingleton<GroundManager> {
    VELOR_CLASS(GroundManager)
public:
    // The placement grid of platforms: storeys stand floorYInterval apart.
    static constexpr float floorXInterval = 0.5f;
    static constexpr float floorYInterval = 1.0f;

    // One platform's baked routes: the platforms reachable from it and one route per target.
    struct GroundSavablePathData {
        struct PathData {
            engine::Ref<GroundObject> pathTargetGround;
            std::vector<engine::Ref<GroundObject>> pathData;
        };
        engine::Ref<GroundObject> currentGround;
        std::vector<engine::Ref<GroundObject>> movableGroundList;
        std::vector<PathData> pathDataList;
    };

    // The current field's platforms, the floor last when the field's list lacks it.
    std::vector<engine::Ref<GroundObject>> m_totalFieldGroundList;

    // Does not join the start and end hooks.
    void addManagerAction() override {}
    // Gathers the field's platforms and lays each out, then lets the camera re-read the field.
    // Stand-in for the rest: snapping the registered objects comes with the ground queries.
    virtual void refreshGroundObjectList(FieldObject& currentField);
};
