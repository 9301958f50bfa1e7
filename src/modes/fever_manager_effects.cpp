/*
 * Runs a fever frame by frame and applies what its kind does. feverUpdate counts unpaused time,
 * drains the gauge and calls the step of the running kind, then lets a grown character shrink and
 * hands over to feverEndEvent. m_fatManCharacter ties growing, shrinking and restoring to one
 * unit, even when the player switches characters. fatManEvent stands outside the routine and
 * relies on the static fever state instead.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/ui/image.h"
#include "engine/util/random.h"
#include "modes/fever_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"

namespace {

using Fever = FeverManager::FeverType;
using Stat = StatManager::StatType;

double statOf(const UnitObject& unit, Stat stat) { return unit.currentStat != nullptr ? unit.currentStat->getValue(stat) : 0.0; }

CharacterObject* currentUnit() {
    CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr ? characters->currentCharacterObject() : nullptr;
}

// The size without the facing's sign, moved toward target by t of the way (t held within [0, 1]);
// the facing is kept.
engine::Vector3 scaledToward(engine::Vector3 scale, float target, float t) {
    // A long frame would otherwise overshoot: speed 10 times 0.2 seconds is 2, twice the way to
    // the target.
    t = std::clamp(t, 0.0f, 1.0f);
    // A negative x means the unit faces the other way. Moving x = -2 halfway to 4 gives -3;
    // without splitting off the sign it would pass through zero and turn the unit round.
    const float sign = scale.x < 0.0f ? -1.0f : 1.0f;
    const auto lerp = [t, target](float from) { return from + (target - from) * t; };
    return {sign * lerp(std::fabs(scale.x)), lerp(scale.y), lerp(scale.z)};
}

bool isNearNormalSize(engine::Vector3 scale) {
    const float dx = std::fabs(scale.x) - 1.0f, dy = scale.y - 1.0f, dz = scale.z - 1.0f;
    // A step covers a share of the remaining way, so the size nears 1 without quite arriving; this
    // distance ends the shrinking. At 1.05 on all axes it is about 0.087, which is near enough.
    return std::sqrt(dx * dx + dy * dy + dz * dz) < 0.1f;
}

void setNormalSize(CharacterObject& unit) {
    const float sign = unit.transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    unit.transform().setLocalScale({sign, 1.0f, 1.0f});
}

}  // namespace

engine::Routine FeverManager::feverUpdate(FeverType feverType) {
    const float duration = getFeverDuration(feverType);
    // Done once at the start, so it shortens the cool-downs already running at that moment.
    if (feverType == Fever::FireBlindly) cutRunningCooltimes();
    float timer = 0.0f;
    co_await engine::nextFrame();
    for (;;) {
        if (!GameManager::isPause) {
            const float deltaTime = GameManager::deltaTime();
            timer += deltaTime;
            // The gauge now shows the time left: 5 seconds into a fever of 20 it stands at 0.75.
            if (engine::ui::Image* gauge = feverGaugeImage.get())
                gauge->setFillAmount(duration > 0.0f ? std::clamp(1.0f - timer / duration, 0.0f, 1.0f) : 0.0f);
            if (feverType == Fever::PersistentLife) persistentLifeStep(deltaTime);
            if (feverType == Fever::Fatman) fatManGrowStep(deltaTime);
            if (feverType == Fever::Taunt) tauntStep();
        }
        // Tested after the steps, so the frame that crosses the duration still has its effect. A
        // duration of 0 ends the fever on the first unpaused pass.
        if (timer >= duration) break;
        co_await engine::nextFrame();
    }
    // The giant shrinks back before the fever ends, paused or not.
    while (feverType == Fever::Fatman) {
        // Fetched again every frame, as the unit can go away between two frames; then there is
        // nothing left to shrink. isFeverOn is still true during this loop, so landings keep
        // striking.
        CharacterObject* unit = m_fatManCharacter.get();
        if (unit == nullptr) break;
        const engine::Vector3 scale = scaledToward(unit->transform().localScale(), 1.0f, fatManScaleSpeed * GameManager::deltaTime());
        if (isNearNormalSize(scale)) {
            setNormalSize(*unit);
            break;
        }
        unit->transform().setLocalScale(scale);
        co_await engine::nextFrame();
    }
    // Emptied first, because feverEndEvent stops whatever routine the handle holds, and that would
    // be this one while it is still executing.
    m_feverCoroutine = {};
    feverEndEvent();
}

void FeverManager::persistentLifeStep(float deltaTime) {
    m_persistentLifeTimer += deltaTime;
    // A long frame makes up for several heals: 1.2 seconds from zero gives two and keeps 0.2.
    while (m_persistentLifeTimer >= persistentLifeInterval) {
        m_persistentLifeTimer -= persistentLifeInterval;
        CharacterObject* unit = currentUnit();
        // The interval is already used up here, so time spent dead is not saved up for later
        // heals.
        if (unit == nullptr || !unit->isMine || unit->isDead()) continue;
        // Heals a share of the missing health: with 600 of 1000 and a value of 10 it is 400 * 10 *
        // 0.5 / 100 = 20. The 0.5 is separate from persistentLifeInterval, so changing the
        // interval alone changes the healing per second.
        unit->increaseHP((unit->maxHP - unit->currentHP) * getFeverValue(Fever::PersistentLife) * 0.5 / 100.0);
    }
}

void FeverManager::fatManGrowStep(float deltaTime) {
    CharacterObject* unit = currentUnit();
    // Another character took over: the one grown so far goes back to its size.
    if (unit != m_fatManCharacter.get()) restoreFatManCharacter();
    if (unit == nullptr) return;
    m_fatManCharacter = PooledRef<CharacterObject>(unit);
    // Growth is fast at first and then slows: from size 1 with a frame of 0.02 seconds, a fifth of
    // the way gives 1.6, and the next frame 2.08.
    unit->transform().setLocalScale(scaledToward(unit->transform().localScale(), fatManScale, fatManScaleSpeed * deltaTime));
}

CharacterObject* FeverManager::fatManCharacter() const { return m_fatManCharacter.get(); }

void FeverManager::restoreFatManCharacter() {
    if (CharacterObject* unit = m_fatManCharacter.get()) setNormalSize(*unit);
    m_fatManCharacter.reset();
}

void FeverManager::tauntStep() {
    CharacterObject* target = currentUnit();
    if (target == nullptr || target->isDead() || !target->isMine) return;
    for (const auto& ref : MonsterManager::totalCurrentFieldMonsterList) {
        MonsterObject* monster = ref.get();
        if (monster == nullptr || monster->isBoss || monster->isDead()) continue;
        // Monsters already moving or casting are left alone, so a cast is not cut short and a
        // chase is not restarted every frame.
        if (monster->currentState == StateManager::State::Move || monster->currentState == StateManager::State::CastSkill) continue;
        // Target and timer are set before the state changes, so they are in place when Move
        // begins.
        monster->attackTargetCharacter = PooledRef<CharacterObject>(target);
        monster->followCharacterTimer = 0.0f;
        monster->setState(StateManager::State::Move);
    }
}

void FeverManager::cutRunningCooltimes() {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr || me->skillDataList == nullptr) return;
    const float factor = getFeverReduceFactor(Fever::FireBlindly);
    // With a value of 40 the factor is 0.6, and 10 remaining seconds become 6.
    for (const auto& [type, skill] : *me->skillDataList)
        if (skill != nullptr && skill->remainCooltime > 0.0f) skill->remainCooltime *= factor;
}

void FeverManager::fatManEvent() {
    if (!isFeverOn || currentPlayingFeverType != Fever::Fatman) return;
    CharacterObject* unit = currentUnit();
    if (unit == nullptr) return;
    AudioManager::playEffectSound("fx_fever_fat_land", 1.0f);
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera(1.2f, 0.35f);
    const engine::Vector3 at = unit->transform().position();
    // The targets are gathered as references before the first blow, since damage may remove
    // monsters; each is tested again when its turn comes.
    std::vector<engine::Ref<MonsterObject>> hit;
    for (MonsterObject* monster : MonsterManager::getBestClosestMonsters({at.x, at.y}, fatManRange, MonsterManager::MonsterType::None))
        hit.emplace_back(monster);
    // Physical 300 and magical 200 with a value of 150 give 750. Computed once, while the spread
    // and the critical roll are drawn per monster.
    const double base = (statOf(*unit, Stat::PhysicalDamage) + statOf(*unit, Stat::MagicalDamage)) * getFeverValue(Fever::Fatman) / 100.0;
    for (const auto& ref : hit) {
        MonsterObject* monster = ref.get();
        if (monster == nullptr || monster->isDead()) continue;
        double damage = base * engine::Random::range(0.9f, 1.1f);
        // The roll has steps of 0.01 percent: 1234 becomes 12.34, which is critical at a chance of
        // 15. A critical damage of 200 then doubles the blow.
        const bool isCritical = engine::Random::range(0, 10000) / 100.0 < statOf(*unit, Stat::CriticalChance);
        if (isCritical) damage *= statOf(*unit, Stat::CriticalDamage) / 100.0;
        monster->decreaseHP(damage, 0.0, unit, isCritical, false, 1.0f, false, false);
    }
}
