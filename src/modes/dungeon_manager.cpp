/*
 * Takes a character through a dungeon and back to the field, with the run held in static state.
 * dungeonStart settles the price, and startSequence saves HP, mana and position, covers the screen
 * and enters stage 1. From there an uncleared dungeon advances by kills through onMonsterDead and
 * nextDungeonStage, while a cleared one runs on the clock in onFrame. Both paths meet in
 * dungeonClear, which delays dungeonClearStep by a second. dungeonEnd then restores what
 * startSequence saved, so it relies on that having run first.
 */
#include "modes/dungeon_manager.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"
#include "modes/fever_manager.h"
#include "monsters/monster_object.h"
#include "online/ads_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_dungeon_entry.h"
#include "ui/windows/ui_window_result.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

// Puts the shared run state back to its starting values on a static reset. m_runSerial is left
// out, so its numbers go on rising and a later run does not reuse one that a waiting clear step
// may hold.
const bool dungeonReset = engine::StaticReset::add([] {
    DungeonManager::currentWorldType = WorldManager::WorldType::None;
    DungeonManager::currentDungeonStage = 1;
    DungeonManager::isPlayingDungeon = false;
    DungeonManager::currentDungeonIndex = 1;
    DungeonManager::currentMonsterCount = 0;
    DungeonManager::totalMonsterCount = 0;
    DungeonManager::isHuntBossSpawned = false;
    DungeonManager::remainHuntTime = 0.0;
    DungeonManager::m_prevCharacterHP = 0.0;
    DungeonManager::m_prevCharacterMana = 0.0;
    DungeonManager::m_prevCharacterPosition = {};
});

using Mode = GameManager::GameModeType;
using Etc = InventoryManager::InventoryEtcItemType;

constexpr float kFreeHuntRespawnTime = 10.0f;
constexpr float kEntryFadeSpeed = 2.0f;
constexpr float kLeaveFadeSpeed = 1.0f;
constexpr float kBannerHoldSeconds = 0.2f;
constexpr float kClearStepSeconds = 1.0f;
constexpr int kBannerTextSize = 20;

CharacterObject* currentCharacterObject() {
    CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr ? characters->currentCharacterObject() : nullptr;
}

FieldObject* currentField() {
    FieldManager* fields = FieldManager::instance();
    return fields != nullptr ? fields->currentFieldObject.get() : nullptr;
}

// Chooses between the two kinds of run by looking up the record on each call. The answer therefore
// turns from false to true within a run once dungeonClearEvent has marked the dungeon as clear.
bool isClearedRun() {
    const auto dungeon = DungeonManager::currentDungeonData();
    return dungeon != nullptr && dungeon->isClear;
}

// Brings the in-game cover up (in) or down, then runs the end; without a cover on screen the end runs at once.
void fadeCover(bool in, std::function<void()> end, float speed) {
    CachedManager* cached = CachedManager::instance();
    FadeUI* cover = cached != nullptr ? cached->ingameFadeUI.get() : nullptr;
    if (cover == nullptr || !cover->gameObject().activeInHierarchy()) {
        // The end may be empty, as in the closing fades that pass nullptr.
        if (end) end();
        return;
    }
    if (in)
        cover->fadeIn(std::move(end), speed);
    else
        cover->fadeOut(std::move(end), speed);
}

// The mode starts in the stage field with the character fresh at its in-portal.
void startStage() {
    GameManager::gameStart(Mode::Dungeon);
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr) return;
    character->initUnit();
    if (const engine::GameObject* portal = FieldManager::inPortal()) {
        const engine::Vector3 at = portal->transform().position();
        // Takes x and y from the portal but keeps the character's own z, so its depth does not
        // change.
        character->transform().setPosition({at.x, at.y, character->transform().position().z});
    }
    // Comes after the move, so the ground is worked out for the portal position and not for the
    // old one.
    character->updateStayingGround();
}

}  // namespace

void DungeonManager::dungeonStart(WorldManager::WorldType worldType, int dungeonIndex) {
    (void)dungeonReset;
    // Checked before the ticket is touched, so a refused start costs nothing. The playing flag
    // already stands during the entry fade, which makes a second press in that time return here.
    if (isPlayingDungeon || GameManager::currentGameMode != Mode::Field) return;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    if (InventoryManager::getEtcItemCount(*record, Etc::DungeonTicket) >= 1) {
        InventoryManager::consumeEtcItem(*record, Etc::DungeonTicket, 1, false);
        startSequence(worldType, dungeonIndex);
        return;
    }
    // No ticket has been used on this path. World and index are captured by value because the
    // dialog and the advert answer after this call has returned.
    UIWindowDialog::openDialog(
        "NOT_ENOUGH_DUNGEON_TICKET", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
        [worldType, dungeonIndex] {
            AdsManager::showAds(AdsManager::AdsType::DungeonEntry, [worldType, dungeonIndex](AdsManager::AdsResponseType response) {
                // The advert may answer late: a run started meanwhile, or a mode left, is not paid twice.
                if (response != AdsManager::AdsResponseType::Success) return;
                if (isPlayingDungeon || GameManager::currentGameMode != Mode::Field) return;
                startSequence(worldType, dungeonIndex);
            });
        },
        true);
}

void DungeonManager::startSequence(WorldManager::WorldType worldType, int dungeonIndex) {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    GameManager::setPause(true);
    // Raised before the fade begins, not in its callback, so that dungeonStart refuses another run
    // while the screen is still closing.
    isPlayingDungeon = true;
    // Makes a clear step still waiting from an earlier run see a different number and do nothing.
    ++m_runSerial;
    // The shares must be read here, because the fade callback overwrites both with 100 for the
    // run.
    m_prevCharacterHP = record->hpProgress;
    m_prevCharacterMana = record->manaProgress;
    if (CharacterObject* character = currentCharacterObject()) m_prevCharacterPosition = character->transform().position();
    CharacterManager::isAutoPlayOn(false);
    FieldManager::clearWaitFadeRoutine();
    fadeCover(
        true,
        [worldType, dungeonIndex] {
            GameManager::gameEnd();
            // Both moveToField and nextDungeonStage add one before they start the stage, so 0
            // leads to stage 1.
            currentDungeonStage = 0;
            currentWorldType = worldType;
            currentDungeonIndex = dungeonIndex;
            isHuntBossSpawned = false;
            if (const auto current = CharacterManager::currentCharacterRecord()) {
                current->hpProgress = 100.0;
                current->manaProgress = 100.0;
            }
            // The kind of run is decided after world and index are set, since isClearedRun looks
            // the dungeon up by them. A cleared dungeon gets 1200 seconds, which is 20 minutes.
            if (isClearedRun()) {
                currentMonsterCount = 0;
                remainHuntTime = clearedDungeonHuntTime;
                moveToField(true, true);
            } else {
                nextDungeonStage(true);
            }
            if (UIWindowIngame* hud = UIWindowIngame::instance())
                hud->openNewFieldEntry(worldType, getDungeonFieldName(worldType, dungeonIndex, -1, kBannerTextSize));
            if (UIWindowDungeonEntry* entry = UIWindowDungeonEntry::instance()) entry->close(false);
            // The cover stays up for another 0.2 seconds after the banner opens, then lifts at
            // half the speed it came in with. The handle is emptied first, so it does not keep
            // pointing at a finished wait.
            FieldManager::waitFadeOutRoutine = Util::waitForSeconds(kBannerHoldSeconds, [] {
                FieldManager::waitFadeOutRoutine = {};
                fadeCover(false, nullptr, kLeaveFadeSpeed);
            });
        },
        kEntryFadeSpeed);
}

float DungeonManager::monsterResapwnTime() {
    using Fever = FeverManager::FeverType;
    // The factor multiplies the base time: a factor of 0.5 would turn 10 seconds into 5.
    if (!FeverManager::isPlayingFever(Fever::Sweep)) return kFreeHuntRespawnTime;
    return kFreeHuntRespawnTime * FeverManager::getFeverReduceFactor(Fever::Sweep);
}

void DungeonManager::moveToField(bool isIn, bool firstCall) {
    // The stage stays within 1 to 3. From 0 a step in gives 1, a step back from 1 stays at 1, and
    // a step in from 3 stays at 3, so a free hunt cannot run past the boss stage.
    currentDungeonStage = std::clamp(currentDungeonStage + (isIn ? 1 : -1), 1, dungeonBossStage);
    if (firstCall) startStage();
    if (currentField() != nullptr) refreshMonsterCount();
}

// Called with firstCall true at entry (0 becomes 1) and with false when the boss stage is done (3
// becomes 4, which ends the run).
void DungeonManager::nextDungeonStage(bool firstCall) {
    if (isClearedRun()) return;
    // Past the boss stage (stage 4) the dungeon is cleared.
    if (++currentDungeonStage > dungeonBossStage) {
        dungeonClear(true);
        return;
    }
    // Field travel (firstCall false) does the game start in the new stage field itself.
    if (!firstCall) return;
    // Lifts the pause that startSequence set before the fade.
    GameManager::setPause(false);
    startStage();
    if (currentField() != nullptr) refreshMonsterCount();
}

void DungeonManager::refreshMonsterCount() {
    FieldObject* field = currentField();
    if (field == nullptr) return;
    // Each spawner stands for one monster, so a field with 8 spawners starts at 8 of 8.
    totalMonsterCount = currentMonsterCount = static_cast<int>(field->totalMonsterSpawnerList.size());
    // Follows the new count, so the portals are not refreshed against the number of the previous
    // stage.
    field->refreshPortal();
}

void DungeonManager::onMonsterDead(MonsterObject* monster) {
    // Kills in a cleared dungeon are not counted, because there the clock ends the run.
    if (monster == nullptr || GameManager::currentGameMode != Mode::Dungeon || isClearedRun()) return;
    // On the boss stage only the boss (or the mini-boss standing in for one) counts.
    if (!isCurrentBossStage() || monster->isMiniBoss || monster->isBoss) --currentMonsterCount;
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshDungeonObject(true);
    // The count can drop below 0 when more monsters die after the target is met, and that still
    // passes. A repeated call on the boss stage does no second clear, since dungeonClear has
    // already lowered the playing flag.
    if (!isCanGoNextStage()) return;
    if (isCurrentBossStage()) {
        nextDungeonStage(false);
    } else if (FieldObject* field = currentField()) {
        field->refreshPortal();
    }
}

void DungeonManager::onFrame() {
    if (!isPlayingDungeon || !isClearedRun()) return;
    // Game time, but the pause does not stop it.
    remainHuntTime = std::max(remainHuntTime - static_cast<double>(GameManager::deltaTime()), 0.0);
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshDungeonHuntDescription();
    // dungeonClear lowers isPlayingDungeon, so the next frame leaves at the first check and the
    // clear is asked for once.
    if (remainHuntTime <= 0.0) dungeonClear(true);
}

void DungeonManager::dungeonClear(bool isClear) {
    if (!isPlayingDungeon) return;
    // Lowered before the wait, so further calls within that second return above.
    isPlayingDungeon = false;
    // The number is copied for comparison after the wait. If run 7 ends and run 8 starts within
    // the second, the step of run 7 finds 8 and gives up.
    const int run = m_runSerial;
    Util::waitForSeconds(kClearStepSeconds, [isClear, run] {
        if (run != m_runSerial) return;
        // A second step of the same run never comes: the serial moves on.
        ++m_runSerial;
        // Goes through the instance because dungeonClearStep is virtual; without an instance the
        // step is dropped.
        if (DungeonManager* manager = instance()) manager->dungeonClearStep(isClear);
    });
}

void DungeonManager::dungeonClearStep(bool isClear) {
    if (GameManager::currentGameMode != Mode::Dungeon) return;
    GameManager::setPause(true);
    // On a failure nothing changes this value and the result window receives true. On a clear
    // dungeonClearEvent overwrites it, with false for a dungeon that was already clear.
    bool isFirstClear = true;
    const auto dungeon = currentDungeonData();
    if (isClear) {
        auto& data = DataManager::currentGameData;
        if (data != nullptr) {
            // The world outranks the index: with a best of world 1, index 11, a clear of world 2,
            // index 1 replaces it, while world 1, index 5 does not.
            const auto& best = data->maxDungeonClearData;
            if (best == nullptr || currentWorldType > best->worldType ||
                (currentWorldType == best->worldType && currentDungeonIndex > best->index))
                data->maxDungeonClearData = std::make_shared<DataManager::DungeonMaxClearData>(currentWorldType, currentDungeonIndex);
        }
        if (const auto record = CharacterManager::currentCharacterRecord()) dungeonClearEvent(*record, dungeon, true, isFirstClear);
        // Saved after the booking, so the new best, the clear mark and the rewards go into the
        // same save.
        DataManager::saveData(true);
    }
    if (UIWindowResult* result = UIWindowResult::instance()) result->openResultUI(dungeon, isClear, isFirstClear);
}

void DungeonManager::dungeonEnd() {
    CharacterManager::setAutoPlay(false);
    GameManager::setPause(true);
    if (CharacterObject* character = currentCharacterObject()) {
        // The lock goes first, so that it cannot hold back the change to Wait.
        character->setStateLock(false);
        character->setState(StateManager::State::Wait);
    }
    isPlayingDungeon = false;
    currentWorldType = WorldManager::WorldType::None;
    currentMonsterCount = totalMonsterCount = 0;
    // Index 0 lies below the valid range, so currentDungeonData answers null from here until the
    // next run sets a dungeon.
    currentDungeonIndex = 0;
    fadeCover(
        true,
        [] {
            if (const auto record = CharacterManager::currentCharacterRecord()) {
                // A saved share of 0 is not given back, which leaves the HP the record has at that
                // moment. Mana is restored even when it was 0.
                if (m_prevCharacterHP > 0.0) record->hpProgress = m_prevCharacterHP;
                record->manaProgress = m_prevCharacterMana;
            }
            // The dungeon mode is ended under the closed cover, with the record's shares restored
            // before initUnit runs in the field.
            GameManager::gameEnd();
            GameManager::gameStart(Mode::Field);
            if (UIWindowResult* result = UIWindowResult::instance(); result != nullptr && result->isOpen.value_or(false)) result->close(false);
            if (CharacterObject* character = currentCharacterObject()) {
                character->initUnit();
                // The position is set after initUnit, so the saved place has the last word, and
                // the ground is then found for that place.
                character->transform().setPosition(m_prevCharacterPosition);
                character->updateStayingGround();
            }
            m_prevCharacterHP = m_prevCharacterMana = 0.0;
            fadeCover(false, nullptr, kLeaveFadeSpeed);
        },
        kEntryFadeSpeed);
}
