#include "monsters/monster_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/util/util_scene.h"
#include "engine/core/static_reset.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

std::vector<engine::Ref<MonsterObject>> MonsterManager::totalCurrentFieldMonsterList;

namespace {

const bool monsterListReset = engine::StaticReset::add([] { MonsterManager::totalCurrentFieldMonsterList.clear(); });

bool isLiving(const MonsterObject& monster) { return !monster.isDead(); }

float distance(engine::Vector2 a, engine::Vector3 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The monsters of the current field that still exist.
std::vector<MonsterObject*> fieldMonsters() {
    (void)monsterListReset;
    std::vector<MonsterObject*> monsters;
    for (const auto& ref : MonsterManager::totalCurrentFieldMonsterList)
        if (MonsterObject* monster = ref.get()) monsters.push_back(monster);
    return monsters;
}

// The monsters overlapping box, nearest to the point first (list order on a tie).
std::vector<MonsterObject*> overlapping(const Util::Rect& box, engine::Vector2 point) {
    std::vector<std::pair<float, MonsterObject*>> hits;
    for (MonsterObject* monster : fieldMonsters()) {
        const Util::Rect rect = monster->unitColliderRect();
        if (Util::isCollideRect(rect, box)) hits.emplace_back(Util::DistancePointToRectangle(point, rect), monster);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<MonsterObject*> out;
    for (const auto& hit : hits) out.push_back(hit.second);
    return out;
}

// The box in front of the character: range times its scale towards its facing, from the surface
// of the character's ground under the point up to height above the point.
Util::Rect frontBox(const CharacterObject& character, engine::Vector2 checkPosition, float range, float height) {
    const float width = range * character.scale();
    const bool left = character.currentDirection == MovingObject::Direction::Left;
    const float bottom = GroundManager::getStayingGroundPosition(checkPosition, character.currentStayingGround.get()).y;
    return Util::Rect{left ? checkPosition.x - width : checkPosition.x, bottom, width, checkPosition.y + height - bottom};
}

}  // namespace

MonsterObject* MonsterManager::getBestClosestMonster(engine::Vector2 startPosition, float range) {
    MonsterObject* best = nullptr;
    float bestDistance = range;
    for (MonsterObject* monster : fieldMonsters()) {
        if (!isLiving(*monster)) continue;
        const float d = distance(startPosition, monster->transform().position());
        if (d < bestDistance) {
            best = monster;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<MonsterObject*> MonsterManager::getBestClosestMonsters(engine::Vector2 startPosition, float range,
                                                                   MonsterType monsterType) {
    std::vector<MonsterObject*> out;
    for (MonsterObject* monster : fieldMonsters())
        if (isLiving(*monster) && distance(startPosition, monster->transform().position()) < range &&
            (monsterType == MonsterType::None || monster->currentMonsterType == monsterType))
            out.push_back(monster);
    return out;
}

MonsterObject* MonsterManager::getBestClosestMonsterOnFrontWithRect(const CharacterObject& standardCharacter,
                                                                    engine::Vector2 checkPosition, float range, float height) {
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
    const float halfHeight = range + extraHeight;
    const Util::Rect box{checkPosition.x - range, checkPosition.y - halfHeight, range * 2.0f, halfHeight * 2.0f};
    return overlapping(box, checkPosition);
}
