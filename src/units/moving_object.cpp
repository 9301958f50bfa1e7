/*
 * Moves an object with two independent routines, one for moves and one for jumps, each doing one
 * step per frame and none while the game is paused. Every start first stops the routine of its own
 * kind, then stores its arguments and runs the first step at once. The steps write the position
 * and measure the velocity from it, which the landing tests and the look-at rotation read. The
 * late frame measures again and moves the reference position on for the next frame.
 */
#include "units/moving_object.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/util/util_scene.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "units/unit_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {
using engine::Vector2;
using engine::Vector3;
}  // namespace

// Looking along the path and spinning both write the rotation, so switching one on switches the
// other off. Switching one off leaves the other as it was.
void MovingObject::setLookAtTarget(bool value) {
    m_isLookAtTarget = value;
    if (value) m_isRotatable = false;
}

void MovingObject::setRotatable(bool value) {
    m_isRotatable = value;
    if (value) m_isLookAtTarget = false;
}

void MovingObject::setParabolic(bool value, float parabolicMultiply) {
    m_isParabolic = value;
    m_parabolicMultiply = parabolicMultiply;
}

// A UI object without a rectangle falls back to its world position, here and in setMovingPosition.
Vector3 MovingObject::movingPosition() {
    if (isUIObject)
        if (engine::ui::RectTransform* rect = cachedRectTransform()) return rect->anchoredPosition3D();
    return transform().position();
}

void MovingObject::setMovingPosition(Vector3 position) {
    if (isUIObject)
        if (engine::ui::RectTransform* rect = cachedRectTransform()) return rect->setAnchoredPosition3D(position);
    transform().setPosition(position);
}

void MovingObject::moveTo(Vector2 targetPosition, float speed, Action arriveAction) {
    // This has to come first: stopMove clears the arrive action and both kinds of target, so it
    // would wipe the new arguments if called after them.
    stopMove();
    isMoving = true;
    m_speed = speed;
    m_arriveAction = std::move(arriveAction);
    m_moveTargetPosition = targetPosition;
    m_targetTransform = nullptr;
    startMove();
}

void MovingObject::moveTo(engine::Transform& targetTransform, float speed, Action arriveAction) {
    stopMove();
    isMoving = true;
    m_speed = speed;
    m_arriveAction = std::move(arriveAction);
    m_moveTargetPosition = {};
    m_targetTransform = &targetTransform.gameObject();
    startMove();
}

void MovingObject::startMove() {
    if (Util::isActive(gameObject())) {
        const engine::RoutineHandle handle = startRoutine(moveUpdate());
        // An arrival inside the first step may already have started the next move.
        if (!m_moveUpdateRoutine) m_moveUpdateRoutine = handle;
    }
}

void MovingObject::stopMove() {
    isMoving = false;
    m_originDistance = 0.0f;
    if (m_moveUpdateRoutine) stopRoutine(m_moveUpdateRoutine);
    // A moveUpdate that is inside its arrive action compares this number afterwards and sees that
    // its move was ended or replaced.
    ++m_moveGeneration;
    m_arriveAction = nullptr;
    m_moveTargetPosition = {};
    m_targetTransform = nullptr;
    m_moveUpdateRoutine = {};
}

float MovingObject::calculateParabolicYpos(float currentDistance) const {
    // The height is 0 at the start and at the target and greatest halfway. With multiplier 1,
    // speed 10 and a track of 10, halfway gives 5 * (5 * 10 * 0.15 / 10) = 3.75. A faster move
    // flies a higher arc.
    const float h =
        m_parabolicMultiply * (m_originDistance - currentDistance) * (currentDistance * m_speed * 0.15f / m_originDistance);
    // A track of length 0 divides 0 by 0; the result counts as no height.
    return std::isfinite(h) ? h : 0.0f;
}

engine::Routine MovingObject::moveUpdate() {
    const std::uint64_t generation = m_moveGeneration;
    // The first measurement then covers this move's first step only, not a displacement from
    // before it.
    m_prevPosition = movingPosition();
    Vector3 realTarget{m_moveTargetPosition + m_offset};
    const Vector2 startPoint = movingPosition().xy();
    // The parabola advances this point along the straight line and adds the height on top.
    // Stepping from the raised position instead would add the height again each frame.
    Vector3 trackPoint = movingPosition();
    for (;;) {
        if (!GameManager::isPause) {
            engine::GameObject* followed = m_targetTransform.get();
            // A followed object is placed by its world position, also for a UI object.
            auto write = [&](Vector3 p) {
                if (followed != nullptr)
                    transform().setPosition(p);
                else
                    setMovingPosition(p);
            };
            // If the followed object is gone, realTarget keeps its last value and the move goes on
            // to that point.
            if (followed != nullptr) realTarget = followed->transform().position() + Vector3{m_offset};
            // Measured anew each step because a followed target changes the length of the track.
            m_originDistance = Vector2::distance(startPoint, realTarget.xy());
            Vector3 p = movingPosition();
            const Vector2 d = realTarget.xy() - p.xy();
            const float step = m_speed * GameManager::deltaTime();
            // Comparing squares spares a root. The test is strict, so a target exactly one step
            // away counts as reached.
            if (step * step < d.sqrMagnitude()) {
                isMoving = true;
                // A purely vertical move keeps the present facing.
                if (realTarget.x != p.x && !m_isFixedDirection)
                    setDirection(d.normalized().x > 0.0f ? Direction::Right : Direction::Left);
                if (!m_isParabolic) {
                    p += Vector3{d.normalized() * step};
                } else {
                    const Vector2 along = (realTarget.xy() - trackPoint.xy()).normalized() * step;
                    trackPoint += Vector3{along};
                    const float h = calculateParabolicYpos(Vector2::distance(trackPoint.xy(), realTarget.xy()));
                    p = {trackPoint.x, trackPoint.y + h, p.z};
                }
                write(p);
                // The reference position is left alone here; otherwise the late frame would
                // measure no displacement and reset the velocity to 0.
                calculateVelocity(false);
                const float sign = static_cast<float>(static_cast<std::int32_t>(currentDirection));
                if (m_isLookAtTarget) {
                    // Facing left mirrors the object, so its right axis must point against the
                    // velocity for the picture to point along it.
                    transform().setRight(velocity.normalized() * sign);
                } else if (m_isRotatable) {
                    Vector3 euler = transform().localEulerAngles();
                    // The spin follows the distance, not the time: 720 degrees per unit, so a step
                    // of 0.1 to the right turns it by -72 degrees.
                    euler.z += step * sign * -720.0f;
                    transform().setLocalEulerAngles(euler);
                }
            } else {
                write({realTarget.x, realTarget.y, p.z});
                // With m_isDontStop the routine stays on after an arrival. The action runs once
                // per arrival, and again only after the target has moved more than a step away and
                // been caught up with.
                const bool wasMoving = isMoving;
                isMoving = false;
                if (wasMoving && m_arriveAction) {
                    // A new move clears m_arriveAction, which would destroy the function while it
                    // runs; the copy keeps it alive.
                    Action arrive = m_arriveAction;  // the action may start another move
                    arrive();
                    // The routine handle may now belong to the next move, so it must not be
                    // cleared here.
                    if (generation != m_moveGeneration) co_return;
                }
                if (!m_isDontStop) {
                    m_moveUpdateRoutine = {};
                    co_return;
                }
            }
            setMovingPosition(p);
        }
        co_await engine::nextFrame();
    }
}

void MovingObject::jump(Vector2 jumpVelocity, Action arriveAction) {
    // stopJump clears the push and the landing height, so it runs before they are set.
    stopJump();
    m_arriveActionForJump = std::move(arriveAction);
    m_currentJumpVelocity = jumpVelocity;
    m_arriveYPos.reset();
    ++m_jumpStartCount;
    if (Util::isActive(gameObject())) {
        const engine::RoutineHandle handle = startRoutine(jumpUpdate());
        if (!m_jumpUpdateRoutine) m_jumpUpdateRoutine = handle;
    }
}

void MovingObject::jumpTo(Vector2 jumpVelocity, float arriveYPos, Action arriveAction) {
    stopJump();
    m_arriveActionForJump = std::move(arriveAction);
    m_currentJumpVelocity = jumpVelocity;
    m_arriveYPos = arriveYPos;
    ++m_jumpStartCount;
    if (Util::isActive(gameObject())) {
        const engine::RoutineHandle handle = startRoutine(jumpToUpdate());
        if (!m_jumpUpdateRoutine) m_jumpUpdateRoutine = handle;
    }
}

// The arrive action stays stored, which lets jumpUpdate stop the jump first and run the action
// afterwards.
void MovingObject::stopJump() {
    if (m_jumpUpdateRoutine) stopRoutine(m_jumpUpdateRoutine);
    m_jumpUpdateRoutine = {};
    isJumping = false;
    m_arriveYPos.reset();
    m_currentJumpVelocity = {};
}

void MovingObject::runJumpArriveAction() {
    if (!m_arriveActionForJump) return;
    Action arrive = m_arriveActionForJump;  // the action may start another jump
    arrive();
}

Vector3 MovingObject::jumpStep(float dt) {
    Vector3 p = movingPosition();
    p += Vector3{m_currentJumpVelocity * dt};
    // The push fades out; it is gone at once in a step of 0.2 s or more.
    const float fade = std::min(5.0f * dt, 1.0f);
    // At a step of 0.02 s the fade is 0.1, so a push of 5 becomes 4.5.
    m_currentJumpVelocity = m_currentJumpVelocity + (Vector2{} - m_currentJumpVelocity) * fade;
    // m_currentGravity is a falling speed that the callers raise before each step: with gravity
    // 9.8 and 0.02 s it is 0.196 after the first step.
    p.y -= m_currentGravity * dt;
    setMovingPosition(p);
    calculateVelocity(false);
    return p;
}

GroundObject* MovingObject::jumpGround(const engine::Ref<UnitObject>& unit, Vector2 position) {
    if (UnitObject* u = unit.get())
        if (GroundObject* ground = u->currentStayingGround.get()) return ground;
    return GroundManager::getStayingGround(position);
}

engine::Routine MovingObject::jumpUpdate() {
    isJumping = true;
    m_currentGravity = 0.0f;
    // Null for an object that is not a unit; jumpGround then looks the ground up by position.
    const engine::Ref<UnitObject> unit = dynamic_cast<UnitObject*>(this);
    for (;;) {
        if (!GameManager::isPause) {
            GroundObject* ground = jumpGround(unit, movingPosition().xy());
            if (ground == nullptr) {
                // Stopping comes before the action, so a jump started by the action is not
                // cancelled.
                stopJump();
                runJumpArriveAction();
                co_return;
            }
            const float dt = GameManager::deltaTime();
            m_currentGravity += m_gravity * dt;
            Vector3 p = jumpStep(dt);
            // The landing height is known once the object is above the surface.
            if (const float surface = GroundManager::getStayingGroundPosition(p.xy(), ground).y; surface <= p.y)
                m_arriveYPos = surface;
            // The velocity test keeps a rising object from landing. Jumping from 1.9 through a
            // surface at 2, it gets its landing height only above 2 and lands on the way down.
            if (m_arriveYPos && p.y <= *m_arriveYPos && velocity.y <= 0.0f) {
                p.y = *m_arriveYPos;
                setMovingPosition(p);
                stopJump();
                runJumpArriveAction();
                co_return;
            }
        }
        co_await engine::nextFrame();
    }
}

engine::Routine MovingObject::jumpToUpdate() {
    const std::uint64_t started = m_jumpStartCount;
    isJumping = true;
    m_currentGravity = 0.0f;
    for (;;) {
        if (!GameManager::isPause) {
            const float dt = GameManager::deltaTime();
            m_currentGravity += m_gravity * dt;
            Vector3 p = jumpStep(dt);
            if (m_arriveYPos && p.y <= *m_arriveYPos && velocity.y <= 0.0f) {
                // Copied because the arrive action may reset or replace m_arriveYPos.
                const float arriveY = *m_arriveYPos;
                // Unlike in jumpUpdate, the action runs before the jump is stopped, so it still
                // sees isJumping as true.
                runJumpArriveAction();
                if (started != m_jumpStartCount) co_return;  // the action started the next jump
                p.y = arriveY;
                setMovingPosition(p);
                stopJump();
                co_return;
            }
        }
        co_await engine::nextFrame();
    }
}

void MovingObject::onLateFrame() { calculateVelocity(true); }

void MovingObject::setDirection(Direction targetDirection) {
    currentDirection = targetDirection;
    Vector3 scale = transform().localScale();
    // Taking the absolute value first makes repeated calls harmless: 1.5 facing left becomes -1.5
    // and stays so.
    const float x = targetDirection == Direction::Left ? -std::fabs(scale.x) : std::fabs(scale.x);
    if (x == scale.x) return;
    scale.x = x;
    transform().setLocalScale(scale);
}

MovingObject::Direction MovingObject::calculateDirection(Vector2 startPosition, Vector2 targetPosition) {
    return (targetPosition - startPosition).normalized().x > 0.0f ? Direction::Right : Direction::Left;
}

void MovingObject::calculateVelocity(bool isSyncPrevPosition) {
    const Vector3 now = movingPosition();
    // The first measurement has no earlier position and gives 0.
    if (!m_prevPosition) m_prevPosition = now;
    const float dt = GameManager::deltaTime();
    // A frame without game time (time scale 0) has no velocity, never 0 / 0.
    velocity = dt > 0.0f ? (now - *m_prevPosition) / dt : Vector3{};
    if (isSyncPrevPosition) m_prevPosition = now;
}
