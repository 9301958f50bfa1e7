/*
 * Runs one tower floor from the paid entry to the return to the field. The entry stores the
 * character's state, switches to the tower mode behind the cover and starts wave 1; from then on
 * onFrame turns game time into spawn ticks, and the ticks both create monsters and move on to the
 * next wave. Deaths only lower the counters, so a wave ends on a later tick and not at the last
 * kill. The end goes through chalangeTopClear, chalangeTopFinish and chalangeTopEnd, each guarded
 * against running at the wrong time. The run's numbers are static and shared by all these steps,
 * while the spawners belong to the instance.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/debug_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"
#include "modes/chalange_top_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner.h"
#include "online/ads_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_chalange_top_entry.h"
#include "ui/windows/ui_window_result.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/world_manager.h"

namespace {

using Mode = GameManager::GameModeType;
using Direction = MovingObject::Direction;

// Also the speed at which the cover goes away after leaving, so changing it affects both
// directions; the other speed is used only for covering the screen on the way out.
constexpr float kEnterFadeSpeed = 1.0f;
constexpr float kLeaveFadeSpeed = 2.0f;
constexpr float kFadeOutDelay = 0.2f;
constexpr float kFinishDelay = 1.0f;
// How high above its portal a character arrives.
constexpr float kArrivalHeight = 0.2f;

// Set from the paid entry until the tower field is on screen, and from the leave until the field is
// back: a second start or leave meanwhile is refused.
bool isEntering = false;
bool isLeaving = false;

// Registers a reset of the run's static values and of the two flags above. A new static value of
// the run has to be added here too, or it would outlive the reset.
const bool towerReset = engine::StaticReset::add([] {
    ChalangeTopManager::isPlayingChalangeTop = false;
    ChalangeTopManager::currentPlayingFloor = 0;
    ChalangeTopManager::currentWave = 0;
    ChalangeTopManager::totalWave = 0;
    ChalangeTopManager::totalMonsterCount = 0;
    ChalangeTopManager::currentRemainMonsterCount = 0;
    ChalangeTopManager::currentRemainMonsterForWave = 0;
    ChalangeTopManager::m_timerForSpawnMonster = 0.0f;
    ChalangeTopManager::m_createdMonsterCount = 0;
    ChalangeTopManager::m_prevCharacterHP = 0.0;
    ChalangeTopManager::m_prevCharacterMana = 0.0;
    ChalangeTopManager::m_prevCharacterPosition = {};
    isEntering = false;
    isLeaving = false;
});

CharacterObject* currentCharacter() {
    CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr ? characters->currentCharacterObject() : nullptr;
}

// An inactive cover counts as none, which makes behindCover run its action at once and uncover do
// nothing.
FadeUI* ingameCover() {
    CachedManager* cached = CachedManager::instance();
    FadeUI* cover = cached != nullptr ? cached->ingameFadeUI.get() : nullptr;
    return cover != nullptr && cover->gameObject().activeInHierarchy() ? cover : nullptr;
}

// Fades the in-game cover in, then runs the action; without a cover on screen the action runs at once.
void behindCover(float speed, std::function<void()> action) {
    if (FadeUI* cover = ingameCover())
        cover->fadeIn(std::move(action), speed);
    else
        action();
}

void uncover(float speed) {
    if (FadeUI* cover = ingameCover()) cover->fadeOut(nullptr, speed);
}

// Puts the character slightly above the portal and at z 0. Without a portal it stays where it is.
void standAtInPortal(CharacterObject& character) {
    if (const engine::GameObject* portal = FieldManager::inPortal()) {
        const engine::Vector3 at = portal->transform().position();
        character.transform().setPosition({at.x, at.y + kArrivalHeight, 0.0f});
    }
}

void refreshPanel() {
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshChalangeTopObject();
}

// A floor without a list has no mini boss waves.
bool isMiniBossWave(const BalanceManager::ChalangeTopData& row, int wave) {
    const auto& waves = row.miniBossSpawnWave;
    return waves != nullptr && std::find(waves->begin(), waves->end(), wave) != waves->end();
}

}  // namespace

void ChalangeTopManager::clearSpawner() {
    leftSpawner = nullptr;
    rightSpawner = nullptr;
}

// Validates the floor, prepares the run's values and settles the entry. A ticket leads straight to
// startSequence; without one the start happens only if the player accepts the question and the
// advert reports success.
void ChalangeTopManager::chalangeTopStart(int floor) {
    (void)towerReset;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    // The spawning reads the floor record, so it is made before anything is paid.
    refreshChalangeTopData(*record);
    // The mode is checked besides the flags because the playing flag drops as soon as the floor is
    // decided, while the tower stays loaded until the result has been shown and left.
    const bool running = isPlayingChalangeTop || isEntering || isLeaving || GameManager::currentGameMode == Mode::ChalangeTop;
    if (floor < 1 || floor > topMaxFloor() || BalanceManager::getChalangeTopData(floor) == nullptr || running) {
        UIWindowDialog::openSimpleDialog("YOU_HAVE_CLEARED_ALL_TOP", true);
        return;
    }
    // Trimming happens at the start, before this floor can raise the account's best, so a floor
    // new to the account keeps its full table for the clear that follows.
    refreshChalangeTopReward();
    clearSpawner();
    currentPlayingFloor = floor;
    lastSpawnedDirection = Direction::Left;
    totalWave = getTotalWave(floor);
    currentWave = 1;

    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    if (InventoryManager::getEtcItemCount(*record, Etc::ChalangeTopTicket) >= 1) {
        // The floor, its row and the record were all checked above, so the ticket is not spent on
        // a floor that cannot start.
        InventoryManager::consumeEtcItem(*record, Etc::ChalangeTopTicket, 1, false);
        startSequence(floor);
        return;
    }
    // The question and the advert can outlast this object, so the callbacks hold a reference and
    // ask it for the manager when they run.
    const engine::Ref<ChalangeTopManager> self = this;
    UIWindowDialog::openDialog(
        "NOT_ENOUGH_CHALANGE_TOP_TICKET", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
        [self, floor] {
            AdsManager::showAds(AdsManager::AdsType::ChalangeTopEntry, [self, floor](AdsManager::AdsResponseType response) {
                if (response != AdsManager::AdsResponseType::Success) return;
                if (ChalangeTopManager* tower = self.get()) tower->startSequence(floor);
            });
        },
        true);
}

void ChalangeTopManager::startSequence(int floor) {
    const auto record = CharacterManager::currentCharacterRecord();
    const auto row = BalanceManager::getChalangeTopData(floor);
    // Checked again because the advert path arrives here long after chalangeTopStart did its
    // checks, and a second arrival during the entry must not store the state twice.
    if (record == nullptr || row == nullptr || isEntering) return;
    isEntering = true;
    GameManager::setPause(true);
    // These are shares on a scale to 100, taken from the record, and not the unit's absolute
    // values. They are read before enterTower sets both to 100.
    m_prevCharacterHP = record->hpProgress;
    m_prevCharacterMana = record->manaProgress;
    if (CharacterObject* character = currentCharacter()) {
        // The position is stored before the move to the portal, so the return leads to where the
        // player really stood.
        m_prevCharacterPosition = character->transform().position();
        standAtInPortal(*character);
    }
    record->isAutoPlayOn = false;
    FieldManager::clearWaitFadeRoutine();
    // With 10 monsters per wave and 5 waves the run counts down from 50. The boss is included,
    // since it takes the last place of the last wave.
    totalMonsterCount = row->monsterCountPerWave * row->totalWave;
    currentRemainMonsterCount = totalMonsterCount;

    const engine::Ref<ChalangeTopManager> self = this;
    behindCover(kEnterFadeSpeed, [self, floor] {
        // If the manager is gone by the time the cover is up, the flag is cleared here; otherwise
        // it would stay set and block later starts.
        if (ChalangeTopManager* tower = self.get())
            tower->enterTower(floor);
        else
            isEntering = false;
    });
}

// Second half of the entry. The mode is switched first, because the spawners and the portal used
// below must be those of the tower's field.
void ChalangeTopManager::enterTower(int floor) {
    isEntering = false;
    GameManager::gameEnd();
    GameManager::gameStart(Mode::ChalangeTop);
    const FieldManager* fields = FieldManager::instance();
    if (const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr) {
        const auto& spawners = field->totalMonsterSpawnerList;
        // A field with fewer than two spawners leaves a reference empty; the first tick that wants
        // to spawn then ends the run as a failure.
        if (spawners.size() > 0) leftSpawner = spawners[0];
        if (spawners.size() > 1) rightSpawner = spawners[1];
    }
    CharacterObject* character = currentCharacter();
    // The tower hall is a field of its own: the climb begins at its in-portal.
    if (character != nullptr) standAtInPortal(*character);

    if (UIWindowChalangeTopEntry* entry = UIWindowChalangeTopEntry::instance()) entry->close(false);
    if (UIWindowIngame* hud = UIWindowIngame::instance())
        hud->openNewFieldEntry(WorldManager::getFieldThumbnailImageSprite(WorldManager::WorldType::ChalangeTop),
                               "<color=#FFC600>" + Util::Format(I18NManager::Get("CHALANGE_TOP"), Util::Format("{0:N0}", floor)) + "</color>");
    if (const auto record = CharacterManager::currentCharacterRecord()) {
        // The climb begins at full HP and mana whatever the character had outside; leaveTower puts
        // the stored shares back.
        record->hpProgress = 100.0;
        record->manaProgress = 100.0;
    }
    if (character != nullptr) character->refreshHP();
    // Comes after the spawners are set, since this call raises the playing flag and lets onFrame
    // begin.
    startWave(1);
    FieldManager::waitFadeOutRoutine = Util::waitForSeconds(kFadeOutDelay, [] {
        FieldManager::waitFadeOutRoutine = {};
        uncover(kEnterFadeSpeed);
    });
}

// Resets the counters of one wave but leaves currentRemainMonsterCount alone, as that runs through
// the whole floor. Going past the last wave is what clears the floor: with 5 waves, a call for
// wave 6 ends it as a success.
void ChalangeTopManager::startWave(int wave) {
    if (wave > totalWave) {
        chalangeTopClear(true);
        return;
    }
    currentRemainMonsterForWave = 0;
    m_createdMonsterCount = 0;
    m_timerForSpawnMonster = 0.0f;
    currentWave = wave;
    isPlayingChalangeTop = true;
    refreshPanel();
}

// Does nothing while paused, so the timer keeps its value and the spawn rhythm continues where it
// stopped.
void ChalangeTopManager::onFrame() {
    if (!isPlayingChalangeTop || GameManager::isPause) return;
    const auto row = currentChalangeTopBalanceData();
    if (row == nullptr || currentChalangeTopData() == nullptr) return;
    m_timerForSpawnMonster += GameManager::deltaTime();
    if (m_timerForSpawnMonster < getChalangeTopSpawnTime()) return;
    // The remainder is kept instead of starting from zero: at 1.6 seconds the tick fires and 0.1
    // carries over. Only one tick runs per frame, so after a long frame of 3.2 seconds the second
    // follows on the next frame.
    m_timerForSpawnMonster -= getChalangeTopSpawnTime();
    spawnTick(*row);
}

// Either creates one monster or, once the wave is complete, waits for it to be killed. With 10 per
// wave the first ten ticks create and the eleventh is the earliest that can move on. As startWave
// zeroes the timer, the next wave's first monster comes a full interval later.
void ChalangeTopManager::spawnTick(const BalanceManager::ChalangeTopData& row) {
    if (m_createdMonsterCount >= row.monsterCountPerWave) {
        if (currentRemainMonsterForWave < 1) startWave(currentWave + 1);
        return;
    }
    MonsterSpawner* left = leftSpawner.get();
    MonsterSpawner* right = rightSpawner.get();
    if (left == nullptr || right == nullptr) {
        DebugManager::LogWarning("The tower field has fewer than two monster spawners; the run ends as a failure");
        chalangeTopClear(false);
        return;
    }
    // Counted before the attempt, so a monster that fails to spawn uses up its place and the wave
    // can still fill.
    ++m_createdMonsterCount;
    MonsterSpawner* spawner = left;
    // The sides alternate. The run starts with Left as the last side, so the first monster comes
    // from the right.
    if (lastSpawnedDirection == Direction::Left) {
        spawner = right;
        lastSpawnedDirection = Direction::Right;
    } else {
        lastSpawnedDirection = Direction::Left;
    }
    const MonsterManagerTypes::MonsterType type = getRandomNormalMonster(currentPlayingFloor);
    const bool isWaveLast = m_createdMonsterCount >= row.monsterCountPerWave;
    MonsterObject* spawned = nullptr;
    // The floor's boss takes the last place of the last wave and always uses the right spawner,
    // whichever side is due. This case is tested first, so a mini boss set for the last wave gives
    // way to it.
    if (isWaveLast && currentWave >= totalWave) {
        const engine::Vector2 at = right->transform().position().xy();
        spawned = MonsterManager::isBossMonster(row.bossMonsterType)
                      ? MonsterManager::spawnBossMonster(row.bossMonsterType, at, right, nullptr, row.bossMonsterLevel)
                      : MonsterManager::spawnMonster(row.bossMonsterType, at, right, nullptr, true, row.bossMonsterLevel);
    } else {
        // A mini boss is a normal kind spawned with the extra flag, at the normal level, in the
        // last place of a listed wave.
        const bool isMiniBoss = isWaveLast && isMiniBossWave(row, currentWave);
        spawned = MonsterManager::spawnMonster(type, spawner->transform().position().xy(), spawner, nullptr, isMiniBoss, row.normalMonsterLevel);
    }
    if (spawned != nullptr) {
        ++currentRemainMonsterForWave;
        return;
    }
    // A kind that cannot be spawned would hold the wave forever: it counts as killed.
    DebugManager::LogWarning(Util::Format("Tower floor {0} wave {1}: a monster could not be spawned", currentPlayingFloor, currentWave));
    // Only the floor's total is lowered. The wave's counter holds monsters that really spawned,
    // and this one was never added to it.
    currentRemainMonsterCount = std::max(0, currentRemainMonsterCount - 1);
    refreshPanel();
}

// Only counts; moving on is left to the next spawn tick. Both counters stop at 0, so an unexpected
// extra death cannot turn them negative.
void ChalangeTopManager::onMonsterDead(MonsterObject* /*monster*/) {
    currentRemainMonsterForWave = std::max(0, currentRemainMonsterForWave - 1);
    currentRemainMonsterCount = std::max(0, currentRemainMonsterCount - 1);
    refreshPanel();
}

void ChalangeTopManager::chalangeTopClear(bool isClear) {
    (void)towerReset;
    if (!isPlayingChalangeTop) return;
    // Stops the spawning at once and makes a second call do nothing, so only one finish is
    // scheduled.
    isPlayingChalangeTop = false;
    Util::waitForSeconds(kFinishDelay, [isClear] {
        if (ChalangeTopManager* manager = instance()) manager->chalangeTopFinish(isClear);
    });
}

void ChalangeTopManager::chalangeTopFinish(bool isClear) {
    // A full second has passed since the floor was decided, and the tower may have been left in
    // that time; then nothing is booked or shown.
    if (GameManager::currentGameMode != Mode::ChalangeTop) return;
    GameManager::setPause(true);
    const auto record = CharacterManager::currentCharacterRecord();
    const auto floorData = currentChalangeTopData();
    if (isClear && record != nullptr && floorData != nullptr && !floorData->isClear) {
        if (DataManager::currentGameData != nullptr)
            DataManager::currentGameData->maxChalangeTopClearIndex = std::max(DataManager::currentGameData->maxChalangeTopClearIndex, floorData->floor);
        // The account's best floor and the payment come before the forced save, so one save holds
        // both. A floor already cleared by this character skips the whole block and is not saved
        // again.
        chalangeTopClearEvent(*record, floorData, true);
        DataManager::saveData(true);
    }
    if (UIWindowResult* result = UIWindowResult::instance())
        result->openResultUI(floorData, isClear);
    else
        chalangeTopEnd();  // no window to close: leave at once
}

// Clears the run's values at once and leaves the rest to leaveTower behind the cover. A repeated
// call is stopped by the flag until the field is back.
void ChalangeTopManager::chalangeTopEnd() {
    if (GameManager::currentGameMode != Mode::ChalangeTop || isLeaving) return;
    isLeaving = true;
    CharacterManager::setAutoPlay(false);
    GameManager::setPause(true);
    if (CharacterObject* character = currentCharacter()) {
        // The lock comes off before the state is changed, so the character does not carry a locked
        // state out of the tower.
        character->setStateLock(false);
        character->setState(StateManager::State::Wait);
    }
    totalMonsterCount = 0;
    currentRemainMonsterCount = 0;
    currentRemainMonsterForWave = 0;
    currentWave = 0;
    m_createdMonsterCount = 0;
    m_timerForSpawnMonster = 0.0f;
    clearSpawner();
    isPlayingChalangeTop = false;

    const engine::Ref<ChalangeTopManager> self = this;
    behindCover(kLeaveFadeSpeed, [self] {
        if (ChalangeTopManager* tower = self.get())
            tower->leaveTower();
        else
            isLeaving = false;
    });
}

void ChalangeTopManager::leaveTower() {
    isLeaving = false;
    if (const auto record = CharacterManager::currentCharacterRecord()) {
        // Put back before the field starts, so the unit initialised below finds the restored
        // record. A stored HP of 0 is skipped, while mana is taken back even at 0.
        if (m_prevCharacterHP > 0.0) record->hpProgress = m_prevCharacterHP;
        record->manaProgress = m_prevCharacterMana;
    }
    if (CharacterObject* character = currentCharacter()) character->transform().setPosition(m_prevCharacterPosition);
    GameManager::gameEnd();
    GameManager::gameStart(Mode::Field);
    if (UIWindowResult* result = UIWindowResult::instance()) result->close(false);
    // The character is fetched again, as the mode switch may have changed the current object. The
    // position is set once more after initUnit, and the ground lookup comes last because it
    // depends on that position.
    if (CharacterObject* character = currentCharacter()) {
        character->initUnit();
        character->transform().setPosition(m_prevCharacterPosition);
        character->updateStayingGround();
    }
    m_prevCharacterHP = 0.0;
    m_prevCharacterMana = 0.0;
    uncover(kEnterFadeSpeed);
}
