// What a monster does on the field: idling and wandering in its band, chasing its target, contact
// damage, and a boss's or mini-boss's attacks and casts on their count-downs.
#include <algorithm>
#include <vector>

#include "characters/character_manager.h"
#include "core/animation_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/util/util_timer.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {
using S = StatManager::StatType;
using B = MonsterManager::BossSkillType;
using Mode = GameManager::GameModeType;

// Bounds, in seconds of unpaused time, of an ordinary idle; a monster coming out of a cast gets a
// wait built from its attack interval instead.
constexpr float kIdleMin = 1.5f;
constexpr float kIdleMax = 4.5f;
// After a cast the idle wait is A times a factor of this range.
constexpr float kCastIdleMin = 0.3f;
constexpr float kCastIdleMax = 0.8f;
// Seconds between two aims of a chasing normal monster, drawn anew after each aim. Both bounds lie
// below kReaimStart, which is what makes the first check pass.
constexpr float kReaimMin = 1.5f;
constexpr float kReaimMax = 2.2f;
// The re-aim timer's start: the first frame with a target aims at once.
constexpr float kReaimStart = 3.0f;
// How far past its target a normal monster aims.
constexpr float kSwayPast = 1.0f;
// Taken off AttackRange for the decision to attack only. The blow in attackEvent searches with the
// full AttackRange, so a target that just triggers the attack has some margin.
constexpr float kBossRangeInset = 0.4f;
constexpr float kBossRaidHalfWidth = 100.0f;
// Damage is multiplied by a random factor between these two, so 200 PhysicalDamage lands as 180 to
// 220.
constexpr float kDamageSpreadMin = 0.9f;
constexpr float kDamageSpreadMax = 1.1f;
constexpr float kShakeAmount = 1.5f;
constexpr float kShakeDuration = 0.3f;
// The attack animation plays at pace divided by attack interval. At an interval of 2, KingMushroom
// plays at 1.0 and the other types at 1.75; halving the interval doubles both.
constexpr float kKingMushroomAttackPace = 2.0f;
constexpr float kBossAttackPace = 3.5f;
// A boss's warning sits this much above its centre.
constexpr float kBossWarningRaise = 1.5f;
constexpr float kCrowdControlRange = 10.0f;
constexpr float kRaidStunDuration = 5.0f;

// A unit without stats reads as 0 everywhere. Callers must cope with that: attackInit skips its
// division, and an AttackRange of 0 gives a negative half-width outside the raid.
double stat(const UnitObject& unit, S type) { return unit.currentStat == nullptr ? 0.0 : unit.currentStat->getValue(type); }

void shakeCamera() {
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera(kShakeAmount, kShakeDuration);
}

// A mini-boss casts in its idle animation and a SteelMammoth kind in its attack animation: no
// animation end takes either out of its crowd-control or raid cast.
bool hasNoCastEndAnimation(const MonsterObject& monster) {
    return monster.isMiniBoss || monster.currentMonsterType == MonsterManager::MonsterType::SteelMammoth;
}

// These patterns play the regular cast animation. SteelMammoth is left out because castSkillInit
// starts its charge by hand.
bool isWorldBossPattern(B type) {
    return type == B::KingMushroom || type == B::KingScorpion || type == B::KingHermitCrab || type == B::KingSlime;
}
}  // namespace

// Read afresh on each call, so a change of CurrentAttackSpeed shows in the next count-down, in the
// animation speed and in the idle after a cast.
float MonsterObject::attackInterval() const { return static_cast<float>(stat(*this, S::CurrentAttackSpeed)); }

// Without a target the monster keeps the direction it has.
void MonsterObject::faceTarget() {
    if (const CharacterObject* target = attackTargetCharacter.get())
        setDirection(calculateDirection(transform().position().xy(), target->transform().position().xy()));
}

// The area reaches equally far to both sides and from the ground under the boss up to the top of
// its body. With x 10, y 2, height 3, ground at 1 and AttackRange 4.4, the half-width is 4 and the
// rectangle starts at (6, 1), 8 wide and 4 high.
Util::Rect MonsterObject::getBossAttackRangeRect() {
    // In the raid the width is fixed and AttackRange plays no part, so the boss reaches targets
    // far across the field.
    const float w = GameManager::currentGameMode == Mode::BossRaid ? kBossRaidHalfWidth
                                                                   : static_cast<float>(stat(*this, S::AttackRange)) - kBossRangeInset;
    const engine::Vector3 p = transform().position();
    const float g = GroundManager::getStayingGroundPosition(p.xy(), currentStayingGround.get()).y;
    return Util::Rect{p.x - w, g, 2.0f * w, p.y + height() - g};
}

bool MonsterObject::isInBossAttackRange(const CharacterObject& character) {
    const Util::Rect range = getBossAttackRangeRect();
    // A negative half-width leaves nothing in reach.
    if (!(range.width > 0.0f)) return false;
    // The character's whole collider is tested, not its position, so a character partly inside
    // counts as in reach.
    return Util::isCollideRect(character.unitColliderRect(), range);
}

// ---- Idle and Move ----

engine::Routine MonsterObject::Idle() {
    idleInit();
    // Both waits below are compared with this value; only a normal monster or mini-boss that has
    // just cast replaces it.
    float wait = engine::Random::range(kIdleMin, kIdleMax);
    float waited = 0.0f;
    if (!isBoss) {
        // castSkillInit sets this flag. It is cleared here so that one cast changes one idle only.
        // With an attack interval of 4 the wait falls between 1.2 and 3.2 seconds.
        if (m_isAttacked) {
            m_isAttacked = false;
            wait = attackInterval() * engine::Random::range(kCastIdleMin, kCastIdleMax);
        }
        // Paused frames still yield but add nothing to the wait. The state test ends the loop when
        // something else, such as a cast or death, has changed the state.
        while (currentState == State::Idle && waited < wait) {
            co_await engine::nextFrame();
            if (!GameManager::isPause) waited += GameManager::deltaTime();
        }
    } else {
        // The raid boss is driven by its per-frame step alone.
        if (GameManager::currentGameMode == Mode::BossRaid) co_return;
        // The wait runs only while the boss has no target. With one out of reach it leaves for
        // Move, and with one in reach it stays until bossFrame changes the state.
        while (currentState == State::Idle && waited < wait) {
            if (!GameManager::isPause) {
                CharacterObject* target = attackTargetCharacter.get();
                if (target != nullptr && !isInBossAttackRange(*target)) {
                    co_await engine::nextFrame();
                    setState(State::Move);
                    co_return;
                }
                // With its target in reach the boss waits for its attack.
                if (target == nullptr) waited += GameManager::deltaTime();
            }
            co_await engine::nextFrame();
        }
    }
    // The loops also end when another state has taken over, and that state must not be overwritten
    // with Move.
    if (currentState == State::Idle) setState(State::Move);
}

void MonsterObject::moveInit() {
    UnitObject::moveInit();
    // With a target, the loop in Move steers the monster itself, so no walk to a random point may
    // be started.
    if (attackTargetCharacter.get() != nullptr) return;
    const engine::Vector3 point = Util::calculateRandomPosition(m_moveMinPosition, m_moveMaxPosition);
    // The walk may finish after this monster has been recycled. The reference then yields null and
    // the callback does nothing to the next spawn.
    const PooledRef<MonsterObject> self(this);
    moveTo(point.xy(), static_cast<float>(stat(*this, S::MoveSpeed)), [self] {
        if (MonsterObject* monster = self.get()) monster->setState(State::Idle);
    });
}

// Two kinds of movement share this routine: without a target the walk begun by moveInit carries
// the monster and the loop merely yields, while with a target the loop sets the position frame by
// frame.
engine::Routine MonsterObject::Move() {
    moveInit();
    engine::Vector3 chasePoint = transform().position();
    float reaimTimer = kReaimStart;
    float reaimInterval = engine::Random::range(kReaimMin, kReaimMax);
    bool hadTarget = attackTargetCharacter.get() != nullptr;
    bool wasMoving = isMoving;
    while (currentState == State::Move) {
        // The chase runs on frame time even while the game is paused.
        if (CharacterObject* target = attackTargetCharacter.get()) {
            // Runs once when the chase takes over. The walk begun by moveInit has to stop first,
            // or it would keep moving the monster and its arrival would set Idle in mid-chase.
            if (!hadTarget || wasMoving) {
                stopMove();
                hadTarget = true;
                wasMoving = false;
            }
            isMoving = true;
            const float dt = GameManager::deltaTime();
            engine::Vector3 position = transform().position();
            const engine::Vector3 targetPosition = target->transform().position();
            if (isBoss) {
                // Reaching its target ends the boss's walk. Idle then holds it in place while
                // bossFrame waits for the attack count-down.
                if (isInBossAttackRange(*target)) {
                    setState(State::Idle);
                    co_return;
                }
                // A boss aims at its target's present position each frame, without the timed aims
                // and the overshoot of other monsters.
                chasePoint = targetPosition;
            } else if (reaimTimer >= reaimInterval) {
                reaimTimer = 0.0f;
                reaimInterval = engine::Random::range(kReaimMin, kReaimMax);
                // Aiming beyond the target makes the monster walk through it instead of halting on
                // it. A monster at x 8 with its target at x 5 heads for x 4, and keeps that point
                // until the next aim even if the target moves.
                chasePoint = targetPosition + engine::Vector3{targetPosition.x < position.x ? -kSwayPast : kSwayPast, 0.0f, 0.0f};
            } else {
                reaimTimer += dt;
            }
            const engine::Vector3 d = chasePoint - position;
            const float step = static_cast<float>(stat(*this, S::MoveSpeed)) * dt;
            // Within one step of the point the monster stands still, so it neither overshoots nor
            // flips its direction back and forth. A speed of 3 over a frame of 0.02 s makes that
            // distance 0.06.
            if (d.magnitude() > step) {
                setDirection(d.x > 0.0f ? Direction::Right : Direction::Left);
                position += d.normalized() * step;
            }
            // The chase is held to the ground's limits, not to the band used for wandering, so a
            // monster may leave its band while following a target.
            position.x = std::clamp(position.x, m_groundMinPosition.x, m_groundMaxPosition.x);
            // A target at another height gives the step a vertical part; putting y back keeps the
            // monster at its own height.
            position.y = m_originYPos;
            transform().setPosition(position);
        }
        co_await engine::nextFrame();
    }
}

// ---- Attack ----

void MonsterObject::attackInit() {
    AudioManager::playEffectSound(this, "fx_boss_attack_ready", 1.0f);
    // Turns before the animation starts, so the blow begins facing the target's position at this
    // moment.
    faceTarget();
    const float a = attackInterval();
    // An attack interval of 0 leaves the animation's speed as it was.
    if (a > 0.0f)
        setTimeScale(State::Attack, (currentMonsterType == MonsterManager::MonsterType::KingMushroom ? kKingMushroomAttackPace : kBossAttackPace) / a);
    UnitObject::attackInit();
}

void MonsterObject::attackEvent() {
    AudioManager::playEffectSound(this, "fx_boss_attack", 1.0f);
    // Decided by monster type, not by isBoss; for other types the event only plays the sound.
    if (!MonsterManager::isBossMonster(currentMonsterType)) return;
    const engine::Vector3 p = transform().position();
    ObjectPool::Spawn<engine::GameObject>(bossAttackEffectPoolName, p);
    const CharacterManager* characters = CharacterManager::instance();
    if (characters == nullptr) return;
    // One roll serves the whole blow, so all characters struck by it are passed the same damage.
    // Contact damage rolls for each character instead.
    const double damage = stat(*this, S::PhysicalDamage) * engine::Random::range(kDamageSpreadMin, kDamageSpreadMax);
    // The characters are gathered as pooled references before the first hit, so one that is
    // recycled while the blow is dealt out reads as null and is skipped.
    std::vector<PooledRef<CharacterObject>> struck;
    for (CharacterObject* character :
         characters->getBestClosestCharactersWithRect(*this, p.xy(), static_cast<float>(stat(*this, S::AttackRange)), height()))
        struck.emplace_back(character);
    for (const PooledRef<CharacterObject>& ref : struck) {
        CharacterObject* character = ref.get();
        // Characters in the air are out of the blow's reach.
        if (character == nullptr || !character->isStayingOnGround()) continue;
        character->decreaseHP(damage, 0.0, this, false, false, 1.0f, false, true);
        shakeCamera();
    }
}

// ---- casts ----

void MonsterObject::castBossSkill(MonsterManager::BossSkillType bossSkillType) {
    // A blocked cast is dropped, not postponed. bossFrame has already restarted the count-down by
    // then, so the next attempt waits for it to run out again.
    if (isExistCCForBlockCastSkill()) return;
    // Must be set before the state changes, because castSkillInit chooses its animation, event and
    // wind-up from it.
    m_targetBossSkillType = bossSkillType;
    setState(State::CastSkill);
}

void MonsterObject::castSkillInit() {
    // Tells the next idle of a monster that is not a boss to use the wait based on the attack
    // interval.
    m_isAttacked = true;
    const B type = m_targetBossSkillType;
    if (isMiniBoss) {
        playBoneAnimation(State::Idle, 0);
    } else if (type == B::SteelMammoth) {
        AudioManager::playEffectSound(this, "fx_boss_attack_ready", 1.0f);
        playBoneAnimation("skillcast", false);
        // Called directly because OnAnimationEvent ignores animation events during this cast;
        // without this call the charge would not start.
        castSkillEvent();
        AudioManager::playEffectSound(this, "fx_steel_mammoth_skill", 1.0f);
    } else if (isWorldBossPattern(type)) {
        AudioManager::playEffectSound(this, "fx_boss_attack_ready", 1.0f);
        UnitObject::castSkillInit();
    } else if (type == B::BossRaidSkill || type == B::CCSkill) {
        // SteelMammoth plays its attack animation for these two casts, so the completed animation
        // does not match the cast state's name and OnAnimationComplete does not end the cast.
        if (currentMonsterType == MonsterManager::MonsterType::SteelMammoth)
            playBoneAnimation(State::Attack, 0);
        else
            UnitObject::castSkillInit();
    }
    faceTarget();
    // The boss patterns are complete here; only crowd control and raid skills have a warning and a
    // delayed landing.
    if (type != B::CCSkill && type != B::BossRaidSkill) return;

    AudioManager::playEffectSound(this, "fx_cast_boss_skill", 1.0f);
    engine::Vector3 at = centerPosition();
    if (isBoss) at.y += kBossWarningRaise;
    m_ccEffect = ObjectPool::Spawn<engine::GameObject>(type == B::CCSkill ? ccWarningPoolName : raidWarningPoolName, at);
    // The wind-up lands only on the same spawn of this monster.
    const PooledRef<MonsterObject> self(this);
    // The type is captured by value, so the landing matches the warning shown even if
    // m_targetBossSkillType changes during the wind-up.
    Util::waitForSeconds(windUpDuration, [self, type] {
        if (MonsterObject* monster = self.get()) monster->windUpLanded(type);
    });
}

void MonsterObject::windUpLanded(MonsterManager::BossSkillType skillType) {
    if (isDead()) return;
    // Crowd control on the monster at the moment of landing breaks the cast. Monsters without a
    // cast-end animation are sent back to Idle here, provided they are still casting; the others
    // are left to their animation.
    if (isExistCCForBlockCastSkill()) {
        if (currentState == State::CastSkill && hasNoCastEndAnimation(*this)) setState(State::Idle);
        return;
    }
    CharacterManager* characters = CharacterManager::instance();
    const engine::Vector2 p = transform().position().xy();
    if (skillType == B::CCSkill) {
        shakeCamera();
        // One effect is drawn for the whole cast and applied to all characters in range. If none
        // is returned, only the camera shake remains.
        const auto cc = MonsterManager::getRandomBossCC(currentMonsterType, unitLevel, isMiniBoss);
        if (cc != nullptr && characters != nullptr) {
            std::vector<PooledRef<CharacterObject>> near;
            for (CharacterObject* character : characters->getBestClosestCharacters(p, kCrowdControlRange)) near.emplace_back(character);
            for (const PooledRef<CharacterObject>& ref : near) {
                CharacterObject* character = ref.get();
                if (character == nullptr) continue;
                // Knockback takes a strength and a direction, the other kinds a duration and a
                // value. With the monster at x 5, a character at x 7 is pushed right; one at
                // exactly x 5 is pushed left.
                if (cc->currentCCType == CCType::Knockback) {
                    const Direction away = character->transform().position().x > p.x ? Direction::Right : Direction::Left;
                    character->setCrowdControl(CCType::Knockback, cc->value, away, true);
                } else {
                    character->setCrowdControl(cc->currentCCType, cc->remainTime, cc->value);
                }
            }
        }
        if (hasNoCastEndAnimation(*this)) setState(State::Idle);
        return;
    }
    if (characters != nullptr) {
        // The raid skill stuns each playing character wherever it stands, without the range limit
        // of crowd control. The list is copied first so that the loop does not walk the manager's
        // own container.
        std::vector<PooledRef<CharacterObject>> everyone;
        for (const auto& [record, unit] : characters->totalPlayingCharacterList) everyone.push_back(unit);
        for (const PooledRef<CharacterObject>& ref : everyone)
            if (CharacterObject* character = ref.get()) character->setCrowdControl(CCType::Stun, kRaidStunDuration, 0.0);
    }
    shakeCamera();
    MonsterManager::castBossRaidSkill(this, MonsterManager::getRandomBossRaidSkillType());
}

void MonsterObject::castSkillEvent() {
    // Crowd control takes effect through its wind-up timer, so an animation event must not start
    // anything for it.
    if (m_targetBossSkillType != B::CCSkill) MonsterManager::castBossSkill(m_targetBossSkillType, this, 0.0f);
}

void MonsterObject::OnAnimationEvent(const engine::TrackEntry& trackEntry, const engine::EventKey& e) {
    // SteelMammoth's charge starts with its cast state and loops the cast animation, whose events
    // would start a new charge on every loop.
    if (currentState == State::CastSkill && m_targetBossSkillType == B::SteelMammoth) return;
    UnitObject::OnAnimationEvent(trackEntry, e);
}

// The loop has no end of its own: the cast lasts until castSkillEnd, windUpLanded or the skill's
// pattern changes the state.
engine::Routine MonsterObject::CastSkill() {
    castSkillInit();
    for (;;) co_await engine::nextFrame();
}

void MonsterObject::OnAnimationComplete(const engine::TrackEntry& trackEntry) {
    // Only the first animation of the current state may end it. A completion belonging to another
    // animation, such as the idle one a mini-boss casts in, is ignored.
    if (trackEntry.animationName() != AnimationManager::getAnimationName(currentState, 0)) return;
    if (currentState == State::Attack)
        attackEnd();
    // SteelMammoth's pattern ends the state itself.
    else if (currentState == State::CastSkill && m_targetBossSkillType != B::SteelMammoth)
        castSkillEnd();
}

// ---- per frame ----

void MonsterObject::onFrame() {
    if (GameManager::isPause) return;
    UnitObject::onFrame();
    const float dt = GameManager::deltaTime();
    if (GameManager::currentGameMode == Mode::BossRaid && !BossRaidManager::isPlayingBossRaid) {
        // The lock left from the previous frame is lifted so that Wait can be set, then put back
        // so that nothing else moves the monster out of it.
        setStateLock(false);
        setState(State::Wait);
        setStateLock(true);
    }
    // A dead monster keeps only its base frame step and the clearing of its marks; it deals no
    // contact damage and its count-downs stand still.
    if (isDead()) {
        clearMark();
        clearOrbMark();
        return;
    }
    updateOrbMarks(dt);
    // Once m_isAttackedForBossRaid holds a value, the nearest character is chosen again each
    // frame, so a target dropped by the timeout below is replaced on the next frame.
    if (initialGameMode == Mode::BossRaid && m_isAttackedForBossRaid.has_value())
        if (const CharacterManager* characters = CharacterManager::instance())
            attackTargetCharacter = characters->getBestClosestCharacter(transform().position().xy());
    if (GameManager::currentGameMode != Mode::ChalangeTop && attackTargetCharacter.get() != nullptr) {
        followCharacterTimer += dt;
        const float timeout = isBoss || isMiniBoss ? bossFollowTimeout : followTimeout;
        // The timer keeps running during an attack or cast, but the target is dropped only
        // afterwards, so neither is cut short.
        if (followCharacterTimer >= timeout && currentState != State::Attack && currentState != State::CastSkill) {
            attackTargetCharacter.reset();
            setState(State::Idle);
        }
    }
    updateMarkTimer(dt);
    // Needs no target and no particular state: any living monster hurts whoever overlaps its body.
    touchCharacters();
    CharacterObject* target = attackTargetCharacter.get();
    // Count-downs stand still without a target and during a cast, so the time a cast takes is not
    // deducted from the next one.
    if (target == nullptr || (!isBoss && !isMiniBoss) || currentState == State::CastSkill) return;
    // While healing, the boss neither acts nor lets its count-downs run.
    if (MonsterManager::isCastingBossRaidSkill(this, MonsterManager::BossRaidSkillType::Heal)) return;
    bossFrame(*target, dt);
}

void MonsterObject::touchCharacters() {
    const CharacterManager* characters = CharacterManager::instance();
    if (characters == nullptr) return;
    const Util::Rect body = unitColliderRect();
    // Overlaps are collected before damage is dealt, so the hits cannot disturb the walk through
    // the manager's list.
    std::vector<PooledRef<CharacterObject>> touching;
    for (const auto& [record, unit] : characters->totalPlayingCharacterList)
        if (const CharacterObject* character = unit.get(); character != nullptr && Util::isCollideRect(character->unitColliderRect(), body))
            touching.push_back(unit);
    const double damage = stat(*this, S::PhysicalDamage);
    for (const PooledRef<CharacterObject>& ref : touching)
        if (CharacterObject* character = ref.get())
            character->decreaseHP(damage * engine::Random::range(kDamageSpreadMin, kDamageSpreadMax), 0.0, this, false, false, 1.0f, false, false);
}

void MonsterObject::bossFrame(CharacterObject& target, float dt) {
    // Count-downs may fall below zero during an attack; what is due then happens as soon as the
    // state is Idle or Move again.
    m_timerForAttack -= dt;
    m_timerForCCSkill -= dt;
    m_timerForSkill -= dt;
    m_timerForBossRaidSkill -= dt;
    if (currentState != State::Idle && currentState != State::Move) return;
    // The attack comes before the casts when several are due, and needs the target in the attack
    // area, whereas casts need it within castRange. Mini-bosses have no attack of this kind.
    if (isBoss && m_timerForAttack <= 0.0f && isInBossAttackRange(target)) {
        m_timerForAttack = attackInterval();
        setState(State::Attack);
        return;
    }
    if (engine::Vector2::distance(transform().position().xy(), target.transform().position().xy()) <= castRange) {
        if (m_timerForCCSkill <= 0.0f) {
            // Restarted before the block check, so a cast prevented by crowd control waits a full
            // count-down instead of being retried each frame.
            refreshSkillTargetTime(B::CCSkill, false);
            if (!isExistCCForBlockCastSkill()) {
                m_targetBossSkillType = B::CCSkill;
                setState(State::CastSkill);
            }
            return;
        }
        if (isBoss && m_timerForSkill <= 0.0f) {
            refreshSkillTargetTime(B::None, false);
            castBossSkill(MonsterManager::getRandomBossSkillType(this));
            return;
        }
        // In a raid, a target within castRange ends the step here, so the turn below happens only
        // when it is farther away.
        if (initialGameMode == Mode::BossRaid) {
            if (isMiniBoss) return;
            if (isBoss && m_timerForBossRaidSkill <= 0.0f) {
                refreshSkillTargetTime(B::BossRaidSkill, false);
                if (!isExistCCForBlockCastSkill()) {
                    m_targetBossSkillType = B::BossRaidSkill;
                    setState(State::CastSkill);
                }
            }
            return;
        }
    }
    // Reached when nothing was due: the boss turns to its target, which matters while it stands in
    // Idle, where no walking sets its direction.
    if (isBoss) faceTarget();
}
