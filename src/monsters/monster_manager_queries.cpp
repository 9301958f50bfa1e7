/*
 * Answers which monsters on the current field are near a point, ahead of a character or inside a
 * box. The queries start from one shared list of refs, from which monsters that no longer exist
 * are dropped first. Single-target point queries scan for the nearest monster that passes a
 * filter, while the sorted ones collect hits with a distance and order them. Point queries take
 * living monsters and measure to the monster's position; box queries test collider overlap and
 * measure to the collider. The results are plain pointers for immediate use, and the queries do
 * not change the list.
 */
#include "monsters/monster_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/util/util_scene.h"
#include "engine/core/static_reset.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

// Holds refs, not ownership: an entry can outlive its monster and then yields null, so readers
// must check each one.
std::vector<engine::Ref<MonsterObject>> MonsterManager::totalCurrentFieldMonsterList;

namespace {

const bool monsterListReset = engine::StaticReset::add([] { MonsterManager::totalCurrentFieldMonsterList.clear(); });

bool isLiving(const MonsterObject& monster) { return !monster.isDead(); }

// Measured in the x and y plane; the z of the second point is ignored.
float distance(engine::Vector2 a, engine::Vector3 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The monsters of the current field that still exist.
std::vector<MonsterObject*> fieldMonsters() {
    (void)monsterListReset;
    // A fresh vector of raw pointers, free of nulls. It is a snapshot, so it should not be kept
    // beyond the query.
    std::vector<MonsterObject*> monsters;
    for (const auto& ref : MonsterManager::totalCurrentFieldMonsterList)
        if (MonsterObject* monster = ref.get()) monsters.push_back(monster);
    return monsters;
}

// The monsters by ascending measure, list order on a tie.
std::vector<MonsterObject*> nearestFirst(std::vector<std::pair<float, MonsterObject*>> hits) {
    // A plain sort could swap monsters at equal distance; the stable one keeps list order, so
    // equal hits give the same target on every call.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<MonsterObject*> out;
    for (const auto& hit : hits) out.push_back(hit.second);
    return out;
}

// The monsters overlapping box, nearest to the point first (list order on a tie).
std::vector<MonsterObject*> overlapping(const Util::Rect& box, engine::Vector2 point) {
    std::vector<std::pair<float, MonsterObject*>> hits;
    for (MonsterObject* monster : fieldMonsters()) {
        // The order follows the distance to the collider, not to the monster's position, so a wide
        // monster can come before a small one whose centre is closer.
        const Util::Rect rect = monster->unitColliderRect();
        if (Util::isCollideRect(rect, box)) hits.emplace_back(Util::DistancePointToRectangle(point, rect), monster);
    }
    return nearestFirst(std::move(hits));
}

// The monster nearest to the point among those that pass (given the monster and its distance),
// the first in the list on a tie; nullptr when none passes.
template <class Pass>
MonsterObject* nearestPassing(engine::Vector2 from, Pass pass) {
    MonsterObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (MonsterObject* monster : fieldMonsters()) {
        const float d = distance(from, monster->transform().position());
        // The distance is compared first, so pass runs only for a monster that would become the
        // new best. The strict comparison keeps the earlier monster on a tie.
        if (d < bestDistance && pass(*monster, d)) {
            best = monster;
            bestDistance = d;
        }
    }
    return best;
}

// A jumping character reaches monsters of its own storey this far above or below it.
constexpr float kJumpingFloorReach = 1.5f;
// The single front query also takes a monster this far behind the character.
constexpr float kFrontMargin = 0.3f;
// The floor rule of the point queries that allow any floor.
constexpr float kAnyFloor = 100.0f;

// A living monster closer than range times the character's scale, on a floor the character reaches
// and in front of it (or up to margin behind it).
bool isAhead(const CharacterObject& character, const MonsterObject& monster, float range, bool allowOtherFloor, float floorCheckInterval,
             float margin) {
    const engine::Vector3 from = character.transform().position();
    const engine::Vector3 at = monster.transform().position();
    const float scale = character.scale();
    // The range grows with the character: scale 1.5 and range 4 reach monsters closer than 6. A
    // monster at exactly 6 is out.
    if (!(distance(from.xy(), at) < scale * range) || !isLiving(monster)) return false;
    const float height = std::abs(from.y - at.y);
    const GroundObject* own = character.currentStayingGround.get();
    const GroundObject* its = monster.currentStayingGround.get();
    // Needs a ground under both. If either has none, the jumping rule below cannot apply and the
    // plain height limit decides.
    const bool sameStorey = own != nullptr && its != nullptr && own->currentFloor == its->currentFloor;
    // One of three is enough: any floor allowed, the jumping reach, or a height within the scaled
    // interval. Scale 2 and interval 0.5 allow 1.0 up or down, while the jumping reach of 1.5 is
    // not scaled.
    const bool floorOk = allowOtherFloor || (character.isJumping && sameStorey && height < kJumpingFloorReach) ||
                         height <= scale * floorCheckInterval;
    if (!floorOk) return false;
    // Facing left at x 10 with a margin of 0.3 accepts monsters up to x 10.3. Every direction
    // other than Left is treated as facing right.
    return character.currentDirection == MovingObject::Direction::Left ? at.x <= from.x + margin : at.x >= from.x - margin;
}

// The box in front of the character: range times its scale towards its facing, from the surface
// of the character's ground under the point up to height above the point.
Util::Rect frontBox(const CharacterObject& character, engine::Vector2 checkPosition, float range, float height) {
    const float width = range * character.scale();
    const bool left = character.currentDirection == MovingObject::Direction::Left;
    // The box starts at the ground, not at the point. With the ground at y 1, the point at y 3 and
    // height 2, it spans y 1 to 5, so it is 4 high.
    const float bottom = GroundManager::getStayingGroundPosition(checkPosition, character.currentStayingGround.get()).y;
    // The rectangle is given by its lower x and y, so facing left moves the start back by the
    // width: x 10 and width 3 cover 7 to 10.
    return Util::Rect{left ? checkPosition.x - width : checkPosition.x, bottom, width, checkPosition.y + height - bottom};
}

}  // namespace

// The overload the other single-target point queries end up in. An empty type list accepts every
// type and a null ground every ground. The range is used as given, without a character's scale.
MonsterObject* MonsterManager::getBestClosestMonster(engine::Vector2 startPosition, float range, const GroundObject* targetGround,
                                                     bool allowOtherFloor, float allowableFloor,
                                                     const std::vector<MonsterType>& targetMonsters) {
    return nearestPassing(startPosition, [&](const MonsterObject& monster, float d) {
        if (!targetMonsters.empty() &&
            std::find(targetMonsters.begin(), targetMonsters.end(), monster.currentMonsterType) == targetMonsters.end())
            return false;
        if (targetGround != nullptr && monster.currentStayingGround.get() != targetGround) return false;
        if (!(d < range) || !isLiving(monster)) return false;
        // With allowOtherFloor set, allowableFloor has no effect; the shorter overloads that pass
        // kAnyFloor rely on the flag.
        return allowOtherFloor || std::abs(startPosition.y - monster.transform().position().y) <= allowableFloor;
    });
}

MonsterObject* MonsterManager::getBestClosestMonster(engine::Vector2 startPosition) {
    return getBestClosestMonster(startPosition, std::numeric_limits<float>::max());
}

MonsterObject* MonsterManager::getBestClosestMonster(engine::Vector2 startPosition, float range) {
    return getBestClosestMonster(startPosition, range, true, kAnyFloor);
}

MonsterObject* MonsterManager::getBestClosestMonster(engine::Vector2 startPosition, const std::vector<MonsterType>& targetMonster) {
    return getBestClosestMonster(startPosition, std::numeric_limits<float>::max(), nullptr, true, kAnyFloor, targetMonster);
}

MonsterObject* MonsterManager::getBestClosestMonster(engine::Vector2 startPosition, const GroundObject* targetGrund) {
    return getBestClosestMonster(startPosition, std::numeric_limits<float>::max(), targetGrund, true, kAnyFloor, {});
}

MonsterObject* MonsterManager::getBestClosestMonster(engine::Vector2 startPosition, float range, bool allowOtherFloor,
                                                     float allowableFloor) {
    return getBestClosestMonster(startPosition, range, nullptr, allowOtherFloor, allowableFloor, {});
}

// Returns the hits in list order, not by distance, so the first element need not be the closest.
// MonsterType::None accepts every type.
std::vector<MonsterObject*> MonsterManager::getBestClosestMonsters(engine::Vector2 startPosition, float range,
                                                                   MonsterType monsterType) {
    std::vector<MonsterObject*> out;
    for (MonsterObject* monster : fieldMonsters())
        if (isLiving(*monster) && distance(startPosition, monster->transform().position()) < range &&
            (monsterType == MonsterType::None || monster->currentMonsterType == monsterType))
            out.push_back(monster);
    return out;
}

std::vector<MonsterObject*> MonsterManager::getBestClosestMonsters(engine::Vector2 startPosition, MonsterType monsterType) {
    // Not unlimited: monsters 100 units away or farther are left out.
    return getBestClosestMonsters(startPosition, 100.0f, monsterType);
}

MonsterObject* MonsterManager::getBestClosestMonsterOnFront(const CharacterObject& standardCharacter, float range, bool allowOtherFloor,
                                                            float floorCheckInterval) {
    // The distance given to the filter is unused, because isAhead measures from the same position
    // and applies the scaled range itself.
    return nearestPassing(standardCharacter.transform().position().xy(), [&](const MonsterObject& monster, float /*d*/) {
        return isAhead(standardCharacter, monster, range, allowOtherFloor, floorCheckInterval, kFrontMargin);
    });
}

std::vector<MonsterObject*> MonsterManager::getBestClosestMonstersOnFront(const CharacterObject& standardCharacter, float range,
                                                                          bool allowOtherFloor, float floorCheckInterval) {
    const engine::Vector2 from = standardCharacter.transform().position().xy();
    std::vector<std::pair<float, MonsterObject*>> hits;
    // With no margin a monster behind the character is left out, but one at exactly the same x
    // still counts as ahead.
    for (MonsterObject* monster : fieldMonsters())
        if (isAhead(standardCharacter, *monster, range, allowOtherFloor, floorCheckInterval, 0.0f))
            hits.emplace_back(distance(from, monster->transform().position()), monster);
    return nearestFirst(std::move(hits));
}

// Ignores the facing, so both sides count. The height limit is half the scale: a character of
// scale 2 reaches monsters up to 1.0 above or below.
MonsterObject* MonsterManager::getBestClosestMonsterOnSide(const CharacterObject& standardCharacter, float range) {
    const engine::Vector2 from = standardCharacter.transform().position().xy();
    const float scale = standardCharacter.scale();
    return nearestPassing(from, [&](const MonsterObject& monster, float d) {
        return d < scale * range && isLiving(monster) && std::abs(from.y - monster.transform().position().y) <= scale * 0.5f;
    });
}

MonsterObject* MonsterManager::getBestClosestMonsterOnFrontWithRect(const CharacterObject& standardCharacter,
                                                                    engine::Vector2 checkPosition, float range, float height) {
    // The list comes sorted, so its front is the monster whose collider is closest to
    // checkPosition.
    const auto hits = getBestClosestMonstersOnFrontWithRect(standardCharacter, checkPosition, range, height);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<MonsterObject*> MonsterManager::getBestClosestMonstersOnFrontWithRect(const CharacterObject& standardCharacter,
                                                                                  engine::Vector2 checkPosition, float range,
                                                                                  float height) {
    return overlapping(frontBox(standardCharacter, checkPosition, range, height), checkPosition);
}

std::vector<MonsterObject*> MonsterManager::getBestClosestMonstersWithRect(engine::Vector2 checkPosition, float range,
                                                                           float extraHeight) {
    // The box is centred on the point and not scaled. Range 2 and extraHeight 1 around (5, 5)
    // cover x 3 to 7 and y 2 to 8.
    const float halfHeight = range + extraHeight;
    const Util::Rect box{checkPosition.x - range, checkPosition.y - halfHeight, range * 2.0f, halfHeight * 2.0f};
    return overlapping(box, checkPosition);
}
