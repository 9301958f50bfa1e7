#pragma once

#include <optional>
#include <vector>

#include "core/manager_singleton.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

class FieldObject;
class GroundObject;

// The walkable ground of the current field: which platform a point stands on or falls onto, the
// surface height of a platform at an x, whether a unit can drop or jump from one platform onto
// another and where it takes off, and the waypoints along the field's baked routes.
class GroundManager : public ManagerSingleton<GroundManager> {
    VELOR_CLASS(GroundManager)
public:
    // The placement grid of platforms: storeys stand floorYInterval apart.
    static constexpr float floorXInterval = 0.5f;
    static constexpr float floorYInterval = 1.0f;
    // How far below a surface a point may lie and still stand on it.
    static constexpr float standingAllowance = 0.08f;
    // How far below the feet the platform to drop onto is looked for.
    static constexpr float lowGroundDepth = 0.1f;
    // The highest a take-off point may lie from the surface jumped onto.
    static constexpr float justJumpHeight = 1.1f;
    // A point farther out than this on either axis, like one that is not finite, lies off every
    // field and stands on nothing.
    static constexpr float farthestPosition = 1.0e5f;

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

    // One waypoint of a route: the point to reach and the platform it lies on.
    struct PathData {
        engine::Vector2 position{};
        engine::Ref<GroundObject> currentGround;
    };
    using Path = std::vector<PathData>;
    using GroundList = std::vector<engine::Ref<GroundObject>>;

    // The current field's platforms, the floor last when the field's list lacks it. Handles of a
    // previous field's platforms read as empty once that field is gone.
    GroundList m_totalFieldGroundList;

    // Does not join the start and end hooks.
    void addManagerAction() override {}
    // Gathers the field's platforms and lays each out, snaps every registered object onto them,
    // then lets the camera re-read the field.
    virtual void refreshGroundObjectList(FieldObject& currentField);

    // The platform a point stands on (up to 0.08 below its surface) or falls onto, or nullptr;
    // nullptr too while there is no current field and for a point off every field.
    static GroundObject* getStayingGround(engine::Vector2 position, bool checkOnArea = true);
    // The point of the ground's surface at startPosition.x; startPosition itself without a ground,
    // off a slope's ends, or for a ground without a collider.
    static engine::Vector2 getStayingGroundPosition(engine::Vector2 startPosition, GroundObject* ground);
    // The platform under a point just below it, among all platforms (for dropping down).
    static GroundObject* getLowGround(engine::Vector2 position);
    // The platform under a point raised by extraFloor.
    static GroundObject* getHighGround(engine::Vector2 startPosition, float extraFloor);
    // Whether a unit at startPosition on a can drop onto b, or jump straight up onto it.
    static bool isCanDownJump(engine::Vector2 startPosition, GroundObject* a, GroundObject* b);
    static bool isCanJustJump(engine::Vector2 startPosition, GroundObject* a, GroundObject* b);
    // The take-off point for a jump between a slope and a flat platform; startPosition otherwise.
    static engine::Vector2 getJustJumpPosition(engine::Vector2 startPosition, GroundObject* currnetGround, GroundObject* targetGround);
    // The baked route between two platforms of the current field, or nullptr.
    static const GroundList* getPathWithGroundList(const GroundObject* startGround, const GroundObject* targetGround);
    // The waypoints from one point to another along the baked route, or nothing without a route.
    static std::optional<Path> getPath(engine::Vector2 startPosition, engine::Vector2 targetPosition);
    static std::optional<Path> getPath(engine::Vector2 startPosition, engine::Vector2 targetPosition, GroundObject* startGround,
                                       GroundObject* targetGround);
    // Whether b is among the platforms directly reachable from a.
    static bool isCanMovableGround(const GroundObject* a, const GroundObject* b);
    // Whether targetGround reaches further left (right) than criterionGround; false for a floor.
    static bool isGroundOnLeft(GroundObject* criterionGround, GroundObject* targetGround);
    static bool isGroundOnRight(GroundObject* criterionGround, GroundObject* targetGround);
    // The length of the polyline from startPosition through every waypoint; 0 for none.
    static float calculateTotalPathDistance(engine::Vector2 startPosition, const Path& pathData);
    static float calculateTotalPathDistance(engine::Vector2 startPosition, const std::optional<Path>& pathData);
};
