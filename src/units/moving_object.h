#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "engine/scene/transform.h"

class GroundObject;
class UnitObject;

// The base of every scene object that moves itself: a facing, straight, parabolic or following
// moves at a speed, a free jump that lands on the ground and a jump to a given height, and the
// velocity measured after every frame. Everything runs in game time and stands still while the
// game is paused.
class MovingObject : public ObjectBase {
    VELOR_CLASS(MovingObject)
public:
    // Used as a sign factor.
    enum class Direction : std::int32_t { None = -100, Left = -1, Right = 1 };
    using Action = std::function<void()>;

    Direction currentDirection = Direction::None;
    // Units per second of game time, refreshed after every frame and right after each move step.
    engine::Vector3 velocity{};
    // The position this object moves is the anchored position of its UI rectangle.
    bool isUIObject = false;
    bool isMoving = false;
    bool isJumping = false;

    void setOffset(engine::Vector2 offset) { m_offset = offset; }
    void setLookAtTarget(bool value);
    void setRotatable(bool value);
    void setParabolic(bool value, float parabolicMultiply);
    void setFixedDirection(bool value) { m_isFixedDirection = value; }
    // A running move takes the new speed from its next step.
    void setSpeed(float value) { m_speed = value; }
    void setDontStop(bool value) { m_isDontStop = value; }
    void setGravity(float value) { m_gravity = value; }

    // Moves toward a point, or chases a scene object re-read every step. A target within one step
    // is reached inside the call (the arrive action runs before it returns). On an inactive object
    // the arguments are kept and nothing starts.
    void moveTo(engine::Vector2 targetPosition, float speed, Action arriveAction = {});
    void moveTo(engine::Transform& targetTransform, float speed, Action arriveAction = {});
    // Ends a move without its arrive action.
    void stopMove();
    // The parabola's height over the straight track at a distance from the target.
    float calculateParabolicYpos(float currentDistance) const;

    // Lands on a height at or below it (a jump through a platform).
    virtual void jumpTo(engine::Vector2 jumpVelocity, float arriveYPos, Action arriveAction = {});
    // Lands on the ground under the object; without ground it ends at once with its arrive action.
    virtual void jump(engine::Vector2 jumpVelocity, Action arriveAction = {});
    // Ends a jump without its arrive action.
    void stopJump();

    // Measures the velocity after every frame.
    void onLateFrame() override;
    // Left mirrors the local scale, anything else shows it unmirrored.
    virtual void setDirection(Direction targetDirection);
    // -1 facing left, 1 otherwise (also without a facing).
    float getDirection() const { return currentDirection == Direction::Left ? -1.0f : 1.0f; }
    Direction getDirectionEnum() const { return currentDirection; }
    // Right when the target lies to the right, Left otherwise (also straight above or on it).
    static Direction calculateDirection(engine::Vector2 startPosition, engine::Vector2 targetPosition);
    // Displacement since the last synchronised measurement over the frame's game time; 0 for a
    // frame of no game time.
    void calculateVelocity(bool isSyncPrevPosition);

protected:
    // The position moves read and write: the UI rectangle's anchored position for a UI object.
    engine::Vector3 movingPosition();
    void setMovingPosition(engine::Vector3 position);

    engine::Vector2 m_offset{};
    float m_speed = 0.0f;
    Action m_arriveAction;
    engine::Vector2 m_moveTargetPosition{};
    engine::Ref<engine::GameObject> m_targetTransform;
    engine::RoutineHandle m_moveUpdateRoutine;
    bool m_isLookAtTarget = false;
    bool m_isRotatable = false;
    bool m_isParabolic = false;
    float m_parabolicMultiply = 1.0f;
    bool m_isFixedDirection = false;
    float m_originDistance = 0.0f;
    bool m_isDontStop = false;
    engine::Vector2 m_currentJumpVelocity{};
    float m_gravity = 9.8f;
    float m_currentGravity = 0.0f;
    std::optional<float> m_arriveYPos;
    Action m_arriveActionForJump;
    engine::RoutineHandle m_jumpUpdateRoutine;
    std::optional<engine::Vector3> m_prevPosition;

private:
    void startMove();
    engine::Routine moveUpdate();
    engine::Routine jumpUpdate();
    engine::Routine jumpToUpdate();
    // One jump step without ground: gravity, the fading push, the write and the measurement.
    engine::Vector3 jumpStep(float dt);
    void runJumpArriveAction();
    // The ground a free jump lands on: the unit's own ground, else the one under the point.
    static GroundObject* jumpGround(const engine::Ref<UnitObject>& unit, engine::Vector2 position);

    // Raised by every stop of a move and every start of a jump, so a routine can tell when a
    // callback it ran replaced or ended it.
    std::uint64_t m_moveGeneration = 0;
    std::uint64_t m_jumpStartCount = 0;
};
