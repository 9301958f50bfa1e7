/*
 * Starts, stops and reports the automatic play of a character, which is an auto hunt or a walk to
 * a target field. Running jobs sit in two static maps keyed by unit, next to flags on the unit
 * itself, and a stop has to clear both. checkAutoPlayState makes the decision: it stops whatever
 * the current character is doing, then chooses again from the game mode, quest auto play, a
 * pending map move and the field of the last death. Callers change those inputs first and then
 * call it, as setAutoPlay does.
 */
#include <map>
#include <memory>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "modes/quest_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/auto_playable_unit_object.h"
#include "units/character_object.h"
#include "world/field_manager.h"

// The key is a bare address that a pooled unit can leave behind, so an entry counts as a unit's
// own only if its character reference still yields that same pointer.
std::map<const CharacterObject*, CharacterManager::AutoHuntEntry> CharacterManager::m_autoHuntCoroutines;
std::map<const AutoPlayableUnitObject*, std::shared_ptr<CharacterManager::PathFindParameter>> CharacterManager::m_pathFindingCoroutines;
bool CharacterManager::isMovingToMapBeforeDie = false;

namespace {

// Empties the maps without stopping routines or touching the units' flags, unlike stopAutoHunt and
// stopPathFind.
const bool autoPlayReset = engine::StaticReset::add([] {
    CharacterManager::m_autoHuntCoroutines.clear();
    CharacterManager::m_pathFindingCoroutines.clear();
    CharacterManager::isMovingToMapBeforeDie = false;
});

// The registered job of that unit, or nullptr; a job left by a unit that went back to its pool is
// not that unit's.
const CharacterManager::PathFindParameter* pathFindJobOf(const AutoPlayableUnitObject* unit) {
    const auto it = CharacterManager::m_pathFindingCoroutines.find(unit);
    if (it == CharacterManager::m_pathFindingCoroutines.end() || it->second->character.get() != unit) return nullptr;
    return it->second.get();
}

// Whether a field next to the current one (by direction) is open, for a pending world-map move.
bool isMoveOpen(bool toNext, FieldManager::FieldType current) {
    // The neighbour that is found is dropped; only its existence matters here, and the destination
    // comes from targetMovingField.
    bool exists = false;
    if (toNext)
        FieldManager::getNextField(current, exists);
    else
        FieldManager::getPrevField(current, exists);
    const FieldManager::FieldType target = CharacterManager::targetMovingField;
    return exists && target != FieldManager::FieldType::None && target != current;
}

}  // namespace

bool CharacterManager::isAutoPlayOn() {
    (void)autoPlayReset;
    return currentCharacterGameData()->isAutoPlayOn;
}

// Without a current record the value is silently dropped.
void CharacterManager::isAutoPlayOn(bool value) {
    if (const auto record = currentCharacterRecord()) record->isAutoPlayOn = value;
}

void CharacterManager::setAutoPlay(bool value) {
    isAutoPlayOn(value);
    // Cleared before the new decision, so switching auto play on hunts from where the character
    // stands instead of first walking back to the field of the death.
    isMovingToMapBeforeDie = false;
    checkAutoPlayState();
}

// Reads the flags on the current character, while isPlayingAuto looks in the job maps and works
// for any character's record.
bool CharacterManager::isAutoPlaying() {
    const CharacterManager* manager = instance();
    const CharacterObject* character = manager != nullptr ? manager->currentCharacterObject() : nullptr;
    return character != nullptr && (character->isAutoHuntPlaying || character->isPathFindPlaying);
}

bool CharacterManager::isPlayingAutoHunt(const DataManager::CharacterData& characterData) {
    const CharacterObject* character = getCharacterObjectByData(characterData);
    if (character == nullptr) return false;
    if (const auto it = m_autoHuntCoroutines.find(character); it != m_autoHuntCoroutines.end() && it->second.character.get() == character)
        return true;
    // A walk begun by the hunt still counts as hunting, so the answer stays true while the hunter
    // is on its way.
    const PathFindParameter* job = pathFindJobOf(character);
    return job != nullptr && job->fromAutoHunt;
}

bool CharacterManager::isPlayingPathFind(const DataManager::CharacterData& characterData, FieldManager::FieldType& targetField) {
    // Set before any lookup, so a false result always leaves None in targetField.
    targetField = FieldManager::FieldType::None;
    const CharacterObject* character = getCharacterObjectByData(characterData);
    const PathFindParameter* job = character != nullptr ? pathFindJobOf(character) : nullptr;
    if (job == nullptr) return false;
    targetField = job->targetField;
    return true;
}

bool CharacterManager::isPlayingAuto(const DataManager::CharacterData& characterData) {
    FieldManager::FieldType ignored = FieldManager::FieldType::None;
    return isPlayingAutoHunt(characterData) || isPlayingPathFind(characterData, ignored);
}

void CharacterManager::stopAutoHunt(CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr) return;
    targetCharacter->isAutoHuntPlaying = false;
    if (const auto it = m_autoHuntCoroutines.find(targetCharacter); it != m_autoHuntCoroutines.end()) {
        // The handle is copied out because erasing the entry destroys it, and the entry is gone
        // before the routine is stopped.
        const engine::RoutineHandle routine = it->second.coroutine;
        m_autoHuntCoroutines.erase(it);
        if (CharacterManager* manager = instance(); manager != nullptr && routine) manager->stopRoutine(routine);
    }
    // Ends any walk too, not just one that the hunt began.
    stopPathFind(targetCharacter);
}

// Takes out whatever is filed under this address, even a job left by an earlier user of it; the
// caller checks whose it was. The returned pointer keeps the job alive after the erase.
std::shared_ptr<CharacterManager::PathFindParameter> CharacterManager::removePathFindJob(const AutoPlayableUnitObject* unit) {
    const auto it = m_pathFindingCoroutines.find(unit);
    if (it == m_pathFindingCoroutines.end()) return nullptr;
    std::shared_ptr<PathFindParameter> job = it->second;
    m_pathFindingCoroutines.erase(it);
    job->isStopped = true;
    if (CharacterManager* manager = instance(); manager != nullptr && job->coroutine) manager->stopRoutine(job->coroutine);
    return job;
}

void CharacterManager::stopPathFind(AutoPlayableUnitObject* targetCharacter) {
    if (targetCharacter == nullptr) return;
    const std::shared_ptr<PathFindParameter> job = removePathFindJob(targetCharacter);
    const bool hadJob = job != nullptr && job->character.get() == targetCharacter;
    // A leftover job is removed above, but a unit that was not walking itself gets no order to
    // stand still.
    if (!hadJob && !targetCharacter->isPathFindPlaying) return;
    targetCharacter->receiveOrder(InputType::NoMoveInput, false);
    targetCharacter->isPathFindPlaying = false;
}

void CharacterManager::checkAutoPlayState() {
    const CharacterManager* manager = instance();
    CharacterObject* character = manager != nullptr ? manager->currentCharacterObject() : nullptr;
    if (character == nullptr) return;
    // stopAutoHunt repeats this call, which then normally finds no job and a cleared flag and
    // returns early.
    stopPathFind(character);
    stopAutoHunt(character);
    // Outside the Field mode there are no walks between fields, and a pending map move is left as
    // it is.
    if (GameManager::currentGameMode != GameManager::GameModeType::Field) {
        if (isAutoPlayOn()) startAutoHunt(character);
    } else {
        const bool isQuestAutoPlay = QuestManager::isQuestAutoPlay();
        const FieldManager::FieldType current = FieldManager::currentFieldType();
        bool isMoving = false;
        if (isQuestAutoPlay) {
            // Quest auto play outranks a map move the player has pending and cancels it.
            isMovingToNextMap = isMovingToPrevMap = false;
            targetMovingField = FieldManager::FieldType::None;
        } else if (isMovingToNextMap || isMovingToPrevMap) {
            // If both directions are set, next wins.
            const bool toNext = isMovingToNextMap;
            if (isMoveOpen(toNext, current)) {
                // The direction flag stays set during the walk. Once the current field equals the
                // target, isMoveOpen turns false, and the next pass clears the flag and can go on
                // to hunt.
                startPathFind(character, targetMovingField, [] {}, false);
                isMoving = true;
            } else {
                (toNext ? isMovingToNextMap : isMovingToPrevMap) = false;
                targetMovingField = FieldManager::FieldType::None;
            }
        }
        const FieldManager::FieldType deathField = dieBeforeField;
        if (isQuestAutoPlay || isMoving || !isAutoPlayOn()) {
            isMovingToMapBeforeDie = false;
        } else if (isMovingToMapBeforeDie && deathField != FieldManager::FieldType::None && !FieldManager::isTown(deathField) &&
                   deathField != current) {
            // Back to the field of the death; there it decides again.
            startPathFind(character, deathField, [] {
                // Cleared first, so the new pass cannot pick this same walk again. That pass looks
                // up the current character afresh.
                isMovingToMapBeforeDie = false;
                checkAutoPlayState();
            }, false);
        } else {
            // Reached with no death to return from, or when that field is None, a town or the
            // current one.
            isMovingToMapBeforeDie = false;
            startAutoHunt(character);
        }
        // Runs on every pass in the Field mode, after the choice between walking and hunting.
        QuestManager::questAutoPlayAction();
    }
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshAutoButtonState();
    character->refreshCharacterStat();
}
