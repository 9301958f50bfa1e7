/*
 * Gives a skill's routine its steps: reporting the cast's outcome, waiting, spawning, hitting and
 * ending. The caster is held as a pooled reference that can turn null between frames, so it is
 * fetched anew through caster() at each use. casterData and coroutineID together name the cast in
 * SkillManager::totalSkillCoroutines, and registering objects, clearing and the registration
 * checks go by that pair. A routine reports through succeed or refuse, and ends through clear,
 * directly or by way of refuse, endIfCasterGone or clearAfter.
 */
#include "skills/skill_routine_frame.h"

#include <utility>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/util/util_timer.h"
#include "engine/scene/game_object.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "ui/framework/ui_window_dialog.h"
#include "units/character_object.h"
#include "units/unit_follow_object.h"

// Subtracting the interval instead of zeroing the timer keeps the average rate steady. With
// interval 0.5 and timer 0.4, a delta of 0.2 ticks and leaves about 0.1; a long frame of 1.2 from
// zero leaves 0.7, so the next call ticks again.
bool SkillRoutineFrame::TickTimer::tick(float deltaTime) {
    timer += deltaTime;
    if (timer < interval) return false;
    timer -= interval;
    return true;
}

// In the initialiser list the names mean the parameters, so casterData comes from the raw pointer
// passed in; a null caster gives a null key.
SkillRoutineFrame::SkillRoutineFrame(CharacterObject* targetCharacter, SkillManager::SkillDataRef skillData, std::int64_t coroutineID,
                                     SkillManager::CastSuccessAction castSuccessAction)
    : targetCharacter(targetCharacter),
      skillData(std::move(skillData)),
      coroutineID(coroutineID),
      castSuccessAction(std::move(castSuccessAction)),
      casterData(targetCharacter != nullptr ? targetCharacter->currentCharacterData : nullptr) {}

engine::Vector2 SkillRoutineFrame::casterPosition() const {
    const CharacterObject* character = caster();
    return character != nullptr ? character->transform().position().xy() : engine::Vector2{};
}

float SkillRoutineFrame::casterScale() const {
    const CharacterObject* character = caster();
    return character != nullptr ? character->scale() : 1.0f;
}

// A delta of 0 adds nothing to a TickTimer, which is how repeating effects stand still during a
// pause.
float SkillRoutineFrame::deltaTime() { return GameManager::isPause ? 0.0f : GameManager::deltaTime(); }

bool SkillRoutineFrame::isPaused() { return GameManager::isPause; }

void SkillRoutineFrame::succeed() {
    if (m_isReported) return;
    // Set before the callback runs, so a callback that comes back here cannot report twice. The
    // flag belongs to this copy of the frame.
    m_isReported = true;
    if (castSuccessAction) castSuccessAction(true);
}

// After succeed the callback hears nothing more, but the notice, the undo and the clear still
// happen. The caster may be null by now, while clear still finds the cast through casterData.
void SkillRoutineFrame::refuse(const std::string& noticeKey) {
    if (!m_isReported) {
        m_isReported = true;
        if (castSuccessAction) castSuccessAction(false);
    }
    CharacterObject* character = caster();
    if (character != nullptr && character->isMine && casterData != nullptr && !CharacterManager::isPlayingAuto(*casterData))
        UIWindowDialog::openSimpleDialog(noticeKey, true);
    SkillManager::undoSkillCast(character, skillData, coroutineID);
    clear();
}

void SkillRoutineFrame::clear() const { SkillManager::clearSkillCoroutine(casterData, coroutineID); }

// NextStep asks this on each resume, so a routine that receives false must leave: its cast has
// already been cleared.
bool SkillRoutineFrame::endIfCasterGone() const {
    if (caster() != nullptr) return false;
    clear();
    return true;
}

void SkillRoutineFrame::clearAfter(float seconds) const {
    // The lambda copies the key and id instead of holding this, since the frame may be destroyed
    // before the time is up. The lookup matters because the cast may have ended earlier by another
    // way.
    Util::waitForSeconds(seconds, [data = casterData, id = coroutineID] {
        const auto character = SkillManager::totalSkillCoroutines.find(data);
        if (character != SkillManager::totalSkillCoroutines.end() && character->second.contains(id))
            SkillManager::clearSkillCoroutine(data, id);
    });
}

bool SkillRoutineFrame::isRegistered() const {
    const auto character = SkillManager::totalSkillCoroutines.find(casterData);
    return character != SkillManager::totalSkillCoroutines.end() && character->second.contains(coroutineID);
}

engine::GameObject* SkillRoutineFrame::spawn(const std::string& poolName, engine::Vector3 position, float scale, bool registered) const {
    engine::GameObject* object = ObjectPool::Spawn<engine::GameObject>(poolName, position, {}, engine::Vector3::one() * scale);
    // An unregistered object is not in the cast's list, so clearing the cast leaves it in the
    // field.
    if (object != nullptr && registered) SkillManager::addSkillObject(casterData, coroutineID, object);
    return object;
}

// Without a caster the effect starts at the origin and is bound to null. The result is a pooled
// reference because the cast may recycle the effect while the routine still holds it.
PooledRef<engine::GameObject> SkillRoutineFrame::spawnFollowEffect(const std::string& poolName, float scale, bool followDirection,
                                                                   bool isFixedInitDirection, bool isFollowScale) const {
    CharacterObject* character = caster();
    auto* follow = ObjectPool::Spawn<UnitFollowObject>(poolName, character != nullptr ? character->transform().position() : engine::Vector3{},
                                                       {}, engine::Vector3::one() * scale);
    if (follow == nullptr) return nullptr;
    follow->initFollowObject(character, followDirection, isFixedInitDirection, isFollowScale);
    const PooledRef<engine::GameObject> object(&follow->gameObject());
    SkillManager::addSkillObject(casterData, coroutineID, &follow->gameObject());
    return object;
}

// Null is an ordinary result here, for instance for another player's caster, and both
// refreshBuffSlot and recycleBuffSlot accept it.
PooledRef<BuffSlot> SkillRoutineFrame::spawnBuffSlot(float max) const {
    const CharacterObject* character = caster();
    BuffManager* buffs = BuffManager::instance();
    if (character == nullptr || !character->isMine || buffs == nullptr || skillData == nullptr) return nullptr;
    BuffSlot* slot = buffs->spawnBuffSlot(*skillData, max);
    if (slot == nullptr) return nullptr;
    const PooledRef<BuffSlot> shown(slot);
    SkillManager::addSkillObject(casterData, coroutineID, &slot->gameObject());
    return shown;
}

void SkillRoutineFrame::refreshBuffSlot(const PooledRef<BuffSlot>& slot, float max, float current) {
    if (BuffSlot* shown = slot.get()) shown->refreshCooltime(max, current);
}

void SkillRoutineFrame::recycleBuffSlot(PooledRef<BuffSlot>& slot) {
    if (BuffSlot* shown = slot.get()) ObjectPool::Recycle(shown);
    // Empties the caller's own reference, so a second call recycles nothing and only refreshes the
    // bar.
    slot.reset();
    if (BuffManager* buffs = BuffManager::instance()) buffs->refreshBuffSlot();
}

// The caster is looked up at the moment of the hit, so skillAttack receives null if it has gone.
void SkillRoutineFrame::hit(UnitObject* target, const Hit& how) const {
    if (target == nullptr) return;
    SkillManager::skillAttack(skillData, caster(), target, how.damageType, coroutineID, "", how.chainDamageText, how.damageMultiply,
                              how.ccType, how.ccDuration, how.ccValue);
}

void SkillRoutineFrame::playSound(const std::string& effectName) const { AudioManager::playEffectSound(caster(), effectName, 1.0f); }
