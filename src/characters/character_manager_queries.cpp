/*
 * Finds playing characters near a point, either by straight distance or by overlap of their
 * collider with a box built around a monster's reach. Each query goes through a list of raw
 * pointers to the units that still exist and filters it. The versions with a single result keep
 * the smallest distance seen, and the list versions keep the playing list's order without sorting.
 * The distance queries skip dead characters, while the box queries test nothing but the collider.
 */
#include "characters/character_manager.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/util/util_scene.h"
#include "data/save_records.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

float distance(engine::Vector2 a, engine::Vector2 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The playing units that still exist, in list order.
std::vector<CharacterObject*> playingUnits(const CharacterManager::PlayingCharacterList& list) {
    // An entry whose unit is gone is skipped, so callers need no null check. The pointers carry no
    // ownership.
    std::vector<CharacterObject*> units;
    for (const auto& [record, unit] : list)
        if (CharacterObject* character = unit.get()) units.push_back(character);
    return units;
}

// The monster's box: range times its scale on both sides of the point, from the monster's ground
// under the point up to height above the point.
Util::Rect monsterBox(const MonsterObject& monster, engine::Vector2 checkPosition, float range, float height) {
    // With range 2 and scale 1.5 the half width is 3, so the box is 6 wide and centred on the
    // point.
    const float halfWidth = range * monster.scale();
    const float bottom = GroundManager::getStayingGroundPosition(checkPosition, monster.currentStayingGround.get()).y;
    // The height counts from the point, not from the ground. With ground at 1, the point at 3 and
    // height 2, the box is 4 tall and ends at 5.
    return Util::Rect{checkPosition.x - halfWidth, bottom, halfWidth * 2.0f, checkPosition.y + height - bottom};
}

}  // namespace

CharacterObject* CharacterManager::getBestClosestCharacter(engine::Vector2 startPosition) const {
    return getBestClosestCharacter(startPosition, std::numeric_limits<float>::max());
}

CharacterObject* CharacterManager::getBestClosestCharacter(engine::Vector2 startPosition, float range) const {
    CharacterObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (CharacterObject* character : playingUnits(totalPlayingCharacterList)) {
        const float d = distance(startPosition, character->transform().position().xy());
        // Both comparisons are strict: a character exactly at range is left out, and on a tie the
        // earlier one in the list stays.
        if (!character->isDead() && d < range && d < bestDistance) {
            best = character;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<CharacterObject*> CharacterManager::getBestClosestCharacters(engine::Vector2 startPosition, float range) const {
    std::vector<CharacterObject*> out;
    for (CharacterObject* character : playingUnits(totalPlayingCharacterList))
        if (!character->isDead() && distance(startPosition, character->transform().position().xy()) < range) out.push_back(character);
    return out;
}

CharacterObject* CharacterManager::getBestClosestCharacterWithRect(const MonsterObject& standardMonster, engine::Vector2 checkPosition,
                                                                   float range, float height) const {
    CharacterObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // The box has already applied range and height, so this loop just ranks the hits. It measures
    // to the collider's rectangle rather than to the character's position, and an empty list gives
    // null.
    for (CharacterObject* character : getBestClosestCharactersWithRect(standardMonster, checkPosition, range, height)) {
        const float d = Util::DistancePointToRectangle(checkPosition, character->unitColliderRect());
        if (d < bestDistance) {
            best = character;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<CharacterObject*> CharacterManager::getBestClosestCharactersWithRect(const MonsterObject& standardMonster,
                                                                                 engine::Vector2 checkPosition, float range,
                                                                                 float height) const {
    const Util::Rect box = monsterBox(standardMonster, checkPosition, range, height);
    std::vector<CharacterObject*> out;
    for (CharacterObject* character : playingUnits(totalPlayingCharacterList))
        if (Util::isCollideRect(character->unitColliderRect(), box)) out.push_back(character);
    return out;
}
