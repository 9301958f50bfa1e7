/*
 * Fills the fever gauge and carries a fever from start to end. Kills reach increaseFever, which
 * adds to currentFeverValue; checkFever compares that value with the equipped kind's need, empties
 * it and hands over to playFeverEvent, which takes a charge, sets the static state and starts the
 * timed routine. That routine finishes in feverEndEvent, which clears the same state. isFeverOn
 * blocks both filling and starting while a fever runs, so it has to be cleared for the gauge to
 * move again.
 */
#include "modes/fever_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/fade_ui.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/ui/image.h"
#include "modes/daily_quest_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_fever.h"
#include "units/character_object.h"

namespace {

using Fever = FeverManager::FeverType;

// Both values are static and so outlive the manager instance; this hook puts them back to the idle
// state.
const bool feverReset = engine::StaticReset::add([] {
    FeverManager::currentPlayingFeverType = Fever::None;
    FeverManager::isFeverOn = false;
});

// None counts as special here too, so callers rule it out first: playFeverEvent by its range
// check, feverEndEvent by isFeverOn.
bool isSpecial(Fever feverType) { return feverType != Fever::NormalFever; }

void refreshHudFever(bool onlyCount) {
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshFever(onlyCount);
}

void refreshCurrentCharacterStat() {
    if (CharacterManager* characters = CharacterManager::instance())
        if (CharacterObject* unit = characters->currentCharacterObject()) unit->refreshCharacterStat();
}

}  // namespace

bool FeverManager::isPlayingFever(FeverType feverType) {
    (void)feverReset;
    return currentPlayingFeverType == feverType;
}

double FeverManager::getFeverValue(FeverType feverType) {
    const auto row = BalanceManager::getFeverData(feverType);
    return row != nullptr ? row->feverValue : 0.0;
}

float FeverManager::getFeverDuration(FeverType feverType) {
    const auto row = BalanceManager::getFeverData(feverType);
    return row != nullptr ? row->duration : 0.0f;
}

int FeverManager::getFeverRequireValue(FeverType feverType) {
    const auto row = BalanceManager::getFeverData(feverType);
    return row != nullptr ? row->requireFeverValue : 0;
}

// A value of 30 leaves 0.7 and one of 150 is held at 0. A kind without a balance row has the value
// 0 and gives 1, which changes nothing.
float FeverManager::getFeverReduceFactor(FeverType feverType) {
    return static_cast<float>(std::clamp(1.0 - getFeverValue(feverType) / 100.0, 0.0, 1.0));
}

Fever FeverManager::currentFeverType() {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return Fever::NormalFever;
    // This getter can write: equipFever redraws the gauge, which calls back into this method. The
    // nested call stops there because NormalFever is usable without a charge.
    if (!isCanUseFever(me->currentFeverType)) equipFever(Fever::NormalFever);
    return me->currentFeverType;
}

bool FeverManager::isCanUseFever(FeverType feverType) {
    if (feverType == Fever::NormalFever) return true;
    const auto record = getFeverData(feverType);
    return record != nullptr && record->count > 0;
}

void FeverManager::equipFever(FeverType feverType) {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return;
    if (feverType <= Fever::None || feverType >= Fever::Length || !isCanUseFever(feverType)) feverType = Fever::NormalFever;
    // Stored before the gauge is redrawn, since displayFeverGauge reads the equipped kind back
    // through currentFeverType; with the old, unusable kind still in place the two would keep
    // calling each other.
    me->currentFeverType = feverType;
    if (FeverManager* self = instance()) self->displayFeverGauge();
    // During a fever the HUD is left alone; feverEndEvent refreshes it once the fever is over.
    if (!isFeverOn) refreshHudFever(false);
    if (UIWindowFever* window = UIWindowFever::instance(); window != nullptr && window->isOpen.value_or(false)) window->refreshUI();
}

void FeverManager::increaseFever(int value) {
    if (isFeverOn) return;
    // Summed in 64 bits so that a nearly full int cannot wrap before the clamp: INT_MAX - 1 plus 5
    // stays at INT_MAX.
    currentFeverValue =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{currentFeverValue} + value, INT_MIN, INT_MAX));
    displayFeverGauge();
    const auto me = CharacterManager::currentCharacterRecord();
    if (me != nullptr && me->isAutoUseFever && CharacterManager::isPlayingAuto(*me) && me->currentAutoLevel() > 18) checkFever();
}

void FeverManager::checkFever() {
    if (isFeverOn) return;
    const Fever feverType = currentFeverType();
    // Reaching the need exactly is enough. Kills beyond it are not carried over: with a need of
    // 100, a value of 130 also drops to 0.
    if (currentFeverValue < getFeverRequireValue(feverType)) return;
    currentFeverValue = 0;
    playFeverEvent(feverType);
    refreshHudFever(true);
}

void FeverManager::playFeverEvent(FeverType feverType) {
    if (feverType <= Fever::None || feverType >= Fever::Length) return;
    if (isSpecial(feverType) && !isCanUseFever(feverType)) return;
    // Using the last charge here does not stop the fever about to start; the equipped kind is
    // changed when it ends. For NormalFever the call does nothing.
    decreaseFeverCount(feverType, 1);
    AudioManager::playEffectSound("fx_start_fever", 1.0f);
    currentPlayingFeverType = feverType;
    // A routine left from before is stopped first, so that two of them never count down and end
    // the same fever.
    if (m_feverCoroutine) stopRoutine(m_feverCoroutine);
    m_feverCoroutine = {};
    isFeverOn = true;
    // Drops the part of a heal interval left over from an earlier fever.
    m_persistentLifeTimer = 0.0f;
    m_feverCoroutine = startRoutine(feverUpdate(feverType));
    if (DataManager::currentGameData != nullptr && DataManager::currentGameData->isFeverEffectOn) playFeverBackground();
    if (const auto me = CharacterManager::currentCharacterRecord())
        DailyQuestManager::increaseQuestValue(*me, DailyQuestManager::DailyQuestType::UseFever, 1.0);
    refreshCurrentCharacterStat();
}

void FeverManager::playFeverBackground() {
    FadeUI* fade = feverBackgroundFadeUI.get();
    if (fade == nullptr) return;
    fade->gameObject().setActive(true);
    // The callback runs when the fade is done, when this manager may be gone, so it holds a
    // reference it can test. It calls this method again, which repeats the fade until isFeverOn is
    // false.
    const engine::Ref<FeverManager> self(this);
    fade->setAlpha(1.0f);
    fade->fadeOut(
        [self] {
            if (FeverManager* fever = self.get(); fever != nullptr && isFeverOn) fever->playFeverBackground();
        },
        1.0f);
}

void FeverManager::feverEndEvent() {
    const Fever ended = currentPlayingFeverType;
    // Has to come before isFeverOn is cleared: equipFever then skips its own HUD refresh, and the
    // one at the end of this method covers it.
    if (isFeverOn && isSpecial(ended) && !isCanUseFever(ended)) equipFever(Fever::NormalFever);
    if (FadeUI* fade = feverBackgroundFadeUI.get()) {
        fade->stopFadeRoutine();
        fade->setAlpha(0.0f);
    }
    const bool wasOn = isFeverOn;
    isFeverOn = false;
    currentPlayingFeverType = Fever::None;
    // When the routine ends by itself it has already emptied this handle, so this stops it only
    // when the fever is ended from elsewhere.
    if (m_feverCoroutine) stopRoutine(m_feverCoroutine);
    m_feverCoroutine = {};
    restoreFatManCharacter();
    displayFeverGauge();
    if (!wasOn) return;
    // Runs after the flags are cleared, so a stat calculation asking isPlayingFever no longer
    // finds the ended kind.
    refreshCurrentCharacterStat();
    refreshHudFever(false);
}

void FeverManager::displayFeverGauge() {
    engine::ui::Image* gauge = feverGaugeImage.get();
    if (gauge == nullptr) return;
    const int need = getFeverRequireValue(currentFeverType());
    // With a need of 50, a value of 20 fills 0.4 and one of 80 is held at 1. The test for a need
    // below 1 also keeps the division away from zero.
    const float fill = need < 1 ? 1.0f : static_cast<float>(static_cast<double>(currentFeverValue) / need);
    gauge->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
}
