/*
 * Walks units to a point, a portal or another unit by giving them move and jump orders frame by
 * frame. The shorter startPathFind forms fill in what the caller left out, and the longest one
 * replaces the unit's job and starts pathFindRoutine as a coroutine. The routine gets a route from
 * GroundManager and works through its entries, crossing from ground to ground until the last. When
 * the route no longer fits, it starts the job again from the job's own parameters instead of
 * repairing the route. The job object is shared between the routine and the
 * m_pathFindingCoroutines map, whose key is the unit.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "units/auto_playable_unit_object.h"
#include "units/character_object.h"
#include "units/joystick_controller.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using engine::Vector2;
using Input = CharacterManager::InputType;
using FieldType = FieldManager::FieldType;
using State = StateManager::State;

// How far above a portal its goal point lies, so that the ground under it is found.
constexpr float kPortalRaise = 0.2f;
// The most a plain jump climbs from where the unit stands.
constexpr float kJustJumpHeight = GroundManager::justJumpHeight;
// A follower closer than the follow distance less this stands still.
constexpr float kFollowSlack = 0.2f;
// Where an edge walk aims on the next platform, in from its near end; past this gap beyond the
// platform's end it jumps.
constexpr float kEdgeInset = 0.2f;
constexpr float kEdgeJumpGap = 0.6f;
// An edge jump steers until the target reaches this far past the move point.
constexpr float kSteerReach = 1.0f;
// The wait after the player's own input before the job starts again.
constexpr float kManualInputWait = 0.5f;
// How far below the feet the ground to drop onto is looked for.
constexpr float kDropProbe = 0.1f;

FieldObject* currentFieldObject() {
    const FieldManager* fields = FieldManager::instance();
    return fields != nullptr ? fields->currentFieldObject.get() : nullptr;
}

Vector2 portalGoal(bool outPortal) {
    FieldObject* field = currentFieldObject();
    const engine::GameObject* portal = field == nullptr ? nullptr : (outPortal ? field->outPortal.get() : field->inPortal.get());
    // A missing field or portal gives the noTargetPosition marker, so the result is a point in
    // every case.
    if (portal == nullptr) return CharacterManager::noTargetPosition;
    return portal->transform().position().xy() + Vector2{0.0f, kPortalRaise};
}

// The unit's own field: its record's, or the one on screen for a unit without a record.
FieldType ownField(AutoPlayableUnitObject& unit) {
    const CharacterObject* character = unit.myCharacterObject();
    // The routine compares this field with the job's target field to decide whether the way leads
    // through a portal.
    if (character != nullptr && character->currentCharacterData != nullptr) return character->currentCharacterData->currentFieldType;
    return FieldManager::currentFieldType();
}

// Whether the unit stands on the ground's surface, within tolerance of it.
bool standsOn(const UnitObject& unit, GroundObject* ground, float tolerance = AutoPlayableUnitObject::groundTolerance) {
    if (ground == nullptr) return false;
    const Vector2 p = unit.transform().position().xy();
    // Only the height is compared. A caller that also needs the unit between the ground's ends
    // must test that itself, as the isOnTarget check does.
    return std::fabs(p.y - GroundManager::getStayingGroundPosition(p, ground).y) <= tolerance;
}

// There is no answer for standing still. Callers compare the distance in x with one step and set
// NoMoveInput themselves.
Input toward(Vector2 from, Vector2 to) {
    return MovingObject::calculateDirection(from, to) == MovingObject::Direction::Left ? Input::MoveLeft : Input::MoveRight;
}

// An empty path counts as no route, because the routine reads entry 0 and back() without a further
// test.
bool hasRoute(const std::optional<GroundManager::Path>& route) { return route.has_value() && !route->empty(); }

}  // namespace

// ---- the forms ----

void CharacterManager::startPathFind(AutoPlayableUnitObject* character, FieldType targetField, Vector2 targetPosition, GroundObject* targetGround,
                                     std::function<void()> arriveAction, UnitObject* targetUnitObject, float stopDistance,
                                     bool justGoToOutPortal, bool fromAutoHunt) {
    if (character == nullptr) return;
    // The old job goes first, so that a unit never has two routines giving it orders.
    stopPathFind(character);
    CharacterManager* manager = instance();
    if (manager == nullptr) return;
    character->isPathFindPlaying = true;
    auto job = std::make_shared<PathFindParameter>();
    job->character = character;
    job->targetField = targetField;
    job->targetPosition = targetPosition;
    job->followTargetUnitObject = targetUnitObject;
    job->stopDistnace = stopDistance;
    job->targetGround = targetGround;
    job->arriveAction = std::move(arriveAction);
    job->justGoToOutPortal = justGoToOutPortal;
    job->fromAutoHunt = fromAutoHunt;
    // Registered before the first step runs, since that step may already end or replace the job.
    m_pathFindingCoroutines[character] = job;
    const engine::RoutineHandle routine = manager->startRoutine(pathFindRoutine(job, character));
    // The first step may have ended the job inside startRoutine, and a stopped job must not be
    // given a handle.
    if (!job->isStopped) job->coroutine = routine;
    // No handle on a job that is still live means nothing will run it, so the registration and the
    // flag are undone. The isStopped test keeps this away from a job that its own first step has
    // already ended.
    if (!routine && !job->isStopped) {
        removePathFindJob(character);
        character->isPathFindPlaying = false;
    }
}

void CharacterManager::startPathFind(AutoPlayableUnitObject* character, FieldType targetField, Vector2 targetPosition,
                                     std::function<void()> arriveAction, UnitObject* targetUnitObject, float stopDistance,
                                     bool justGoToOutPortal, bool fromAutoHunt) {
    (void)fromAutoHunt;
    if (character == nullptr) return;
    // A unit to follow overrides whatever point the caller passed.
    if (targetUnitObject != nullptr) targetPosition = targetUnitObject->transform().position().xy();
    const FieldType current = FieldManager::currentFieldType();
    GroundObject* targetGround = nullptr;
    // On the same field the ground under the goal is wanted, on another the ground under the
    // portal that leads there. Fields are compared by enum order: a higher target goes by the out
    // portal, a lower one by the in portal.
    if (targetField == current)
        targetGround = GroundManager::getStayingGround(targetPosition);
    else
        targetGround = GroundManager::getStayingGround(portalGoal(targetField > current));
    startPathFind(character, targetField, targetPosition, targetGround, std::move(arriveAction), targetUnitObject, stopDistance,
                  justGoToOutPortal, false);
}

void CharacterManager::startPathFind(AutoPlayableUnitObject* character, FieldType targetField, std::function<void()> arriveAction,
                                     bool fromAutoHunt) {
    (void)fromAutoHunt;
    // With no point given, this form serves to reach a field. If the unit is already there, the
    // routine runs the arrive action at once.
    startPathFind(character, targetField, noTargetPosition, std::move(arriveAction), nullptr, 0.0f, false, false);
}

void CharacterManager::startPathFind(const PathFindParameter& parameter) {
    // Copies: the unit's registered job, maybe this very one, goes before the new one starts.
    AutoPlayableUnitObject* character = parameter.character.get();
    std::function<void()> arriveAction = parameter.arriveAction;
    // The stored target ground is not handed on: the form called here looks it up again, because
    // the field on screen or the followed unit's position may have changed since the job was made.
    startPathFind(character, parameter.targetField, parameter.targetPosition, std::move(arriveAction),
                  parameter.followTargetUnitObject.get(), parameter.stopDistnace, parameter.justGoToOutPortal, false);
}

void CharacterManager::startPathFind(AutoPlayableUnitObject* character, bool justGoToOutPortal, bool fromAutoHunt) {
    (void)fromAutoHunt;
    if (character == nullptr) return;
    // The target is the unit's own field, so only justGoToOutPortal gives this job somewhere to
    // go. Without it the routine ends at once.
    startPathFind(character, ownField(*character), noTargetPosition, [] {}, nullptr, 0.0f, justGoToOutPortal, false);
}

void CharacterManager::startPathFind(AutoPlayableUnitObject* character, UnitObject* targetUnitObject, float stopDistance) {
    // The point can stay open, since the form called here takes it from the target unit.
    startPathFind(character, FieldManager::currentFieldType(), noTargetPosition, [] {}, targetUnitObject, stopDistance, false, false);
}

void CharacterManager::startPathFind(AutoPlayableUnitObject* character, Vector2 targetPosition, std::function<void()> arriveAction) {
    if (character == nullptr) return;
    startPathFind(character, ownField(*character), targetPosition, std::move(arriveAction), nullptr, 0.0f, false, false);
}

// Picks the x of the edge from which to cross. A target lying wholly within the unit's ground
// gives one of the target's ends, any other target one of the unit's own. With the unit on 0 to 10
// and a level target on 12 to 15, a is 225 and b is 4, so the walk goes to 10. A target on 6 to 8
// gives a = 64 and b = 16, and the walk goes to its left end, 6.
float CharacterManager::getEdgeWalkX(float unitX, GroundObject& unitGround, GroundObject& targetGround) {
    const Vector2 ul = unitGround.leftPosition(), ur = unitGround.rightPosition();
    const Vector2 tl = targetGround.leftPosition(), tr = targetGround.rightPosition();
    // The bottom ground goes by the unit's own distance to the target's ends, and a tie takes the
    // left one: from 5, a target on 2 to 8 gives 2.
    if (unitGround.isBottomGround) return std::fabs(unitX - tl.x) <= std::fabs(unitX - tr.x) ? tl.x : tr.x;
    // The ends as points: on a slope their heights weigh in too.
    const float a = (ul - tr).sqrMagnitude();
    const float b = (ur - tl).sqrMagnitude();
    const bool isWithin = tl.x >= ul.x && tr.x <= ur.x;
    return isWithin ? (a > b ? tl.x : tr.x) : (a > b ? ur.x : ul.x);
}

// ---- the job ----

engine::Routine CharacterManager::pathFindRoutine(std::shared_ptr<PathFindParameter> job, const AutoPlayableUnitObject* unitKey) {
    // A unit back in its pool ends its job; nothing of the unit is touched then.
    const auto alive = [&job]() -> AutoPlayableUnitObject* { return job->character.get(); };
    // unitKey serves only to find the map entry once the unit reference is empty, and must not be
    // dereferenced.
    const auto end = [&job, unitKey] {
        if (job->character.get() != nullptr)
            stopPathFind(job->character.get());
        else
            removePathFindJob(unitKey);
    };
    AutoPlayableUnitObject* unit = alive();
    if (unit == nullptr) {
        end();
        co_return;
    }

    // Set-up: the goal, and whether it lies behind a portal.
    const bool isFollowing = job->followTargetUnitObject.get() != nullptr;
    bool isPortal = false;
    Vector2 goal = job->targetPosition;
    // This flag wins over the field comparison, so the job heads for the out portal even if the
    // target field is the unit's own.
    if (job->justGoToOutPortal) {
        isPortal = true;
        goal = portalGoal(true);
    } else if (unit->myCharacterObject() != nullptr) {
        const FieldType own = ownField(*unit);
        if (own != job->targetField) {
            isPortal = true;
            // Equal fields are ruled out by the test above, so this agrees with the > used where
            // the target ground is looked up.
            goal = portalGoal(job->targetField >= own);
        }
    }
    // No point to walk to (a field request on its own field): the job ends at once.
    if (!isPortal && !isFollowing && goal == noTargetPosition) {
        // The action is copied out and called last. It may start a new job for the same unit,
        // which an end() after it would stop.
        std::function<void()> arrive = job->arriveAction;
        end();
        if (arrive) arrive();
        co_return;
    }

    const Vector2 start = unit->transform().position().xy();
    std::optional<GroundManager::Path> route;
    if (UnitObject* followed = job->followTargetUnitObject.get())
        route = GroundManager::getPath(start, followed->transform().position().xy());
    else if (GroundObject* target = job->targetGround.get())
        route = GroundManager::getPath(start, goal, unit->currentStayingGround.get(), target);
    else
        route = GroundManager::getPath(start, goal);

    if (!hasRoute(route)) {
        // No route: a short wander, then a new try.
        const int roll = engine::Random::range(0, 100);
        // Rolls 0 to 32 go left, 33 to 65 go right and the rest stand still, about a third each.
        const Input order = roll < 33 ? Input::MoveLeft : roll < 66 ? Input::MoveRight : Input::NoMoveInput;
        const float duration = engine::Random::range(0.1f, 0.3f);
        float elapsed = 0.0f;
        while (elapsed < duration) {
            // The unit may go back to its pool during any wait, so the pointer is read anew after
            // each one before it is used.
            if ((unit = alive()) == nullptr) {
                end();
                co_return;
            }
            unit->receiveOrder(order, false);
            co_await engine::nextFrame();
            // Paused time does not count, here or in the manual wait below, so a pause cannot use
            // the time up.
            if (!GameManager::isPause) elapsed += GameManager::deltaTime();
        }
        if (alive() == nullptr) {
            end();
            co_return;
        }
        // The new try plans from where the wander has left the unit. The return after it keeps
        // this routine from giving orders beside its successor.
        startPathFind(*job);
        co_return;
    }
    job->currentPathData = std::move(*route);

    // The walk's state.
    std::size_t index = 0;
    GroundObject* targetGround = job->currentPathData[0].currentGround.get();
    // Empty until a first direction is chosen. The edge walk in 8d then orders a standstill for
    // one frame before it turns toward its move point.
    std::optional<Input> direction;
    Vector2 movePoint{};
    bool isJumpToTarget = false;
    bool isEdgeJump = false;
    bool isEdgeJumpSteered = false;
    // The grounds in the order the unit stood on them, the latest at the back. Step 5 uses it to
    // notice a fall back to an earlier one.
    std::vector<GroundObject*> stoodOn;
    bool wasInAir = false;
    Vector2 followPoint{};
    engine::Ref<GroundObject> followGround;
    bool wasDead = false;
    bool wasFieldChange = false;
    bool wasManualInput = false;
    bool wasCrowdControl = false;
    float manualWait = 0.0f;
    // The jump orders carry the callback below and it may be called after the job is gone, so it
    // holds the job weakly and leaves a stopped one alone.
    const std::weak_ptr<PathFindParameter> weakJob = job;
    const auto arriveMark = [weakJob] {
        if (const auto j = weakJob.lock(); j != nullptr && !j->isStopped) j->isArrived = true;
    };
    // A restart on the next frame, as the loop check and an unreachable ground ask.
    bool restartNextFrame = false;

    for (;;) {
        if ((unit = alive()) == nullptr) {
            end();
            co_return;
        }
        if (restartNextFrame) {
            startPathFind(*job);
            co_return;
        }
        // 1. Interruptions: the player's own input, a move between fields, a stun or a knock-back.
        const bool isManual = unit->isMine && JoystickController::isDetectedAnyInput();
        const bool isCrowdControl = unit->isExistCC(UnitManager::CrowdControlType::Stun) ||
                                    unit->isExistCC(UnitManager::CrowdControlType::Knockback);
        if (isManual || FieldManager::isFieldChanging || isCrowdControl) {
            // The routine gives no orders while the interruption lasts. The was flags keep its
            // cause, which has passed by the time the loop gets beyond this step.
            unit->isPathFindPlaying = false;
            wasDead = wasDead || unit->isDead();
            if (unit->isMine) {
                // The field change is tested first, so input in the same frame does not count as
                // manual, and step 2 can restart without the manual wait.
                if (FieldManager::isFieldChanging)
                    wasFieldChange = true;
                else if (isManual)
                    wasManualInput = true;
            }
            wasCrowdControl = wasCrowdControl || isCrowdControl;
            // Set back on each interrupted frame, so the half second runs from the last input and
            // not from the first.
            manualWait = 0.0f;
            co_await engine::nextFrame();
            continue;
        }
        // 2. After an interruption.
        if (wasDead || wasFieldChange || wasCrowdControl) {
            // The unit may have been thrown to another ground or be in another field, so neither
            // the route nor the index can be relied on. Starting over also decides anew whether a
            // portal is needed.
            startPathFind(*job);
            co_return;
        }
        if (wasManualInput) {
            if (manualWait < kManualInputWait) {
                if (!GameManager::isPause) manualWait += GameManager::deltaTime();
                co_await engine::nextFrame();
                continue;
            }
            if (unit->isMine && isMovingToMapBeforeDie) {
                // The way back to the death field is given up: a fresh decision instead of a restart.
                isMovingToMapBeforeDie = false;
                // The flag and the job are both cleared before checkAutoPlayState runs, so its
                // decision is made with neither in force.
                stopPathFind(unit);
                checkAutoPlayState();
                co_return;
            }
            startPathFind(*job);
            co_return;
        }

        // 3. Where the unit is and how far it walks this frame.
        const Vector2 position = unit->transform().position().xy();
        const bool isOnGround = unit->isStayingOnGround();
        const double speed = unit->currentStat != nullptr ? unit->currentStat->getValue(StatManager::StatType::MoveSpeed) : 0.0;
        // The distance walked in this frame, used below as the tolerance for having reached an x.
        // A speed of 3 and a frame of 0.02 seconds give 0.06; a unit nearer than that would walk
        // past the point.
        const float step = static_cast<float>(speed) * GameManager::deltaTime();
        // Read again each frame, since the index or the route may have changed in the last one.
        targetGround = job->currentPathData[index].currentGround.get();

        // 4. In the air (or dead, or paused): only an edge jump is steered.
        if (unit->isDead() || GameManager::isPause || !isOnGround || unit->isJumping) {
            // Remembered until step 5 sees the unit on the ground again. Death or a pause alone
            // does not count as being in the air.
            wasInAir = wasInAir || !isOnGround || unit->isJumping;
            if (isEdgeJump && !isOnGround && direction) {
                // A target reaching at least 1 past the move point, in the direction of flight,
                // lets the unit hold its direction. A shorter one makes it steer for the point and
                // stop above it. Flying right with the move point at 12.2, a platform ending at 15
                // is long enough (13.2 needed), while one ending at 13 is not.
                if (!isEdgeJumpSteered) {
                    direction = toward(position, movePoint);
                    const bool left = *direction == Input::MoveLeft;
                    if (targetGround != nullptr && ((left && targetGround->leftPosition().x <= movePoint.x - kSteerReach) ||
                                                    (!left && targetGround->rightPosition().x >= movePoint.x + kSteerReach))) {
                        isEdgeJumpSteered = true;
                    } else if (std::fabs(movePoint.x - position.x) <= step) {
                        direction = Input::NoMoveInput;
                        // Set in mid-air but read only after the landing, in step 10, which checks
                        // whether the unit really stands on the target.
                        job->isArrived = true;
                        isEdgeJumpSteered = true;
                    }
                }
                unit->receiveOrder(*direction, false);
            }
            co_await engine::nextFrame();
            continue;
        }

        // 5. A landing back on a ground stood on before starts over; walking across the seam of two
        // grounds that touch (a slope's foot on the floor) is no landing.
        GroundObject* ground = unit->currentStayingGround.get();
        // Taken before the flag is cleared, so that the check below sees a landing in this one
        // frame only.
        const bool hasLanded = wasInAir;
        wasInAir = false;
        if (ground != nullptr && (stoodOn.empty() || stoodOn.back() != ground)) {
            // A unit that went from one ground to a second and then falls back to the first has
            // missed a crossing, so the route is planned anew. Landing again on the ground it has
            // just jumped from does not count, because that is still the last entry.
            if (hasLanded && std::find(stoodOn.begin(), stoodOn.end(), ground) != stoodOn.end()) {
                restartNextFrame = true;
                co_await engine::nextFrame();
                continue;
            }
            stoodOn.push_back(ground);
        }

        // 6. Following a unit.
        float distance = 0.0f;
        if (isFollowing) {
            UnitObject* followed = job->followTargetUnitObject.get();
            // isFollowing was fixed at set-up, so a followed unit that has gone ends the job here,
            // without the arrive action, and does not turn it into a walk to a point.
            if (followed == nullptr) {
                end();
                co_return;
            }
            const Vector2 at = followed->transform().position().xy();
            distance = Vector2::distance(position, at);
            // The stop distance sets three ranges. With 2, a unit 6 or more away is put straight
            // onto the followed one, from 2 up to 6 the route is kept up to date, and below 1.8
            // the unit stands still in step 7. Between 1.8 and 2 it goes on along the route it
            // has.
            if (distance >= 3.0f * job->stopDistnace) {
                unit->transform().setPosition({at.x, at.y, unit->transform().position().z});
                // The position was changed directly, so the staying ground has to be worked out
                // again before the next frame's steps read it.
                unit->updateStayingGround();
                co_await engine::nextFrame();
                continue;
            }
            if (distance >= job->stopDistnace) {
                GroundObject* under = followed->currentStayingGround.get();
                // Noted only while the followed unit stands on a ground. During its jumps the last
                // such point stays, so no route is planned to a spot in mid-air.
                if (standsOn(*followed, under)) {
                    followPoint = at;
                    followGround = under;
                }
                GroundObject* knownGround = followGround.get();
                if (knownGround != nullptr && !(followPoint == job->currentPathData.back().position)) {
                    // An empty answer keeps the route in use; the next frame plans again.
                    std::optional<GroundManager::Path> next = GroundManager::getPath(position, followPoint, ground, knownGround);
                    if (hasRoute(next)) {
                        job->currentPathData = std::move(*next);
                        // Starts at entry 1 so that a new plan does not send the unit to the
                        // route's first point each time. With a single entry, min(1, 0) gives 0,
                        // which is still in range.
                        index = std::min<std::size_t>(1, job->currentPathData.size() - 1);
                        // Step 3 read this from the old route, so it must be renewed along with
                        // the index.
                        targetGround = job->currentPathData[index].currentGround.get();
                    }
                }
            }
        }

        // Standing where two grounds touch (a slope's foot on the floor, which the unit's ground takes
    // within 0.08) counts as standing on the target.
        const bool isOnTarget = ground != nullptr && targetGround != nullptr &&
                                (ground == targetGround || (position.x >= targetGround->leftPosition().x &&
                                                            position.x <= targetGround->rightPosition().x &&
                                                            standsOn(*unit, targetGround, GroundManager::standingAllowance)));
        bool isReached = false;
        if (isOnTarget) {
            // 7. On the target ground.
            if (isFollowing && distance < job->stopDistnace - kFollowSlack) {
                direction = Input::NoMoveInput;
            } else {
                // Standing on the target ends any edge jump, so 8d is free to begin another for
                // the next entry.
                isEdgeJump = false;
                const bool isEnd = index == 0 || index + 1 == job->currentPathData.size();
                const float x = job->currentPathData[index].position.x;
                // An entry in the middle of the route is done as soon as the unit stands anywhere
                // on its ground. Only the first and the last have an x to walk to.
                if (!isEnd) {
                    direction = Input::NoMoveInput;
                    isReached = true;
                } else if (std::fabs(x - position.x) > step) {
                    direction = position.x < x ? Input::MoveRight : Input::MoveLeft;
                } else {
                    direction = Input::NoMoveInput;
                    isReached = true;
                }
            }
        } else if (ground != nullptr && targetGround != nullptr) {
            // 8. On another ground.
            GroundObject* const u = ground;
            GroundObject* const t = targetGround;
            // Asked each frame, since the unit may have come to a ground from which the target
            // cannot be reached directly.
            if (!GroundManager::isCanMovableGround(u, t)) {
                restartNextFrame = true;
                co_await engine::nextFrame();
                continue;
            }
            if (GroundManager::isCanJustJump(position, u, t)) {
                // Where the target is higher than a plain jump climbs, no jump is ordered, and 8d
                // walks to the point that getJustJumpPosition gives.
                if (GroundManager::getStayingGroundPosition(position, t).y - position.y > kJustJumpHeight) {
                    job->currentPathData[index].position = GroundManager::getJustJumpPosition(position, u, t);
                } else {
                    unit->receiveOrder(Input::Jump, false, arriveMark);
                    // Holds 8d back until the jump's arrival mark comes in, as an edge walk would
                    // otherwise order the unit about in between. Step 10 clears it.
                    isJumpToTarget = true;
                    direction = Input::NoMoveInput;
                }
            } else if (GroundManager::isCanDownJump(position, u, t)) {
                // Another ground may lie between the two, so the drop is ordered only where the
                // ground found just below the feet is the target itself.
                if (GroundManager::getStayingGround({position.x, position.y - kDropProbe}) == t) {
                    unit->receiveOrder(Input::DownJump, false, arriveMark);
                    isJumpToTarget = true;
                    direction = Input::NoMoveInput;
                } else {
                    const float y = u->topPosition().y;
                    const float ul = u->leftPosition().x, ur = u->rightPosition().x;
                    const float tl = t->leftPosition().x, tr = t->rightPosition().x;
                    // An x 0.1 in from an end, chosen so that it lies over both grounds. With u on
                    // 0 to 10, a t on -2 to 6 gives 0.1, one on 5 to 15 gives 9.9 and one on 3 to
                    // 8 gives 3.1.
                    const float x = ul > tl ? ul + 0.1f : ur < tr ? ur - 0.1f : ul < tl ? tl + 0.1f : tr - 0.1f;
                    job->currentPathData[index].position = {x, y};
                }
            }
            if (!isJumpToTarget && !isEdgeJump) {
                // 8d. Walking to an edge.
                const float ul = u->leftPosition().x, ur = u->rightPosition().x;
                const float tl = t->leftPosition().x;
                movePoint = {getEdgeWalkX(position.x, *u, *t), position.y};
                const bool canJustJump = GroundManager::isCanJustJump(position, u, t);
                if (canJustJump) {
                    if (GroundManager::getStayingGroundPosition(position, t).y - position.y > kJustJumpHeight) {
                        movePoint = GroundManager::getJustJumpPosition(position, u, t);
                    } else {
                        movePoint = position;
                        direction.reset();
                    }
                }
                direction = direction ? toward(position, movePoint) : Input::NoMoveInput;
                if (std::fabs(movePoint.x - position.x) <= step) {
                    const bool left = *direction == Input::MoveLeft;
                    if (t->currentFloor < u->currentFloor) {
                        // A unit moving left meets the target's right end first, so the aim is set
                        // in from that end, and the other way round when it moves right.
                        movePoint = left ? Vector2{t->rightTopPosition().x - kEdgeInset, t->rightTopPosition().y}
                                         : Vector2{tl + kEdgeInset, t->rightTopPosition().y};
                        // On the way down a narrow gap is crossed by walking off the edge. With ur
                        // at 10, a target starting at 10.3 puts the aim at 10.5, within 10.6, and
                        // no jump is ordered; one starting at 10.5 puts it at 10.7, and the unit
                        // jumps.
                        if ((left && movePoint.x < ul - kEdgeJumpGap) || (!left && movePoint.x > ur + kEdgeJumpGap))
                            unit->receiveOrder(Input::Jump, false);
                        // Set for a plain walk off the edge as well, because step 4 steers that
                        // fall the same way as a jump.
                        isEdgeJump = true;
                    } else if (canJustJump) {
                        direction = Input::NoMoveInput;
                    } else {
                        movePoint = left ? Vector2{t->rightTopPosition().x - kEdgeInset, t->rightTopPosition().y}
                                         : Vector2{t->leftTopPosition().x + kEdgeInset, t->leftTopPosition().y};
                        isEdgeJump = true;
                        // A target that is not on a lower floor cannot be reached by falling, so
                        // here the jump is ordered whatever the gap.
                        unit->receiveOrder(Input::Jump, false);
                    }
                }
            }
        }

        // 9. This frame's order.
        if (direction) unit->receiveOrder(*direction, false);

        // 10. Arrival at the entry.
        if (job->isArrived) {
            // The mark comes from a jump's callback or from step 4 and is used up here, so that it
            // cannot count for the next entry too.
            job->isArrived = false;
            isJumpToTarget = isEdgeJump = isEdgeJumpSteered = false;
            direction = Input::NoMoveInput;
            if (!isOnTarget) {
                // The jump ended somewhere other than the target ground, so the rest of the route
                // has lost its starting point.
                startPathFind(*job);
                co_return;
            }
            // The route's first and last points are reached by walking to them (step 7).
            if (index != 0 && index + 1 != job->currentPathData.size()) isReached = true;
        }
        if (isReached) {
            if (index + 1 < job->currentPathData.size()) {
                ++index;
            } else if (isPortal) {
                AIManager::removeFromPartyWhoNoFriend();
                unit->receiveOrder(Input::Up, false);
                co_await engine::nextFrame();
                if ((unit = alive()) == nullptr) {
                    end();
                    co_return;
                }
                // The portal has taken the unit only if a field change is running and the unit is
                // in Wait; otherwise the walk to it starts over. On success the loop goes on, step
                // 1 waits the change out, and for a unit with isMine set step 2 then plans again
                // from the new field.
                if (!(FieldManager::isFieldChanging && unit->currentState == State::Wait)) {
                    startPathFind(*job);
                    co_return;
                }
                continue;
            } else if (!isFollowing) {
                // Copied before end() and called after it, for the same reason as in the set-up.
                std::function<void()> arrive = job->arriveAction;
                end();
                if (arrive) arrive();
                co_return;
            } else if (unit->currentState != State::Idle) {
                // Following has no arrival: the unit idles beside its target and the loop runs on,
                // ready to move when the distance grows again.
                unit->setState(State::Idle);
            }
        }
        co_await engine::nextFrame();
    }
}
