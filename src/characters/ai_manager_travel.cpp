// The simulated players' places: re-placement on the fields and the walk between them.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "modes/boss_raid_manager.h"
#include "online/server_manager.h"
#include "skills/skill_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Mode = GameManagerTypes::GameModeType;
using CharacterDataRef = AIManager::CharacterDataRef;

// Seconds since lastSeenTime after which a unit appears anywhere rather than at its portal.
constexpr double kUnseenSeconds = 20.0;
// Seconds since it left the player's field within which a unit comes back at its portal.
constexpr double kPortalReturnSeconds = 10.0;

// Set while refreshAITimeData walks the list: the re-placements it calls leave the walk to it.
bool travelling = false;

// Compares the shared pointers, not the names: two records with equal contents still count as
// different.
bool contains(const std::vector<CharacterDataRef>& list, const CharacterDataRef& record) {
    return std::find(list.begin(), list.end(), record) != list.end();
}

// Removes the first match, keeps the order of the others, and reports whether the record was
// there, which placeInStayingList uses to decide on a full search.
bool eraseFrom(std::vector<CharacterDataRef>& list, const CharacterDataRef& record) {
    const auto found = std::find(list.begin(), list.end(), record);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// The record stands in the list of its current field and in no other. A record moved more than once
// between two re-placements is not in the list of its previous field; then every list is searched.
void placeInStayingList(const CharacterDataRef& record) {
    auto& lists = AIManager::fieldStayingData;
    bool left = false;
    // The usual case: one step away from prevFieldType, so a single list is searched. When that is
    // also the current field nothing is taken out here, as the record belongs there.
    if (const auto previous = lists.find(record->prevFieldType); previous != lists.end() && previous->first != record->currentFieldType)
        left = eraseFrom(previous->second, record);
    if (!left)
        for (auto& [field, list] : lists)
            if (field != record->currentFieldType) eraseFrom(list, record);
    // A record outside the catalogue has been taken out of the lists above and is entered in none.
    if (record->currentFieldType <= Field::None || record->currentFieldType >= Field::Length) return;
    auto& staying = lists[record->currentFieldType];
    // The check makes repeated calls for the same place harmless, which matters because one
    // re-placement can come through here more than once.
    if (!contains(staying, record)) staying.push_back(record);
}

bool wearsSnowKnight(const DataManager::CharacterData& record) {
    using Skin = CharacterSkinManagerTypes::CharacterSkinType;
    return record.currentEquippedSkin() == Skin::SnowKnight || record.currentEquippedJustSkin() == Skin::SnowKnight;
}

// A missing portal gives the origin, so callers get a usable point without testing for null.
engine::Vector2 pointOf(engine::GameObject* object) { return object != nullptr ? object->transform().position().xy() : engine::Vector2{}; }

// The portal a simulated player came through: the in-portal from a lower field, else the out-portal.
engine::GameObject* arrivalPortal(const DataManager::CharacterData& record) {
    // Going from field 3 to 4 arrives at the in-portal, and going from 4 back to 3 at the
    // out-portal. Equal fields also give the out-portal.
    return record.currentFieldType > record.prevFieldType ? FieldManager::inPortal() : FieldManager::outPortal();
}

// A random spot on top of a random platform of the field on screen, or nothing without one.
std::optional<engine::Vector2> randomGroundSpot() {
    FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    if (field == nullptr || field->totalGroundObjectList.empty()) return std::nullopt;
    const int count = static_cast<int>(field->totalGroundObjectList.size());
    GroundObject* ground = field->totalGroundObjectList[static_cast<std::size_t>(AIManager::randomRange(0, count))].get();
    if (ground == nullptr) return std::nullopt;
    // The x is drawn between the platform's two upper corners and the y is its top, so the unit
    // stands on the platform and not inside it.
    const float x = engine::Random::range(ground->leftTopPosition().x, ground->rightTopPosition().x);
    return engine::Vector2{x, ground->topPosition().y};
}

void moveUnit(CharacterObject& unit, engine::Vector2 at) {
    // The depth is kept, as only the place on the field changes. The ground under the unit has to
    // be looked up again after the jump.
    unit.transform().setPosition({at.x, at.y, unit.transform().position().z});
    unit.updateStayingGround();
}

// Seconds from then to now; a clock set back gives a negative span.
double secondsSince(const engine::DateTime& then, const engine::DateTime& now) { return (now - then).totalSeconds(); }

}  // namespace

// Brings one record's unit in line with the game mode and the record's field: it is spawned,
// moved, sent walking or recycled as needed. In Field mode the target field is settled first, and
// then the unit is handled by whether the record stands on the player's field. Calling it again in
// an unchanged situation keeps an existing unit and does not restart its hunt or walk.
void AIManager::refreshAICharacter(const CharacterDataRef& record, bool isCalledFromFieldChanged) {
    if (record == nullptr) return;
    placeInStayingList(record);
    CharacterManager* characters = CharacterManager::instance();
    CharacterObject* unit = CharacterManager::getCharacterObjectByData(*record);
    const bool snowKnight = wearsSnowKnight(*record);
    bool skinsChanged = false;
    // Clearing the local pointer matters: the code below reads null as having no unit, and the
    // pooled object may be given to another character.
    const auto recycle = [&] {
        if (unit == nullptr || characters == nullptr) return;
        characters->recycleCharacter(unit);
        unit = nullptr;
        skinsChanged = skinsChanged || snowKnight;
    };
    // The unit can still be null afterwards, so each use checks it before going on.
    const auto spawn = [&] {
        if (characters == nullptr) return;
        unit = characters->spawnCharacter(record, false);
        skinsChanged = skinsChanged || (unit != nullptr && snowKnight);
    };
    // A unit made for another mode is not carried over; the branch for the present mode spawns a
    // new one where it is wanted.
    if (unit != nullptr && unit->initialGameMode != GameManager::currentGameMode) recycle();
    // Another user's character keeps the skills of its own save.
    if (!record->isMine && !record->isOtherUser) refreshSkill(*record);

    switch (GameManager::currentGameMode) {
        case Mode::Field: {
            bool isForceMove = false;
            const Field wanted = getCalculatedTargetAIFeild(record, isForceMove);
            if (isForceMove) {
                // A forced move takes a record without health to the closest town at once. The
                // trip under way is dropped first, since its target and its countdown belonged to
                // the old place.
                record->moveRemainTime = 0.0f;
                record->targetMoveFieldType = Field::None;
                FieldManager::changeField(*record, wanted);
                // The field has changed since the call at the top, so the lists are brought up to
                // date again.
                placeInStayingList(record);
            } else if (record->targetMoveFieldType == Field::None) {
                // A new wish is accepted only when no trip is under way; otherwise each refresh
                // could turn the player round halfway.
                record->targetMoveFieldType = wanted;
            }
            const engine::DateTime now = ServerManager::utcNow();
            if (isSameField(*record)) {
                if (unit == nullptr) {
                    spawn();
                    if (unit == nullptr) break;
                    SkillManager::refreshSkillStat(*record);
                    // After a field change the record grows and is saved as its unit appears,
                    // without waiting for its turn in the rolling save.
                    if (isCalledFromFieldChanged) {
                        refreshAIData(*record);
                        saveAIPlayerData(*record);
                    }
                    checkBackgroundHunt(*record, nullptr, false, true);
                    // A death in that hunt has re-placed the record in town already, its unit back
                    // in the pool and maybe out again for someone else: nothing more here.
                    if (!isSameField(*record) || (unit = CharacterManager::getCharacterObjectByData(*record)) == nullptr) break;
                    // Chooses where a new unit appears. After a forced move or a field change, one
                    // last seen 25 seconds ago is put on a random platform. One seen 8 seconds ago
                    // that left 6 seconds ago comes back at its portal, outside towns. Without a
                    // recorded departure it stays where it was spawned.
                    if (isForceMove || isCalledFromFieldChanged) {
                        if (secondsSince(record->lastSeenTime, now) > kUnseenSeconds) {
                            if (const auto spot = randomGroundSpot()) moveUnit(*unit, *spot);
                        } else if (const auto left = m_lastTimeForPositionToPortal.find(record); left != m_lastTimeForPositionToPortal.end()) {
                            if (!FieldManager::isTown(record->currentFieldType) && secondsSince(left->second, now) < kPortalReturnSeconds)
                                moveUnit(*unit, pointOf(arrivalPortal(*record)));
                            // The departure is used up once it has been looked at, whether or not
                            // it moved the unit.
                            m_lastTimeForPositionToPortal.erase(left);
                        }
                    } else {
                        // The record reached this field by itself while the player was here, so
                        // its unit comes in through the portal it travelled by.
                        moveUnit(*unit, pointOf(arrivalPortal(*record)));
                    }
                    record->lastSeenTime = now;
                }
                const Field target = record->targetMoveFieldType;
                // With no destination, or the destination reached, the unit hunts here. A hunt
                // already running is not started again.
                if (target == Field::None || target == record->currentFieldType) {
                    record->targetMoveFieldType = Field::None;
                    if (!CharacterManager::isPlayingAutoHunt(*record)) CharacterManager::startAutoHunt(unit);
                } else {
                    Field walking = Field::None;
                    // A walk already heading for the target is left to continue. For any other
                    // target the hunt is stopped first, so that hunting and walking do not both
                    // steer the unit.
                    if (!CharacterManager::isPlayingPathFind(*record, walking) || walking != target) {
                        CharacterManager::stopAutoHunt(unit);
                        CharacterManager::startPathFind(unit, target, nullptr, false);
                    }
                }
            } else {
                if (unit != nullptr) {
                    // The departure is timed only when the unit goes while the player stays; when
                    // the player is the one who changes field, nothing is recorded.
                    if (!isCalledFromFieldChanged) m_lastTimeForPositionToPortal.try_emplace(record, now);
                    recycle();
                }
                // The countdown is started only if none is running. Restarting it on each refresh
                // would keep putting off the step to the next field.
                if (record->targetMoveFieldType != Field::None && record->moveRemainTime <= 0.0f)
                    record->moveRemainTime = static_cast<float>(fieldMoveIntervalTime);
            }
            // Takes the record into the moving list if it now has a trip. When this re-placement
            // was itself called from that walk, the call returns at once.
            refreshAITimeData();
            break;
        }
        // These modes show no simulated players, so an existing unit goes back to the pool. The
        // record keeps its field and its trip.
        case Mode::Dungeon:
        case Mode::ChalangeTop: recycle(); break;
        case Mode::BossRaid:
            // Only party members appear in a raid. A new unit is given its position and its skill
            // stats before its hunt starts; one already there is left alone.
            if (isInParty(*record)) {
                if (unit == nullptr) {
                    spawn();
                    if (unit == nullptr) break;
                    BossRaidManager::setCharacterPosition(unit);
                    SkillManager::refreshSkillStat(*record);
                    CharacterManager::startAutoHunt(unit);
                }
            } else {
                recycle();
            }
            break;
        default: break;
    }
    // Done once at the end, however many units wearing the skin were recycled or spawned above.
    if (skinsChanged) CharacterSkinManager::refreshAllSnowNightSkin();
    if (isInParty(*record))
        if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshMiniTab();
}

void AIManager::refreshAICharacter(bool isCalledFromFieldChanged) {
    // Set before the walk through the names, so the next automatic refresh is counted from the
    // start of this one, also when it was caused by something else.
    m_lastRefreshCharacterTime = ServerManager::utcNow();
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->totalUserNPCList == nullptr) return;
    // A copy: a re-placement may save and grow, never rename, but the walk stays safe either way.
    const std::vector<std::string> names = *data->totalUserNPCList;
    for (const std::string& name : names) refreshAICharacter(getAIPlayerData(name), isCalledFromFieldChanged);
}

// Moves on the records that travel out of the player's sight. It gathers those with a destination
// or a running countdown, takes the step for the ones whose time is up, and drops those that have
// no destination left.
void AIManager::refreshAITimeData() {
    // Stepping a record can call refreshAICharacter, which calls back here. The flag ends that
    // inner call before it changes the moving list.
    if (travelling) return;
    travelling = true;
    for (const auto& [name, record] : totalAIPlayerData)
        if (record != nullptr && !contains(currentMovingAIData, record) &&
            (record->moveRemainTime > 0.0f || record->targetMoveFieldType != Field::None))
            currentMovingAIData.push_back(record);

    AIManager* self = instance();
    // A copy is walked because records are erased from currentMovingAIData inside the loop, which
    // would invalidate iterators into it.
    const std::vector<CharacterDataRef> walk = currentMovingAIData;
    for (const CharacterDataRef& record : walk) {
        if (record == nullptr || !contains(currentMovingAIData, record)) continue;
        // On the player's field the walking unit sets the pace, and elsewhere the countdown has to
        // run out first. Both kinds stay in the list.
        if (isSameField(*record) || record->moveRemainTime > 0.0f) continue;
        const Field playerField = FieldManager::currentFieldType();
        // A party member follows the player, so its destination is set anew to the player's field,
        // replacing an older one.
        if (isInParty(*record)) record->targetMoveFieldType = playerField;
        if (record->targetMoveFieldType != Field::None) {
            const Field target = record->targetMoveFieldType;
            const Field current = record->currentFieldType;
            Field next = Field::None;
            // A step covers one field and does not jump to the target: from field 5 with target 8
            // the next is 6, and with target 3 it is 4. When both are equal, next stays None and
            // no field is changed.
            if (target < current) next = static_cast<Field>(static_cast<int>(current) - 1);
            if (target > current) next = static_cast<Field>(static_cast<int>(current) + 1);
            bool moving = false;
            // Keeps a step at either end of the catalogue from leaving it.
            if (next > Field::None && next < Field::Length) {
                FieldManager::changeField(*record, next);
                placeInStayingList(record);
                // A unit has to appear or vanish only when the step enters or leaves the player's
                // field. Steps between other fields change the data alone.
                if ((next == playerField || record->prevFieldType == playerField) && self != nullptr) self->refreshAICharacter(record, false);
                moving = record->currentFieldType != next;
            }
            if (moving) {
                record->moveRemainTime = static_cast<float>(fieldMoveIntervalTime);
            } else {
                record->targetMoveFieldType = Field::None;
                record->moveRemainTime = 0.0f;
            }
        }
        if (record->targetMoveFieldType == Field::None) {
            record->moveRemainTime = 0.0f;
            eraseFrom(currentMovingAIData, record);
        }
    }
    travelling = false;
}

// Keeps the countdowns of travelling records current on each frame and starts the regular
// re-placement of all simulated players. The countdown part needs a field on screen and is left
// out in a boss raid; the regular re-placement does not depend on either.
void AIManager::updateTravel() {
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Ingame) return;
    FieldManager* fields = FieldManager::instance();
    if (fields != nullptr && fields->currentFieldObject.get() != nullptr && GameManager::currentGameMode != Mode::BossRaid) {
        bool due = false;
        const float dt = GameManager::deltaTime();
        for (const CharacterDataRef& record : currentMovingAIData) {
            if (record == nullptr) continue;
            CharacterObject* unit = isSameField(*record) ? CharacterManager::getCharacterObjectByData(*record) : nullptr;
            if (unit != nullptr) {
                // A trip to a lower field leaves through the in-portal and a trip to a higher one
                // through the out-portal, which matches the side on which arrivalPortal lets the
                // unit appear.
                const bool backwards = record->targetMoveFieldType < record->currentFieldType;
                const engine::Vector2 exit = pointOf(backwards ? FieldManager::inPortal() : FieldManager::outPortal());
                const engine::Vector2 entry = pointOf(backwards ? FieldManager::outPortal() : FieldManager::inPortal());
                const float across = engine::Vector2::distance(entry, exit);
                const float left = engine::Vector2::distance(unit->transform().position().xy(), exit);
                // Portals at one point leave nothing to walk.
                record->moveRemainTime =
                    across > 0.0f ? std::clamp(static_cast<float>(fieldMoveIntervalTime) * left / across, 0.0f, static_cast<float>(fieldMoveIntervalTime))
                                  : 0.0f;
            } else {
                // Without a unit on the player's field there is no distance to measure, so the
                // time simply runs down.
                record->moveRemainTime -= dt;
                if (record->moveRemainTime <= 0.0f) due = true;
            }
        }
        // Called after the loop and not inside it, because refreshAITimeData adds to and erases
        // from the very list being walked.
        if (due) refreshAITimeData();
    }
    // A clock set back counts as elapsed, so the re-placement never stalls.
    const double since = secondsSince(m_lastRefreshCharacterTime, ServerManager::utcNow());
    // The refresh stores its own start time, so nothing has to be reset here.
    if (since >= autoRefreshIntervalTime || since < 0.0) refreshAICharacter(false);
}
