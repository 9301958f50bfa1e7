// The warrior's nine active skills, each an effect routine on the shared frame.
#include "skills/skill_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/camera_shake.h"
#include "core/pooled_ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "skills/skill_routine_frame.h"
#include "units/character_object.h"
#include "units/damage_text_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using SkillType = SkillManager::SkillType;
using Frame = SkillRoutineFrame;
using CC = Frame::CC;
using MonsterType = MonsterManager::MonsterType;

// Without a CameraShake instance the shake is simply skipped, so the skills can call this
// unconditionally.
void shakeCamera() {
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera();
}

void shakeCamera(float amount, float duration) {
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera(amount, duration);
}

// The ref yields null once its object has gone back to the pool, so an object that returned by
// itself is not recycled a second time.
void recycle(const PooledRef<engine::GameObject>& object) {
    if (engine::GameObject* spawned = object.get()) ObjectPool::Recycle(spawned);
}

// Turns the raw pointers of a search into refs that go empty when a monster returns to its pool. A
// routine needs them for any target it keeps past a co_await; raw pointers are good only within
// the same step.
std::vector<PooledRef<MonsterObject>> heldTargets(const std::vector<MonsterObject*>& monsters) {
    return {monsters.begin(), monsters.end()};
}

// The skill's invincibility for as long as the routine lives: switched off however it ends, on the
// unit that cast it only, once the last guard held on that spawn of the unit has ended.
class SkillInvincibility {
public:
    explicit SkillInvincibility(const PooledRef<CharacterObject>& caster) : m_caster(caster) {
        CharacterObject* character = m_caster.get();
        if (character == nullptr) return;
        character->setInvincible(true);
        // Units gone back to their pools keep no count; their guards' ends find none.
        std::erase_if(holds(), [](const auto& held) { return held.first.get() == nullptr; });
        // Overlapping casts share one entry per spawn. Two guards on the same warrior count 1,
        // then 2; the first to end brings it back to 1 and leaves the unit invincible, the second
        // reaches 0 and switches it off.
        const auto held = findHolds(m_caster);
        if (held != holds().end())
            ++held->second;
        else
            holds().emplace_back(m_caster, 1);
    }
    // A copy would run the destructor a second time for a single count and end the invincibility
    // of another guard early.
    SkillInvincibility(const SkillInvincibility&) = delete;
    SkillInvincibility& operator=(const SkillInvincibility&) = delete;
    ~SkillInvincibility() {
        const auto held = findHolds(m_caster);
        // The count is lowered inside this test, so the order of the two conditions matters:
        // without an entry there is nothing to lower. The function goes on only when the count has
        // reached 0.
        if (held == holds().end() || --held->second > 0) return;
        holds().erase(held);
        // The entry is dropped first and whether or not the unit still lives; only a unit that is
        // still the same spawn has its flag cleared.
        if (CharacterObject* character = m_caster.get()) character->setInvincible(false);
    }

private:
    using Holds = std::vector<std::pair<PooledRef<CharacterObject>, int>>;
    // The guards running per spawn of a unit.
    static Holds& holds() {
        // One list serves all guards, which is how separate casts on the same unit find each
        // other's count.
        static Holds list;
        return list;
    }
    static Holds::iterator findHolds(const PooledRef<CharacterObject>& caster) {
        // Matching by spawn and not by address keeps a unit that was reused from its pool from
        // inheriting the count of its earlier life.
        return std::find_if(holds().begin(), holds().end(), [&caster](const auto& held) { return held.first.isSameSpawn(caster); });
    }

    PooledRef<CharacterObject> m_caster;
};

// A guard of 4 s that answers the first hit with a counter on everything around.
engine::Routine prudentCounterattack(Frame cast) {
    // As a local of the coroutine this guard lives until the routine ends by any co_return or is
    // destroyed, so no exit path has to switch the invincibility off itself. It also covers the
    // extra second after a counter.
    const SkillInvincibility invincibility(cast.targetCharacter);
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    constexpr float guardSeconds = 4.0f;
    float guardTimer = 0.0f;
    // Forgets earlier attackers. Otherwise a hit taken before the skill started would set off the
    // counter on the first pass of the loop.
    cast.caster()->lastAttackerData = nullptr;
    const PooledRef<engine::GameObject> follow = cast.spawnFollowEffect("@Skill_Counterattack", 1.0f, true, false, true);
    PooledRef<BuffSlot> slot = cast.spawnBuffSlot(guardSeconds);
    bool isCountered = false;
    while (guardTimer < guardSeconds) {
        // During a pause neither the guard time nor the check for a hit advances; the loop only
        // waits for the next step.
        if (!Frame::isPaused()) {
            guardTimer += Frame::deltaTime();
            Frame::refreshBuffSlot(slot, guardSeconds, guardTimer);
            CharacterObject* caster = cast.caster();
            if (caster->lastAttackerData != nullptr && caster->lastAttackerData->attacker != nullptr) {
                const engine::Vector2 at = cast.casterPosition();
                // The targets are everything within 6.5 of the warrior, not just the attacker,
                // whose identity is used only to tell that a hit came in.
                const std::vector<MonsterObject*> targets = MonsterManager::getBestClosestMonsters(at, 6.5f, MonsterType::None);
                cast.spawn("@Effect_Counterattack", caster->centerPosition(), cast.casterScale(), false);
                shakeCamera();
                DamageTextObject::spawnDamageText(DamageTextObject::DamageTextType::Editable, caster->topPosition(), "GUARD", 1.0f);
                for (MonsterObject* target : targets) cast.hit(target, {.ccType = CC::Slow, .ccDuration = 3.0f, .ccValue = 50.0f});
                cast.playSound("fx_warrior_prudent_counter_attack");
                isCountered = true;
                // Leaves before the wait at the bottom of the loop, so the guard effect and the
                // buff slot go in the same step as the counter.
                break;
            }
        }
        if (!co_await cast.nextStep()) co_return;
    }
    // Reached both when the 4 s run out and after a counter. The visuals are taken down here
    // because the routine may still run for another second, and the guard should no longer show
    // during it.
    recycle(follow);
    if (slot != nullptr) Frame::recycleBuffSlot(slot);
    if (isCountered) {
        // A second more of the guard after the counter.
        float afterTimer = 0.0f;
        for (;;) {
            afterTimer += Frame::deltaTime();
            if (afterTimer >= 1.0f) break;
            if (!co_await cast.nextStep()) co_return;
        }
    }
    cast.clear();
}

// One blow on the ground under the warrior that stuns.
engine::Routine earthquake(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    // The cast has already succeeded by now, so a warrior with no ground under him spends the
    // skill without a blow, effect or sound.
    if (GroundObject* ground = GroundManager::getStayingGround(cast.casterPosition())) {
        shakeCamera();
        // The blow keeps the warrior's x but takes the height of the ground's top, so the effect
        // sits on the surface even if his own position is a little off it.
        const engine::Vector2 point{cast.casterPosition().x, ground->topPosition().y};
        cast.spawn("@Effect_Earthquake", {point.x, point.y, 0.0f}, cast.casterScale(), false);
        // The reach grows with the caster: 5.85 at scale 1, 11.7 at scale 2.
        for (MonsterObject* target : MonsterManager::getBestClosestMonsters(point, cast.casterScale() * 5.85f, MonsterType::None))
            cast.hit(target, {.ccType = CC::Stun, .ccDuration = 3.0f});
        cast.playSound("fx_warrior_earthquake");
    }
    cast.clear();
}

// Quick cuts every interval on the monsters in front when the skill starts, whatever becomes of
// them (one back in its pool is left alone); the cast ends 0.3 s of engine time after the last.
engine::Routine cuts(Frame cast, const char* followPool, const char* sound, bool soundBeforeTargets, float range,
                     float floorCheckInterval, int count, float interval, Frame::Hit how) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    // Slice passes 8 cuts at 0.1 s, about 0.8 s in all; Hack passes 12 at 0.04 s, about 0.48 s. A
    // step makes one cut at most, so steps longer than the interval can stretch this.
    Frame::TickTimer ticks{interval};
    cast.spawnFollowEffect(followPool, cast.casterScale(), true, true, true);
    if (soundBeforeTargets) cast.playSound(sound);
    // The list is built once and held as refs, because the cuts are spread over many steps.
    // Monsters that walk in later are not added, and those that walk out of range are still cut.
    const std::vector<PooledRef<MonsterObject>> targets =
        heldTargets(MonsterManager::getBestClosestMonstersOnFront(*cast.caster(), range, false, floorCheckInterval));
    if (!soundBeforeTargets) cast.playSound(sound);
    int done = 0;
    for (;;) {
        // Tested at the top, so the step after the last cut is the one that schedules the end of
        // the cast.
        if (done >= count) {
            cast.clearAfter(0.3f);
            co_return;
        }
        if (!Frame::isPaused() && ticks.tick(Frame::deltaTime())) {
            for (const PooledRef<MonsterObject>& target : targets) cast.hit(target.get(), how);
            ++done;
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

// Nine pairs of explosions running outward on both sides, one pair every 0.1 s.
engine::Routine chainExplosion(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    constexpr float step = 1.3f;
    // The points start one step out, at 1.3 to each side, and move a further 1.3 after each
    // explosion. The ninth pair therefore goes off 11.7 from where the cast began, even if the
    // warrior has moved since.
    engine::Vector2 left = cast.casterPosition() - engine::Vector2{step, 0.0f};
    engine::Vector2 right = cast.casterPosition() + engine::Vector2{step, 0.0f};
    int pairs = 0;
    Frame::TickTimer ticks{0.1f};
    cast.playSound("fx_warrior_chain_explosion");
    for (;;) {
        // The count rises before a pair explodes, so the values 0 to 8 each allow one more pair,
        // nine altogether.
        if (pairs > 8) {
            cast.clear();
            co_return;
        }
        if (!Frame::isPaused() && ticks.tick(Frame::deltaTime())) {
            ++pairs;
            for (engine::Vector2* point : {&left, &right}) {
                // Each explosion searches anew with a reach of 5.1, much wider than the step of
                // 1.3. The areas overlap, so one monster can be hit by several explosions, and by
                // both of the first pair.
                for (MonsterObject* target : MonsterManager::getBestClosestMonsters(*point, 5.1f, MonsterType::None)) cast.hit(target);
                cast.spawn("@Effect_ChainExplosion", {point->x, point->y, 0.0f}, 1.0f, false);
                // Comparing the address with that of left decides the direction, which lets one
                // loop body serve both sides.
                point->x += point == &left ? -step : step;
            }
            shakeCamera(0.7f, 0.2f);
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

// A finishing blow on the strongest monster in front, harder the more HP it has lost; refused
// without a monster there.
engine::Routine mercyStroke(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    MonsterObject* strongest = nullptr;
    // Strongest means the highest maximum HP, not what is left of it. The strict comparison keeps
    // the first of several equal monsters in the order of the search.
    for (MonsterObject* candidate : MonsterManager::getBestClosestMonstersOnFront(*cast.caster(), 8.0f, false, 3.0f))
        if (strongest == nullptr || candidate->maxHP > strongest->maxHP) strongest = candidate;
    // The refusal must come before succeed: a cast takes one of the two ways, and this one ends
    // without any effect.
    if (strongest == nullptr) {
        cast.refuse();
        co_return;
    }
    cast.succeed();
    // The blow lands 0.45 s later, when the monster may be back in its pool. The ref then turns
    // empty and no damage is dealt, while the saved position still gives the effect a place.
    const PooledRef<MonsterObject> target(strongest);
    const engine::Vector3 mark = strongest->transform().position();
    float timer = 0.0f;
    for (;;) {
        timer += Frame::deltaTime();
        if (timer >= 0.45f) break;
        if (!co_await cast.nextStep()) co_return;
    }
    shakeCamera();
    if (MonsterObject* struck = target.get()) {
        // The factor runs from 1 at full HP to 3 near zero. With 25 of 100 HP left, lost is 0.75
        // and the factor 2.5; neighbours within 3.0 take 0.8 of that, here 2.0. A maximum of 0
        // counts as nothing lost, which avoids a division by zero.
        const double lost = struck->maxHP > 0.0 ? 1.0 - struck->currentHP / struck->maxHP : 0.0;
        const double factor = 1.0 + 2.0 * lost;
        // Both factors were worked out before any damage, so the order of the hits does not change
        // their strength. The main target is left out here because it gets its own full blow
        // afterwards.
        for (MonsterObject* other : MonsterManager::getBestClosestMonsters(struck->transform().position().xy(), 3.0f, MonsterType::None))
            if (other != struck) cast.hit(other, {.damageMultiply = 0.8 * factor});
        cast.hit(struck, {.damageMultiply = factor});
    }
    cast.spawn("@Effect_MercyStroke", mark, cast.casterScale(), false);
    cast.playSound("fx_warrior_mercy_strock");
    cast.clear();
}

// A roar that stuns every monster of the field for value 2 seconds.
engine::Routine roarOfAnger(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    CharacterObject* caster = cast.caster();
    const std::vector<MonsterObject*> targets = MonsterManager::getBestClosestMonsters(cast.casterPosition(), 100.0f, MonsterType::None);
    // The effect is spawned as a child of the warrior's object and not through the frame as in the
    // other skills, so it hangs on him and not on a spot in the field.
    ObjectPool::Spawn<engine::GameObject>("@Effect_RoarOfAnger", {}, &caster->gameObject());
    for (MonsterObject* target : targets) {
        // The stun length comes from value 2 of the skill as worked out for this caster, so it
        // follows his skill data and not a constant here.
        const auto seconds = static_cast<float>(SkillManager::getSkillValue(caster, SkillType::RoarOfAnger, 2, true));
        cast.hit(target, {.ccType = CC::Stun, .ccDuration = seconds});
    }
    cast.playSound("fx_warrior_roar_of_anger");
    cast.clear();
}

// A pillar of light that burns one spot twice a second for a minute, the first time at once.
engine::Routine lightFalls(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    constexpr float lastSeconds = 60.0f;
    // The spot is taken once; the warrior may walk off and the pillar keeps burning where it was
    // cast.
    const engine::Vector2 spot = cast.casterPosition();
    cast.spawn("@Effect_LightFalls", {spot.x, spot.y, 0.0f}, 1.0f, false);
    cast.playSound("fx_warrior_light_falls");
    const PooledRef<BuffSlot> slot = cast.spawnBuffSlot(lastSeconds);
    int done = 0;
    float slotTimer = 0.0f;
    Frame::TickTimer ticks{0.5f, 0.5f};
    for (;;) {
        // 120 burns at 0.5 s fill the 60 s shown on the buff slot. The burns end the cast, not
        // slotTimer, which only drives the display; both stand still in a pause.
        if (done >= 120) {
            cast.clear();
            co_return;
        }
        if (!Frame::isPaused()) {
            const float dt = Frame::deltaTime();
            slotTimer += dt;
            Frame::refreshBuffSlot(slot, lastSeconds, slotTimer);
            if (ticks.tick(dt)) {
                // Searching at every burn lets monsters that enter later be caught and those that
                // leave escape. The slow lasts 1 s, longer than the 0.5 s between burns, so it
                // does not lapse on a monster that stays.
                for (MonsterObject* target : MonsterManager::getBestClosestMonsters(spot, 3.3f, MonsterType::None))
                    cast.hit(target, {.damageMultiply = 0.5, .ccType = CC::Slow, .ccDuration = 1.0f, .ccValue = 90.0f});
                ++done;
            }
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

// Charges the next basic attack with the ChargedSmash buff; the cast ends when the buff is gone.
engine::Routine chargedSmash(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    cast.playSound("fx_warrior_charged_smash_charge");
    cast.spawnFollowEffect("@Skill_ChargedSmash", 1.0f, true, false, true);
    CharacterObject* caster = cast.caster();
    // The buff has to be started before the loop below, which takes its absence as the end of the
    // skill.
    BuffManager::startBuff(caster, BuffManager::BuffType::ChargedSmash, SkillManager::getSkillBuffDuration(SkillType::ChargedSmash),
                           SkillManager::getSkillValue(caster, SkillType::ChargedSmash, 1, true),
                           SkillManager::getSkillIconSprite(SkillType::ChargedSmash));
    for (;;) {
        // This polls the buff instead of counting time, so the cast ends the same way whether the
        // buff ran out or was used up early.
        if (!BuffManager::isExistBuff(cast.caster(), BuffManager::BuffType::ChargedSmash)) {
            cast.clear();
            co_return;
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

}  // namespace

// The public entries only pack their arguments into a Frame. It is handed over by value, so the
// coroutine keeps its own copy for as long as it runs and the moved arguments are not needed by
// the caller again.
SkillManager::SkillRoutine SkillManager::PrudentCounterattack(CharacterObject* targetCharacter, SkillDataRef skillData,
                                                              std::int64_t coroutineID, CastSuccessAction castSuccessAction) {
    return prudentCounterattack(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::Earthquake(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                    CastSuccessAction castSuccessAction) {
    return earthquake(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::Slice(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                               CastSuccessAction castSuccessAction) {
    // The pool and sound names are kept as plain pointers in the coroutine, so they have to be
    // literals or otherwise outlive the cast. Slice looks for its targets before its sound and
    // adds a fear of 5 s.
    return cuts(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)), "@Skill_Slice",
                "fx_warrior_slice", false, 5.85f, 2.0f, 8, 0.1f, {.chainDamageText = true, .ccType = CC::Fear, .ccDuration = 5.0f, .ccValue = 10.0f});
}

SkillManager::SkillRoutine SkillManager::ChainExplosion(CharacterObject* targetCharacter, SkillDataRef skillData,
                                                        std::int64_t coroutineID, CastSuccessAction castSuccessAction) {
    return chainExplosion(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::MercyStroke(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                     CastSuccessAction castSuccessAction) {
    return mercyStroke(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::RoarOfAnger(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                     CastSuccessAction castSuccessAction) {
    return roarOfAnger(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::LightFalls(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                    CastSuccessAction castSuccessAction) {
    return lightFalls(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::Hack(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                              CastSuccessAction castSuccessAction) {
    // Shares the routine of Slice with a longer reach, more and faster cuts, the sound before the
    // search and no crowd control.
    return cuts(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)), "@Skill_Hack", "fx_warrior_hack",
                true, 7.0f, 3.5f, 12, 0.04f, {.chainDamageText = true});
}

SkillManager::SkillRoutine SkillManager::ChargedSmash(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                      CastSuccessAction castSuccessAction) {
    return chargedSmash(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}
