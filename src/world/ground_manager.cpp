/*
 * Answers which ground lies under a point and how to get from one ground to another in the current
 * field. refreshGroundObjectList fills the shared list of grounds, and the queries read it
 * together with the field's own area, route and reach tables, so it has to run again whenever the
 * field or its grounds change. Standing queries measure the drop from a point to each candidate
 * surface and keep the smallest. getPath takes the stored list of grounds between two platforms
 * and turns it into positions, each worked out from the one before.
 */
#include "world/ground_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/camera_follow.h"
#include "engine/physics/collider2d.h"
#include "units/ground_position_auto_setting_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"

namespace {
using engine::Vector2;

// How far inside a platform's end a walk to it stops.
constexpr float kEndInset = 0.3f;

// Null when there is no manager or no field is loaded, so callers check before touching the
// field's tables.
FieldObject* currentField() {
    const FieldManager* fields = FieldManager::instance();
    return fields != nullptr ? fields->currentFieldObject.get() : nullptr;
}

// A slope's edge points (relative to at), or nullptr for a flat platform or one without points.
const std::vector<Vector2>* slopeOf(GroundObject& ground, Vector2& at) {
    // A box collider wins over an edge collider: a ground with both counts as flat everywhere in
    // this file. When null is returned, at is left untouched.
    if (ground.cachedBoxCollider2D() != nullptr) return nullptr;
    const engine::EdgeCollider2D* edge = ground.cachedEdgeCollider2D();
    if (edge == nullptr || edge->points.empty()) return nullptr;
    const engine::Vector3 p = ground.transform().position();
    at = {p.x, p.y};
    return &edge->points;
}

// The height of the line through a and b at x.
float lineHeight(Vector2 a, Vector2 b, float x) {
    // A vertical segment would divide by zero, so it takes the height of a. An x outside the
    // segment is extrapolated: for a (0,0) and b (4,2), x = 1 gives 0.5 and x = 6 gives 3.
    if (b.x == a.x) return a.y;
    return b.y + (a.y - b.y) * (1.0f - (x - a.x) / (b.x - a.x));
}

// Among candidates in order: the first whose |height - reference| is within reach, else the
// nearest (the first of equals), else fallback.
struct TakeOff {
    Vector2 best{};
    float bestGap = std::numeric_limits<float>::infinity();
    bool found = false;
    bool close = false;
    void offer(Vector2 candidate, float reference) {
        // Once a candidate within reach is taken, later ones are ignored, even nearer ones, so the
        // order of offers matters.
        if (close) return;
        const float gap = std::fabs(candidate.y - reference);
        if (gap <= GroundManager::justJumpHeight) {
            best = candidate;
            close = found = true;
        } else if (gap < bestGap) {
            best = candidate;
            bestGap = gap;
            found = true;
        }
    }
};

// Keeps the ground with the smallest drop d from p to its surface. With p at height 5 and surfaces
// at 4.2 and 3, the drops are 0.8 and 2, so the first wins. A surface above p still counts if it
// is no more than standingAllowance higher, and equal drops keep the earlier ground. best and
// bestD carry over between calls, so several lists can be searched in turn.
void testCandidates(const GroundManager::GroundList& list, Vector2 p, GroundObject*& best, float& bestD) {
    for (const auto& ref : list) {
        GroundObject* g = ref.get();
        if (g == nullptr) continue;
        const float d = p.y - GroundManager::getStayingGroundPosition(p, g).y;
        if (d < -GroundManager::standingAllowance || d >= bestD) continue;
        // This range check is needed because getStayingGroundPosition gives a flat ground's top
        // for any x, and returns p itself, a drop of 0, beside a slope.
        if (g->leftPosition().x <= p.x && p.x <= g->rightPosition().x) {
            best = g;
            bestD = d;
        }
    }
}

const GroundManager::GroundList& allGrounds() {
    // Gives the reference something to bind to when there is no manager; searches then simply find
    // nothing.
    static const GroundManager::GroundList none;
    const GroundManager* grounds = GroundManager::instance();
    return grounds != nullptr ? grounds->m_totalFieldGroundList : none;
}
}  // namespace

// The list is completed before any initGround call, and the grounds are initialised before the
// dependent objects and the camera refresh. A floor that is also in the field's list gets
// initGround twice, so that call has to tolerate repeats.
void GroundManager::refreshGroundObjectList(FieldObject& currentField) {
    m_totalFieldGroundList.clear();
    for (const auto& ground : currentField.totalGroundObjectList)
        if (ground) m_totalFieldGroundList.push_back(ground);
    GroundObject* floor = currentField.bottomGroundObject.get();
    if (floor != nullptr && std::find(m_totalFieldGroundList.begin(), m_totalFieldGroundList.end(), currentField.bottomGroundObject) ==
                                m_totalFieldGroundList.end())
        m_totalFieldGroundList.push_back(currentField.bottomGroundObject);
    for (const auto& ground : currentField.totalGroundObjectList)
        if (GroundObject* g = ground.get()) g->initGround();
    if (floor != nullptr) floor->initGround();
    GroundPositionAutoSettingObject::refreshAll();
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->refreshCameraOffset();
}

// With checkOnArea, the cell holding the point is tried first, then the cells below it down to the
// floor's top; the first cell with a match ends the search. Without it, every ground is tested
// once. Null means no field, a point too far out or nothing beneath it.
GroundObject* GroundManager::getStayingGround(Vector2 position, bool checkOnArea) {
    FieldObject* field = currentField();
    // NaN compares false: a point that is not finite is off every field too.
    const bool onAField = std::fabs(position.x) <= farthestPosition && std::fabs(position.y) <= farthestPosition;
    if (field == nullptr || !onAField) return nullptr;
    const GroundList& all = allGrounds();
    // Null means the area has no entry, and callers then test every ground. An entry with an empty
    // list is different: it matches nothing and the search moves on down.
    auto cellOf = [&](Vector2 p) -> const GroundList* {
        const auto it = field->areaGroundListData.find(FieldManager::getArea(*field, p));
        return it != field->areaGroundListData.end() ? &it->second : nullptr;
    };
    GroundObject* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    const GroundList* first = checkOnArea ? cellOf(position) : nullptr;
    testCandidates(first != nullptr ? *first : all, position, best, bestD);
    // Every platform has been tested already when the area is not used.
    if (best != nullptr || !checkOnArea) return best;

    GroundObject* floor = field->bottomGroundObject.get();
    if (floor == nullptr) return nullptr;
    const float floorTop = floor->topPosition().y;
    // Areas already tested, so that probes landing in the same cell do not test it again.
    std::vector<int> probed{FieldManager::getArea(*field, position)};
    float probeY = position.y;
    // Every probe above the grid's top row reads the top row's cell, probed already: skip them.
    const float gridTop = floor->transform().position().y + FieldManager::fieldAreaInterval * static_cast<float>(FieldManager::getMaxYArea(*field));
    // Moves down by whole intervals, so later probes keep the same spacing. With an interval of 4,
    // a grid top of 10 and a point at 25, three steps are dropped and probing starts from 13.
    if (probeY > gridTop) probeY -= FieldManager::fieldAreaInterval * std::floor((probeY - gridTop) / FieldManager::fieldAreaInterval);
    while (best == nullptr && probeY > floorTop) {
        // Lowered before the duplicate check below, so the loop still advances towards the floor
        // when that check skips a cell.
        probeY -= FieldManager::fieldAreaInterval;
        const Vector2 probe{position.x, probeY};
        const int area = FieldManager::getArea(*field, probe);
        if (std::find(probed.begin(), probed.end(), area) != probed.end()) continue;
        probed.push_back(area);
        const GroundList* cell = cellOf(probe);
        // The probe only selects the cell; drops are still measured from the original position.
        testCandidates(cell != nullptr ? *cell : all, position, best, bestD);
    }
    return best;
}

// The surface point at the start's x. A flat ground answers for any x, even past its ends, while a
// slope answers only within its segments, whose points must run left to right. Otherwise the start
// comes back unchanged, so callers that need a real hit check the range themselves.
Vector2 GroundManager::getStayingGroundPosition(Vector2 startPosition, GroundObject* ground) {
    if (ground == nullptr) return startPosition;
    if (ground->cachedBoxCollider2D() != nullptr) return {startPosition.x, ground->topPosition().y};
    Vector2 at{};
    const std::vector<Vector2>* points = slopeOf(*ground, at);
    if (points == nullptr) return startPosition;
    const float x = startPosition.x;
    for (std::size_t i = 0; i + 1 < points->size(); ++i) {
        const Vector2 a{(*points)[i].x + at.x, (*points)[i].y + at.y};
        const Vector2 b{(*points)[i + 1].x + at.x, (*points)[i + 1].y + at.y};
        if (a.x <= x && x <= b.x) return {x, lineHeight(a, b, x)};
    }
    return startPosition;
}

GroundObject* GroundManager::getLowGround(Vector2 position) {
    // Searching from below the position passes over the surface stood on, provided lowGroundDepth
    // is larger than standingAllowance.
    return getStayingGround({position.x, position.y - lowGroundDepth}, false);
}

GroundObject* GroundManager::getHighGround(Vector2 startPosition, float extraFloor) {
    // The nearest surface under the raised point can be the ground already stood on, so a non-null
    // result does not prove there is a higher one.
    return getStayingGround({startPosition.x, startPosition.y + extraFloor}, true);
}

// Equal floors pass here and in isCanJustJump, which leaves the height to decide. A start exactly
// on b's surface fails both, as the comparisons are strict.
bool GroundManager::isCanDownJump(Vector2 startPosition, GroundObject* a, GroundObject* b) {
    if (a == nullptr || b == nullptr || a == b) return false;
    if (a->currentFloor < b->currentFloor) return false;
    const float x = startPosition.x;
    if (x < b->leftTopPosition().x || x > b->rightTopPosition().x) return false;
    return startPosition.y > getStayingGroundPosition(startPosition, b).y;
}

bool GroundManager::isCanJustJump(Vector2 startPosition, GroundObject* a, GroundObject* b) {
    if (a == nullptr || b == nullptr || a == b) return false;
    if (b->currentFloor < a->currentFloor) return false;
    const float x = startPosition.x;
    if (x < b->leftTopPosition().x || x > b->rightTopPosition().x) return false;
    return startPosition.y < getStayingGroundPosition(startPosition, b).y;
}

// Only moves between a slope and a flat ground look for a take-off point. Flat to flat, slope to
// slope and a search without candidates return the start position.
Vector2 GroundManager::getJustJumpPosition(Vector2 startPosition, GroundObject* currnetGround, GroundObject* targetGround) {
    if (currnetGround == nullptr || targetGround == nullptr) return startPosition;
    const bool fromFlat = currnetGround->cachedBoxCollider2D() != nullptr;
    const bool toFlat = targetGround->cachedBoxCollider2D() != nullptr;
    const Vector2 q = startPosition;
    Vector2 at{};
    TakeOff pick;
    if (!fromFlat && toFlat) {
        const std::vector<Vector2>* points = slopeOf(*currnetGround, at);
        if (points == nullptr) return q;
        const float reference = targetGround->topPosition().y;
        const float left = targetGround->leftPosition().x;
        const float right = targetGround->rightPosition().x;
        for (std::size_t i = 0; i + 1 < points->size(); ++i) {
            const Vector2 a{(*points)[i].x + at.x, (*points)[i].y + at.y};
            const Vector2 b{(*points)[i + 1].x + at.x, (*points)[i + 1].y + at.y};
            if (a.x >= left && b.x <= right) pick.offer({a.x, lineHeight(a, b, q.x)}, reference);
        }
    } else if (fromFlat && !toFlat) {
        const std::vector<Vector2>* points = slopeOf(*targetGround, at);
        if (points == nullptr) return q;
        for (std::size_t i = 0; i + 1 < points->size(); ++i) {
            const Vector2 a{(*points)[i].x + at.x, (*points)[i].y + at.y};
            const Vector2 b{(*points)[i + 1].x + at.x, (*points)[i + 1].y + at.y};
            if (a.x <= q.x && q.x <= b.x) pick.offer({a.x, lineHeight(a, b, q.x)}, q.y);
        }
    }
    return pick.found ? pick.best : q;
}

// Routes are stored per direction and keyed by ground pointer. The result points into the field's
// table, so it must not be kept once that table changes.
const GroundManager::GroundList* GroundManager::getPathWithGroundList(const GroundObject* startGround, const GroundObject* targetGround) {
    FieldObject* field = currentField();
    if (field == nullptr || startGround == nullptr || targetGround == nullptr) return nullptr;
    const auto from = field->accessablePathData.find(startGround);
    if (from == field->accessablePathData.end()) return nullptr;
    const auto to = from->second.find(targetGround);
    return to != from->second.end() ? &to->second : nullptr;
}

std::optional<GroundManager::Path> GroundManager::getPath(Vector2 startPosition, Vector2 targetPosition) {
    return getPath(startPosition, targetPosition, getStayingGround(startPosition), getStayingGround(targetPosition));
}

std::optional<GroundManager::Path> GroundManager::getPath(Vector2 startPosition, Vector2 targetPosition, GroundObject* startGround,
                                                          GroundObject* targetGround) {
    if (startGround == nullptr || targetGround == nullptr) return std::nullopt;
    const GroundList* route = getPathWithGroundList(startGround, targetGround);
    if (route == nullptr) return std::nullopt;
    Path path;
    path.reserve(route->size() + 1);
    for (std::size_t i = 0; i < route->size(); ++i) {
        GroundObject* ground = (*route)[i].get();
        GroundObject* next = i + 1 < route->size() ? (*route)[i + 1].get() : nullptr;
        Vector2 position = startPosition;
        // From the second ground on, the first rule that fits wins: drop straight onto the final
        // target, go down to a next ground on floor 0, jump up to the target, or walk to the
        // nearer end of this ground. The jump rules test the final target, not the next ground.
        if (i > 0) {
            const Vector2 prev = path.back().position;
            if (isCanDownJump(prev, ground, targetGround)) {
                position = getStayingGroundPosition(prev, targetGround);
            } else if (next != nullptr && next->currentFloor == 0) {
                position = getStayingGroundPosition(prev, next);
            } else if (isCanJustJump(prev, ground, targetGround)) {
                position = getJustJumpPosition(prev, ground, targetGround);
            } else if (ground != nullptr) {
                const Vector2 l = ground->leftTopPosition();
                const Vector2 r = ground->rightTopPosition();
                // On a platform from x = 2 to 8 with the previous point level at x = 4, the left
                // end is nearer and the walk stops at 2.3. A tie goes left.
                position = Vector2::distance(prev, l) <= Vector2::distance(prev, r) ? Vector2{l.x + kEndInset, l.y} : Vector2{r.x - kEndInset, r.y};
            }
        }
        path.push_back({position, ground});
    }
    // The last ground is looked up from the position rather than taken from targetGround, so it
    // can be null or differ from that argument.
    path.push_back({targetPosition, getStayingGround(targetPosition)});
    return path;
}

bool GroundManager::isCanMovableGround(const GroundObject* a, const GroundObject* b) {
    FieldObject* field = currentField();
    if (field == nullptr || a == nullptr || b == nullptr) return false;
    const auto it = field->accessableMovableData.find(a);
    if (it == field->accessableMovableData.end()) return false;
    // Only a's own list is searched, so the answer can differ when a and b are swapped.
    return std::any_of(it->second.begin(), it->second.end(), [b](const auto& ref) { return ref.get() == b; });
}

// Compares left ends only, while isGroundOnRight compares right ends. A target from -5 to 5 is
// therefore both left and right of a ground from 0 to 2. The bottom ground is on neither side.
bool GroundManager::isGroundOnLeft(GroundObject* criterionGround, GroundObject* targetGround) {
    if (criterionGround == nullptr || targetGround == nullptr) return false;
    if (criterionGround->isBottomGround || targetGround->isBottomGround) return false;
    return targetGround->leftPosition().x < criterionGround->leftPosition().x;
}

bool GroundManager::isGroundOnRight(GroundObject* criterionGround, GroundObject* targetGround) {
    if (criterionGround == nullptr || targetGround == nullptr) return false;
    if (criterionGround->isBottomGround || targetGround->isBottomGround) return false;
    return targetGround->rightPosition().x > criterionGround->rightPosition().x;
}

// Sums straight lines from the start through each point: (0,0) to (3,4) to (3,10) gives 5 + 6 =
// 11.
float GroundManager::calculateTotalPathDistance(Vector2 startPosition, const Path& pathData) {
    float total = 0.0f;
    Vector2 from = startPosition;
    for (const PathData& point : pathData) {
        total += Vector2::distance(from, point.position);
        from = point.position;
    }
    return total;
}

float GroundManager::calculateTotalPathDistance(Vector2 startPosition, const std::optional<Path>& pathData) {
    // No path also gives 0, so a caller looking for the shortest path must check that one exists
    // first.
    return pathData ? calculateTotalPathDistance(startPosition, *pathData) : 0.0f;
}
