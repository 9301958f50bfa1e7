// The character's death per game mode, its revivals and the automatic rebirth countdown.
#include <algorithm>
#include <cmath>
#include <string>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/util/util_timer.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/clip_player.h"
#include "engine/util/random.h"
#include "modes/achievement_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "ui/windows/ui_window_die.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {
using Mode = GameManager::GameModeType;

constexpr float kDeathShakeDelay = 0.51f;
constexpr float kRevivalDelay = 2.0f;
constexpr double kDeathPenaltyPercent = 15.0;
constexpr float kAutoRebirthSeconds = 10.0f;
constexpr int kAutoRebirthLevel = 17;

UIWindowDie* dieWindow() { return UIWindowDie::instance(); }

// The in-place revival: full HP and mana where the character fell.
void reviveInPlace(CharacterObject& character) {
    if (character.currentCharacterData != nullptr) {
        character.currentCharacterData->hpProgress = 100.0;
        character.currentCharacterData->manaProgress = 100.0;
    }
    character.clearAutoRebirth();
    character.initUnit();
    CharacterManager::checkAutoPlayState();
    if (GameManager::currentGameMode == Mode::BossRaid) {
        BossRaidManager::setCharacterPosition(&character);
        return;
    }
    ObjectPool::Spawn<engine::GameObject>("@Effect_Rebirth", character.transform().position());
    if (character.isMine) AudioManager::playEffectSound("fx_rebirth", 1.0f);
}

// The automatic rebirth: 10 s of game time shown on the die window, then its rebirth.
engine::Routine autoRebirthUpdate(CharacterObject& character) {
    UIWindowDie* window = dieWindow();
    if (window != nullptr)
        if (engine::GameObject* timerObject = window->autoRebirthTimerObject.get()) timerObject->setActive(true);
    float timer = 0.0f;
    std::string shown;
    while (timer < kAutoRebirthSeconds) {
        if (!GameManager::isPause) {
            timer += GameManager::deltaTime();
            // Rounded to a whole number: 10 shows for the first half second.
            const std::string text = std::to_string(std::lround(std::max(0.0f, kAutoRebirthSeconds - timer)));
            if (text != shown) {
                shown = text;
                if (engine::ui::Text* label = window != nullptr ? window->autoRebirthTimerText.get() : nullptr) {
                    label->setText(text);
                    if (auto* clips = label->gameObject().getComponent<engine::ui::ClipPlayer>()) clips->play();
                }
            }
        }
        co_await engine::nextFrame();
    }
    if (engine::ui::Text* label = window != nullptr ? window->autoRebirthTimerText.get() : nullptr) label->setText("0");
    // Forgotten first: the rebirth stops any countdown it still finds.
    character.m_autoRebirthUpdate = {};
    if (window != nullptr) window->rebirthEvent(false);
}

// What a death does by game mode (not after the Doctor skin's revival).
void dieHandling(CharacterObject& character, bool wasAutoPlaying) {
    character.clearAutoRebirth();
    const auto record = character.currentCharacterData;
    if (record == nullptr) return;
    const Mode mode = GameManager::currentGameMode;

    if (mode == Mode::BossRaid) {
        BossRaidManager::dieEvent();
        if (BossRaidManager::remainDeathCount <= 0) return;
        record->hpProgress = 100.0;
        record->manaProgress = 100.0;
        const PooledRef<CharacterObject> self = &character;
        Util::waitForSeconds(kRevivalDelay, [self, wasAutoPlaying] {
            CharacterObject* c = self.get();
            if (c == nullptr || GameManager::currentGameMode != Mode::BossRaid) return;
            c->initUnit();
            if (wasAutoPlaying) CharacterManager::startAutoHunt(c);
            BossRaidManager::setCharacterPosition(c);
        });
        // The field's rules do not apply in the raid, for simulated players neither.
        return;
    }
    if (!character.isMine) {
        AIManager::dieAction(*record, mode);
        return;
    }
    if (mode == Mode::ChalangeTop) {
        ChalangeTopManager::chalangeTopClear(false);
        return;
    }
    if (mode == Mode::Dungeon) {
        DungeonManager::dungeonClear(false);
        return;
    }

    AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::Die, 1);
    CharacterManager::dieBeforeField = record->currentFieldType;
    CharacterManager::dieBeforeCharacter = record;
    // Playing by itself, the character walks back to this field once it is up again in town.
    if (wasAutoPlaying) CharacterManager::isMovingToMapBeforeDie = true;
    if (UIWindowDie* window = dieWindow()) window->openDieUI();
    // Only what there was is lost: with less experience than the penalty, its share of the 15 %.
    const double penalty = LevelManager::getExpByPercent(kDeathPenaltyPercent);
    const double experience = LevelManager::currentExp();
    CharacterManager::decreasedExpPercent = penalty > experience ? experience / penalty * kDeathPenaltyPercent : kDeathPenaltyPercent;
    LevelManager::decreaseExp(*record, kDeathPenaltyPercent, false);
    // The record wakes in the town; the body stays on this field until the rebirth moves it.
    FieldManager::changeField(*record, FieldManager::getClosestTown(record->currentFieldType));
    DataManager::saveData(true);

    if (record->isAutoRebirth && CharacterManager::getAutoLevel(&character) >= kAutoRebirthLevel && CharacterManager::isPlayingAuto(*record)) {
        const engine::RoutineHandle handle = character.startRoutine(autoRebirthUpdate(character));
        if (character.isRoutineRunning(handle)) character.m_autoRebirthUpdate = handle;
    } else if (UIWindowDie* window = dieWindow()) {
        if (engine::GameObject* timer = window->autoRebirthTimerObject.get()) timer->setActive(false);
    }
}
}  // namespace

void CharacterObject::dieInit() {
    const auto record = currentCharacterData;
    const bool wasAutoPlaying = record != nullptr && CharacterManager::isPlayingAuto(*record);
    AutoPlayableUnitObject::dieInit();
    if (engine::WorldSkeleton* view = cachedSkeleton.get(); view != nullptr && &view->gameObject() != &gameObject())
        view->gameObject().setActive(false);

    clearDieEffect();
    m_dieEffect = ObjectPool::Spawn<MovingObject>("@Effect_Die", transform().position());
    AudioManager::playEffectSound(this, "fx_character_die", 1.0f);
    Util::waitForSeconds(kDeathShakeDelay, [] {
        if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera();
    });

    // The Doctor skin may bring the character back where it fell; then nothing else of the death happens.
    if (record != nullptr && record->currentEquippedSkin() == CharacterSkinManager::CharacterSkinType::Doctor &&
        engine::Random::range(0, 10000) / 100.0 <=
            CharacterSkinManager::getCharacterSkinValue(CharacterSkinManager::CharacterSkinType::Doctor, 2)) {
        const PooledRef<CharacterObject> self = this;
        Util::waitForSeconds(kRevivalDelay, [self] {
            if (CharacterObject* character = self.get(); character != nullptr && character->currentState == State::Die)
                reviveInPlace(*character);
        });
        return;
    }
    dieHandling(*this, wasAutoPlaying);
}

