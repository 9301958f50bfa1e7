// A simulated player's death and the player's call.
#include <algorithm>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/util/util_timer.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/time/date_time.h"
#include "engine/util/random.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

using Mode = GameManager::GameModeType;
using Field = FieldManager::FieldType;

// Unscaled seconds between a death and its outcome.
constexpr float kMinDeathDelay = 1.0f;
constexpr float kMaxDeathDelay = 2.0f;
// A level's experience lost when the revival fails, in percent.
constexpr double kDeathExpPercent = 10.0;
// Where a called player stands beside its caller, and how far it keeps from the field's edges.
constexpr float kCallOffsetX = 1.5f;
constexpr float kFieldEdgeMargin = 0.3f;

// The town a failed revival sends the record to: the player's world's, else its own world's.
Field rebirthTown(const DataManager::CharacterData& record) {
    const Field town = FieldManager::getClosestTown(FieldManager::currentFieldType());
    return town != Field::None ? town : FieldManager::getClosestTown(record.currentFieldType);
}

void afterDeath(const AIManager::CharacterDataRef& record, const PooledRef<CharacterObject>& unit) {
    record->hpProgress = 100.0;
    record->manaProgress = 100.0;
    if (AIManager::randomRange(0, 10000) / 100.0 < AIManager::rebirthChance) {
        // A unit recycled in the meantime belongs to someone else now.
        if (CharacterObject* character = unit.get()) {
            character->initUnit();
            ObjectPool::Spawn<engine::GameObject>("@Effect_Rebirth", character->transform().position());
        }
        return;
    }
    LevelManager::decreaseExp(*record, kDeathExpPercent, true);
    AIManager* ai = AIManager::instance();
    // The field it fell on is where it goes back to; a second death before that keeps the first.
    if (ai != nullptr) ai->m_rebirthAIList.try_emplace(record, record->currentFieldType);
    if (const Field town = rebirthTown(*record); town != Field::None) FieldManager::changeField(*record, town);
    if (ai != nullptr) ai->refreshAICharacter(record, false);
    if (AIManager::isInParty(*record) && AIManager::getFriendData(record->characterName) == nullptr)
        AIManager::removeParty(record, true);
}

}  // namespace

void AIManager::dieAction(const DataManager::CharacterData& characterData, GameManagerTypes::GameModeType gameMode) {
    // The delayed outcome holds the shared record, never the reference it was given.
    const CharacterDataRef record = getAIPlayerData(characterData);
    if (record == nullptr) return;
    const PooledRef<CharacterObject> unit = CharacterManager::getCharacterObjectByData(characterData);
    Util::waitForSeconds(engine::Random::range(kMinDeathDelay, kMaxDeathDelay), [record, unit, gameMode] {
        if (GameManager::currentGameMode != gameMode) return;
        afterDeath(record, unit);
    });
}

void AIManager::callAICharacter(const CharacterDataRef& targetCharacterData, const CharacterDataRef& targetlAIData, bool isRefresh) {
    if (GameManager::currentGameMode != Mode::Field) {
        UIWindowDialog::openSimpleDialog("CANNOT_CALL_THIS_PLACE", true);
        return;
    }
    if (targetCharacterData == nullptr || targetlAIData == nullptr) return;
    if (targetCharacterData->currentFieldType == targetlAIData->currentFieldType) return;

    if (const auto friendData = getFriendData(targetlAIData->characterName)) {
        const engine::DateTime now = ServerManager::utcNow();
        if (isStillWaiting(friendData->targetCallTime, now, callInterval)) {
            UIWindowDialog::openDialog("CANNOT_CALL_USER", UIWindowDialog::DialogType::CloseUI, true);
            return;
        }
        friendData->targetCallTime = now.addMinutes(callInterval);
    }

    FieldManager::changeField(*targetlAIData, targetCharacterData->currentFieldType);
    if (isRefresh)
        if (AIManager* ai = instance()) ai->refreshAICharacter(targetlAIData, false);

    CharacterObject* called = CharacterManager::getCharacterObjectByData(*targetlAIData);
    const CharacterObject* caller = CharacterManager::getCharacterObjectByData(*targetCharacterData);
    if (called == nullptr || caller == nullptr) return;
    const engine::Vector3 at = caller->transform().position();
    float x = at.x + kCallOffsetX;
    const FieldManager* fields = FieldManager::instance();
    if (const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr) {
        const float low = field->leftVertextPoint().x + kFieldEdgeMargin;
        const float high = field->rightVertextPoint().x - kFieldEdgeMargin;
        x = low <= high ? std::clamp(x, low, high) : (low + high) * 0.5f;
    }
    called->transform().setPosition({x, at.y, called->transform().position().z});
}
