/*
 * Moves a unit by orders and keeps it on the ground. receiveOrder stores walking input or starts a
 * jump, attack, skill or portal move, and the Move routine turns the stored direction into steps.
 * Each unpaused onFrame outside the Wait state rescues a fallen unit, looks up its ground, blinks
 * an invincible skeleton, settles or drops the unit and then updates the attack timer.
 * currentStayingGround links these parts: stepping, jumping and gravity all read it, so it must be
 * refreshed before them. MoveSpeed relative to the warrior's base sets both gravity and jump
 * velocity.
 */
#include "units/auto_playable_unit_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pooled_ref.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "items/potion_manager.h"
#include "modes/fever_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_object.h"
#include "ui/framework/ui_window_dialog.h"
#include "units/character_object.h"
#include "units/joystick_controller.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using State = StateManager::State;
using Stat = StatManager::StatType;

// Returns a field only when it has its bottom ground, so callers may pass the result to bottomY
// after a single null check.
FieldObject* currentField() {
    const FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    return field != nullptr && field->bottomGroundObject ? field : nullptr;
}

float bottomY(FieldObject& field) { return field.bottomGroundObject->topPosition().y; }

// The warrior's base MoveSpeed, read once per balance table.
std::optional<double> warriorBaseMoveSpeed() {
    // The address notices a swapped table, and the weak pointer notices a freed one whose address
    // a new table may have taken over.
    static std::weak_ptr<const void> cachedTable;
    static const void* cachedTableAddress = nullptr;
    static std::optional<double> cachedSpeed;
    const auto table = BalanceManager::currentBalanceData();
    if (table == nullptr) return std::nullopt;
    if (cachedTableAddress != table.get() || cachedTable.expired()) {
        cachedTable = table;
        cachedTableAddress = table.get();
        cachedSpeed.reset();
        // A missing or non-positive base speed leaves the cache empty, which keeps moveSpeedRatio
        // from dividing by zero. That empty result also stays until the table changes.
        if (const auto base = BalanceManager::getCharacterBaseStatData(CharacterManager::CharacterType::Warrior))
            if (const double speed = base->getValue(Stat::MoveSpeed); speed > 0.0) cachedSpeed = speed;
    }
    return cachedSpeed;
}

}  // namespace

// Minus infinity makes the gap before the first Down order infinite, so a single press never
// counts as a double one.
AutoPlayableUnitObject::AutoPlayableUnitObject() : m_lastDownOrderTime(-std::numeric_limits<float>::infinity()) {}

// A dead unit counts as busy, so these callers also keep it from starting to walk, attack or cast.
bool AutoPlayableUnitObject::isBusyState() const {
    return currentState == State::Attack || currentState == State::Die || currentState == State::CastSkill;
}

bool AutoPlayableUnitObject::isAvillableState() const { return !isBusyState(); }

// ---- orders ----

void AutoPlayableUnitObject::receiveOrder(InputType orderType, bool isManualInput, std::function<void()> actionEndEvent) {
    // A dead unit takes no orders either (it would still jump and walk off otherwise).
    if (currentState == State::Wait || GameManager::isPause || isExistCC(CCType::Stun) || isExistCC(CCType::Knockback) || isDead())
        return;
    // Counted before the checks of each order, so a jump refused in the air or an attack refused
    // by its timer still counts.
    if (isManualInput && (orderType == InputType::Jump || orderType == InputType::Attack || orderType == InputType::Skill))
        ++JoystickController::receivedOrderCountOnCurrentFrame;

    switch (orderType) {
        case InputType::Up:
            currentUpDownInputType = InputType::Up;
            if (myCharacterObject() != nullptr) leaveByPortal();
            return;
        case InputType::Down: {
            currentUpDownInputType = InputType::Down;
            const float previous = m_lastDownOrderTime;
            m_lastDownOrderTime = static_cast<float>(engine::Time::time());
            // The time is stored at every press, so a quick third press pairs with the second one.
            if (m_lastDownOrderTime - previous < doubleDownWindow) downJump(std::move(actionEndEvent));
            return;
        }
        case InputType::NoUpDownInput: currentUpDownInputType = InputType::None; return;
        case InputType::MoveLeft:
        case InputType::MoveRight:
            currentMoveInputType = orderType;
            // A busy unit only remembers the direction and stays in its state.
            if (currentState != State::Move && !isBusyState()) setState(State::Move);
            return;
        case InputType::NoMoveInput: currentMoveInputType = InputType::NoMoveInput; return;
        case InputType::Jump: {
            auto landing = landingAction(std::move(actionEndEvent), 4);
            // A refused jump drops the landing action uncalled, so a caller cannot rely on
            // actionEndEvent always arriving.
            if (isJumping || !isStayingOnGround()) return;
            jump({0.0f, getJumpVelocity()}, std::move(landing));
            playJumpSound();
            return;
        }
        case InputType::DownJump: downJump(std::move(actionEndEvent)); return;
        case InputType::Attack:
            if (!m_isCanAttack || isBusyState()) return;
            // onFrame recomputes m_isCanAttack from this timer later; until then the Attack state
            // is what blocks a second attack order.
            timerForAttack = 0.0f;
            setState(State::Attack);
            if (isMine && TutorialManager::isPlayingTutorial(TutorialManager::TutorialType::BasicAttack))
                TutorialManager::doNextAction(true);
            return;
        case InputType::Skill:
            if (!isBusyState()) setState(State::CastSkill);
            return;
        default: return;
    }
}

void AutoPlayableUnitObject::downJump(std::function<void()> actionEndEvent) {
    const engine::Vector3 p = transform().position();
    // The drop needs another ground below, and it starts only from a standing position. As with
    // the plain jump, a refusal drops actionEndEvent uncalled.
    if (GroundManager::getLowGround(p.xy()) == nullptr || isJumping || !isStayingOnGround()) return;
    // The target height lies downJumpDepth under the start, so the jump does not end on the ground
    // it leaves.
    jumpTo({0.0f, downJumpVelocity}, p.y - downJumpDepth, landingAction(std::move(actionEndEvent), 8));
    playJumpSound();
}

std::function<void()> AutoPlayableUnitObject::landingAction(std::function<void()> actionEndEvent, int tutorialStep) const {
    // The tutorial step is tested when the jump is ordered, not at landing; in other cases the
    // caller's event passes through unwrapped.
    if (!isMine || !TutorialManager::isPlayingTutorial(TutorialManager::TutorialType::Jump, tutorialStep)) return actionEndEvent;
    return [end = std::move(actionEndEvent)] {
        // The caller's event may be empty, and it runs before the tutorial moves on.
        if (end) end();
        TutorialManager::doNextAction(true);
    };
}

void AutoPlayableUnitObject::playJumpSound() const {
    if (!isMine || dynamic_cast<const PetObject*>(this) != nullptr) return;
    AudioManager::playEffectSound("fx_jump", 1.0f);
}

// Needs a unit that is a character, which receiveOrder checks before the call. The player's unit
// moves through FieldManager, changing the current field; another character only changes the field
// in its own record.
void AutoPlayableUnitObject::leaveByPortal() {
    CharacterObject* self = myCharacterObject();
    const auto record = self->currentCharacterData;
    const bool autoPlaying = record != nullptr && CharacterManager::isPlayingAuto(*record);
    if (MonsterManager::isCastingAnyBossSkill()) {
        // The boss skill holds back every character, but only a player steering by hand is told
        // why.
        if (isMine && !autoPlaying) UIWindowDialog::openSimpleDialog("CAN_NOT_QUIT_CAUSE_BOSS_SKILL", true);
        return;
    }
    if (isMine) {
        // The dialog may stay open for frames: a copy back in its pool, or out again for someone
        // else, does not go through the portal.
        const PooledRef<AutoPlayableUnitObject> unit = this;
        AIManager::OnChangeField(
            [unit] {
                AutoPlayableUnitObject* u = unit.get();
                FieldManager* fields = FieldManager::instance();
                if (u == nullptr || fields == nullptr) return;
                bool isInPortal = false;
                // The portal is looked up when the callback runs, from the unit's position at that
                // moment, since it may have moved after the order.
                if (!FieldManager::isClosestPortal(u->transform().position().xy(), isInPortal)) return;
                if (isInPortal)
                    fields->goToPrevField();
                else
                    fields->goToNextField();
            },
            false);
        return;
    }
    if (record == nullptr) return;
    bool isInPortal = false;
    if (!FieldManager::isClosestPortal(transform().position().xy(), isInPortal)) return;
    // The chain's ends: the move happens only where the chain goes on.
    bool exists = false;
    // isInPortal selects the way back along the field chain, and the other portal the way on.
    const FieldManager::FieldType target = isInPortal ? FieldManager::getPrevField(record->currentFieldType, exists)
                                                      : FieldManager::getNextField(record->currentFieldType, exists);
    if (!exists) return;
    FieldManager::changeField(*record, target);
    // Runs after changeField, so the refresh works from a record that has already been moved.
    if (AIManager* ai = AIManager::instance()) ai->refreshAICharacter(record, false);
}

// ---- gravity and ground ----

std::optional<double> AutoPlayableUnitObject::moveSpeedRatio() const {
    // An empty result stands for no stats or no usable base speed; gravity and jump velocity then
    // take their base values.
    const std::optional<double> base = warriorBaseMoveSpeed();
    if (!base || currentStat == nullptr) return std::nullopt;
    return currentStat->getValue(Stat::MoveSpeed) / *base;
}

void AutoPlayableUnitObject::refreshGravity() {
    const std::optional<double> r = moveSpeedRatio();
    // A unit at the warrior's base speed has ratio 1 and gets gravityBase exactly; at ratio 1.2 it
    // gets gravityBase plus 0.2 * gravitySlope.
    m_gravity = r ? static_cast<float>(*r - 1.0) * gravitySlope + gravityBase : gravityBase;
}

float AutoPlayableUnitObject::getJumpVelocity() const {
    const std::optional<double> r = moveSpeedRatio();
    return r ? (static_cast<float>(*r) - 1.0f) * jumpVelocitySlope + jumpVelocityBase : jumpVelocityBase;
}

// More than a query: it refreshes the gravity and may move the unit.
bool AutoPlayableUnitObject::isStayingOnGround() {
    refreshGravity();
    const engine::Vector3 p = transform().position();
    GroundObject* ground = currentStayingGround.get();
    if (ground == nullptr) {
        FieldObject* field = currentField();
        if (field == nullptr) return false;
        // The unit is put on the field's bottom but still reported as off the ground, because
        // currentStayingGround stays empty until the next updateStayingGround.
        transform().setPosition({p.x, bottomY(*field), 0.0f});
        return false;
    }
    const engine::Vector2 s = GroundManager::getStayingGroundPosition(p.xy(), ground);
    // The tolerance works both ways, so a unit slightly under the surface also counts as standing.
    return std::fabs(p.y - s.y) <= groundTolerance;
}

void AutoPlayableUnitObject::updateStayingGround() {
    const engine::Vector3 p = transform().position();
    currentStayingGround = GroundManager::getStayingGround(p.xy());
    FieldObject* field = currentField();
    if (field == nullptr) return;
    const float b = bottomY(*field);
    // A unit too far below the bottom or past either side of the field returns to the entry
    // portal, or to x = 0 without one. Its ground is set by hand because the lookup above used the
    // old position.
    if (p.y - b < -portalRescueDepth || p.x > field->rightVertextPoint().x || p.x < field->leftVertextPoint().x) {
        const engine::GameObject* portal = field->inPortal.get();
        const float x = portal != nullptr ? portal->transform().position().x : 0.0f;
        transform().setPosition({x, b, 0.0f});
        currentStayingGround = field->bottomGroundObject;
    }
}

void AutoPlayableUnitObject::gravityEvent() {
    refreshGravity();
    const engine::Vector3 p = transform().position();
    GroundObject* ground = currentStayingGround.get();
    // Without a ground the surface height is the unit's own, so the fall speed is cleared and only
    // the arrival check below can still move it.
    const float d = ground != nullptr ? GroundManager::getStayingGroundPosition(p.xy(), ground).y : p.y;
    const float dt = GameManager::deltaTime();
    // Starting from the surface height lifts a unit that is level with or below it straight onto
    // the surface.
    float y = d;
    if (p.y - d > 0.0f) {
        // The speed grows before the step uses it: from rest with gravity 20 and dt 0.1 the speed
        // becomes 2 and the unit drops 0.2.
        currentCharacterGravity += m_gravity * dt;
        y = p.y - currentCharacterGravity * dt;
    } else {
        currentCharacterGravity = 0.0f;
    }
    transform().setPosition({p.x, y, 0.0f});
    // Done after the move because the arrival check below reads velocity.
    calculateVelocity(false);
    float arrive = ground != nullptr ? d : fallLimitWithoutGround;
    // The arrival height is never under the field's bottom, even when the unit has no ground.
    if (FieldObject* field = currentField()) arrive = std::max(arrive, bottomY(*field));
    m_arriveYPos = arrive;
    // Stops a fall from overshooting: a step from 1.1 to 0.9 over a surface at 1.0 ends at 1.0. A
    // rising unit is left alone.
    if (y <= arrive && velocity.y <= 0.0f) transform().setPosition({p.x, arrive, 0.0f});
}

void AutoPlayableUnitObject::moveInputEvent() {
    GroundObject* ground = currentStayingGround.get();
    if (ground == nullptr || GameManager::isPause) return;
    refreshGravity();
    switch (currentMoveInputType) {
        case InputType::MoveLeft: m_currentMoveDirection = Direction::Left; break;
        case InputType::MoveRight: m_currentMoveDirection = Direction::Right; break;
        case InputType::NoMoveInput:
            m_currentMoveDirection = Direction::None;
            // Releasing the direction must not cut short an attack or a cast, so those states are
            // kept.
            if (currentState != State::Attack && currentState != State::CastSkill) setState(State::Idle);
            return;
        default: break;
    }
    // Without a walking direction the unit keeps its facing and takes no step (None is no sign factor).
    if (m_currentMoveDirection == Direction::None) return;
    setDirection(m_currentMoveDirection);
    const engine::Vector3 p = transform().position();
    const double speed = currentStat != nullptr ? currentStat->getValue(Stat::MoveSpeed) : 0.0;
    // The direction serves as the sign: walking right at speed 4 for 0.02 seconds gives a step of
    // 0.08.
    const float step = static_cast<float>(m_currentMoveDirection) * static_cast<float>(speed) * GameManager::deltaTime();
    const engine::Vector2 level{p.x + step, p.y};
    engine::Vector2 q = GroundManager::getStayingGroundPosition(level, ground);
    // The step follows the surface only on a ground without a box collider, while standing, and if
    // the new point still belongs to the same ground. Otherwise it stays level, so past an edge
    // the unit walks into the air and onFrame lets it fall.
    const bool followSurface = ground->cachedBoxCollider2D() == nullptr && isStayingOnGround() && GroundManager::getStayingGround(q) == ground;
    if (!followSurface) q = level;
    if (FieldObject* field = FieldManager::instance() != nullptr ? FieldManager::instance()->currentFieldObject.get() : nullptr)
        q.x = std::clamp(q.x, field->leftVertextPoint().x + fieldMargin, field->rightVertextPoint().x - fieldMargin);
    transform().setPosition({q.x, q.y, 0.0f});
}

// ---- life cycle ----

void AutoPlayableUnitObject::onStart() { refreshGravity(); }

void AutoPlayableUnitObject::moveInit() {
    const double speed = currentStat != nullptr ? currentStat->getValue(Stat::MoveSpeed) : 0.0;
    // A speed equal to the divisor plays the walk at time scale 1, and twice that speed at 2.
    setTimeScale(State::Move, static_cast<float>(speed) / moveAnimationSpeedDivisor);
    UnitObject::moveInit();
}

engine::Routine AutoPlayableUnitObject::Move() {
    moveInit();
    // The loop has no end of its own, so the routine runs until it is stopped from outside; a
    // pause only skips the steps.
    for (;;) {
        if (!GameManager::isPause) moveInputEvent();
        co_await engine::nextFrame();
    }
}

void AutoPlayableUnitObject::initUnit() {
    // Movement, jump, path finding and auto-hunt left from an earlier use are stopped before the
    // base set-up and the resets below.
    stopMove();
    stopJump();
    CharacterManager::stopPathFind(this);
    if (CharacterObject* character = myCharacterObject()) CharacterManager::stopAutoHunt(character);
    UnitObject::initUnit();
    engine::Vector3 p = transform().position();
    p.z = isMine ? -1.0f : p.z + engine::Random::range(-0.1f, 0.1f);
    transform().setPosition(p);
    timerForAttack = 0.0f;
    // Holds only until the next active onFrame, which compares the timer, restarted from 0 here,
    // with the attack interval.
    m_isCanAttack = true;
    m_isInvincible = false;
    m_isInvincibleBySkill = false;
    m_invincibleTimer = 0.0f;
    isAutoHuntPlaying = false;
    isPathFindPlaying = false;
    m_currentMoveDirection = Direction::None;
}

void AutoPlayableUnitObject::onFrame() {
    UnitObject::onFrame();
    // A pause or the Wait state freezes everything below, including the invincibility and attack
    // timers.
    if (currentState == State::Wait || GameManager::isPause) return;
    const float dt = GameManager::deltaTime();

    if (FieldObject* field = currentField()) {
        const float b = bottomY(*field);
        const engine::Vector3 p = transform().position();
        // This rescue keeps x and clears both fall speeds, so the unit does not go on falling from
        // the bottom. It comes before updateStayingGround so that the lookup sees the corrected
        // position.
        if (p.y - b < -rescueDepth) {
            currentCharacterGravity = 0.0f;
            m_currentGravity = 0.0f;
            stopJump();
            transform().setPosition({p.x, b, 0.0f});
        }
    }
    updateStayingGround();

    // The hit invincibility blinks the skeleton; the skill's does not.
    engine::Skeleton* skeleton = cachedSkeleton ? cachedSkeleton->skeleton() : nullptr;
    if (m_isInvincible) {
        m_invincibleAlphaTimer += dt;
        // Each full blinkStep reverses the fade, and the alpha moves gradually between
        // blinkLowestAlpha and 1.
        if (m_invincibleAlphaTimer >= blinkStep) {
            m_invincibleAlphaTimer = 0.0f;
            m_switchAlphaForInvincible = !m_switchAlphaForInvincible;
        }
        if (skeleton != nullptr) {
            const float a = skeleton->alpha();
            skeleton->setAlpha(m_switchAlphaForInvincible ? std::max(a - blinkFadeRate * dt, blinkLowestAlpha)
                                                          : std::min(a + blinkFadeRate * dt, 1.0f));
        }
        m_invincibleTimer += dt;
        if (m_invincibleTimer >= CharacterManager::invincibleTime) {
            m_invincibleTimer = 0.0f;
            m_isInvincible = false;
        }
    } else if (skeleton != nullptr && skeleton->alpha() != 1.0f) {
        // Also restores full alpha after the blinking ends. It runs whenever the unit is not
        // hit-invincible, so an alpha lowered elsewhere lasts only until the next active frame.
        skeleton->setAlpha(1.0f);
    }

    if (isJumping) {
        // A jump that ends in the air hands its fall speed on.
        currentCharacterGravity = m_currentGravity;
        m_arriveYPos.reset();
    } else if (isStayingOnGround()) {
        // The flag lets the fever event fire once per landing instead of on every standing frame.
        if (!m_isStayingGround) {
            m_isStayingGround = true;
            if (isMine)
                if (FeverManager* fever = FeverManager::instance()) fever->fatManEvent();
        }
        GroundObject* ground = currentStayingGround.get();
        // Within the tolerance but under the ground's top point, gravityEvent corrects the height;
        // otherwise the unit keeps its position and starts its next fall from speed 0.
        if (ground != nullptr && transform().position().y < ground->topPosition().y) {
            gravityEvent();
        } else {
            currentCharacterGravity = 0.0f;
            m_arriveYPos.reset();
        }
    } else {
        m_isStayingGround = false;
        gravityEvent();
    }

    timerForAttack += dt;
    const double interval = currentStat != nullptr ? currentStat->getValue(Stat::CurrentAttackSpeed) : 0.0;
    // CurrentAttackSpeed is used as seconds between attacks: at 0.8 the unit is ready once the
    // timer reaches 0.8. Without stats the interval is 0, so it is ready on every active frame.
    m_isCanAttack = static_cast<double>(timerForAttack) >= interval;
}

// ---- crowd control: the cure-potion button follows the player's unit ----

void AutoPlayableUnitObject::setCrowdControl(CCType type, float duration, double value, MovingObject::Direction knockBackDirection,
                                             bool knockbackIgnoreGround) {
    // The base applies the change first, so the potion state is refreshed from the new crowd
    // control; the two methods below keep the same order.
    UnitObject::setCrowdControl(type, duration, value, knockBackDirection, knockbackIgnoreGround);
    if (isMine) PotionManager::refreshCCPotionState();
}

void AutoPlayableUnitObject::clearAllCrowdControl() {
    UnitObject::clearAllCrowdControl();
    if (isMine) PotionManager::refreshCCPotionState();
}

void AutoPlayableUnitObject::stopCrowdControl(const std::shared_ptr<UnitManager::CrowdControlData>& data, bool removeList) {
    UnitObject::stopCrowdControl(data, removeList);
    if (isMine) PotionManager::refreshCCPotionState();
}
