#pragma once

#include <functional>
#include <optional>

#include "characters/character_manager_types.h"
#include "engine/routine/routine.h"
#include "units/unit_object.h"

// The unit that can be ordered about: playing characters, simulated players and equipped pets.
// Every order (stick, buttons, skills, auto-hunt, path finding) comes in through receiveOrder and
// becomes a state, a jump or walking input. The unit walks along its platform, falls by its own
// gravity between jumps, drops through platforms and is put back when it falls out of the field.
// It also paces basic attacks and blinks while a hit's invincibility runs.
class AutoPlayableUnitObject : public UnitObject {
    VELOR_CLASS(AutoPlayableUnitObject)
public:
    using InputType = CharacterManagerTypes::InputType;

    static constexpr float gravityBase = 18.5f;
    static constexpr float gravitySlope = 1.85f;
    static constexpr float jumpVelocityBase = 14.5f;
    static constexpr float jumpVelocitySlope = 0.85f;
    static constexpr float downJumpVelocity = 4.0f;
    static constexpr float downJumpDepth = 0.1f;
    static constexpr float doubleDownWindow = 0.5f;
    static constexpr float groundTolerance = 0.001f;
    static constexpr float rescueDepth = 0.2f;
    static constexpr float portalRescueDepth = 0.1f;
    static constexpr float fieldMargin = 0.3f;
    static constexpr float moveAnimationSpeedDivisor = 2.5f;
    static constexpr float blinkStep = 0.04f;
    static constexpr float blinkFadeRate = 11.0f;
    static constexpr float blinkLowestAlpha = 0.6f;
    static constexpr float fallLimitWithoutGround = -6.0f;

    // The player's own character (a pet clears it in setCharacterAllience).
    bool isMine = false;
    // The last horizontal order: MoveLeft, MoveRight or NoMoveInput.
    InputType currentMoveInputType = InputType::None;
    // The last vertical order: Up, Down, or None after NoUpDownInput.
    InputType currentUpDownInputType = InputType::None;
    // Whether its auto-hunt or its path finding drives the unit.
    bool isAutoHuntPlaying = false;
    bool isPathFindPlaying = false;
    // Game seconds since the last basic attack began.
    float timerForAttack = 0.0f;
    // The hit invincibility runs (set by the character's decreaseHP).
    bool m_isInvincible = false;
    // A skill made the unit invincible.
    bool m_isInvincibleBySkill = false;
    float m_invincibleTimer = 0.0f;
    bool m_isCanAttack = false;
    MovingObject::Direction m_currentMoveDirection = MovingObject::Direction::None;
    // The character's automatic-rebirth countdown.
    engine::RoutineHandle m_autoRebirthUpdate;
    // Engine clock of the last Down order; none has come yet at minus infinity.
    float m_lastDownOrderTime;
    // The unit stood on its ground in the last frame.
    bool m_isStayingGround = true;
    // Fall speed of the unit's own gravity, units per second.
    float currentCharacterGravity = 0.0f;
    // The landing height of the unit's own fall (the jump keeps its own).
    std::optional<float> m_arriveYPos;
    // Blink phase: true fades the skeleton out, false fades it in.
    bool m_switchAlphaForInvincible = true;
    float m_invincibleAlphaTimer = 0.0f;

    AutoPlayableUnitObject();

    // Executes one order; a refused order is dropped silently. actionEndEvent serves Jump and
    // DownJump only: it runs when the jump lands.
    virtual void receiveOrder(InputType orderType, bool isManualInput, std::function<void()> actionEndEvent = {});

    // Whether the unit stands on the surface of currentStayingGround; a unit without a ground is
    // put on the field's bottom ground (and the answer is false).
    bool isStayingOnGround();
    // Refreshes currentStayingGround and puts back a unit that left the field.
    void updateStayingGround();
    // The moving object's gravity from the unit's move speed.
    void refreshGravity();
    // The upward speed of a jump.
    float getJumpVelocity() const;
    // One frame of the unit's own fall.
    void gravityEvent();
    // One frame of walking.
    void moveInputEvent();
    // Not in Attack, Die or CastSkill.
    bool isAvillableState() const;
    void setCharacterAllience(bool value) { isMine = value; }
    void setInvincible(bool value) { m_isInvincibleBySkill = value; }

    // Only the gravity: the skeleton's callbacks are subscribed when a skin is applied.
    void onStart() override;
    void moveInit() override;
    // Walks every frame until the state changes.
    engine::Routine Move() override;
    void initUnit() override;
    void onFrame() override;
    using UnitObject::setCrowdControl;
    void setCrowdControl(CCType type, float duration, double value, MovingObject::Direction knockBackDirection,
                         bool knockbackIgnoreGround) override;
    void clearAllCrowdControl() override;
    void stopCrowdControl(const std::shared_ptr<UnitManager::CrowdControlData>& data, bool removeList) override;

private:
    // r = MoveSpeed / the warrior's base MoveSpeed, or nothing when either is missing.
    std::optional<double> moveSpeedRatio() const;
    // The jump's landing callback, joined with the tutorial step that a jump of the player's unit
    // at that step advances.
    std::function<void()> landingAction(std::function<void()> actionEndEvent, int tutorialStep) const;
    void playJumpSound() const;
    // The drop through the platform the unit stands on, when there is a ground below it.
    void downJump(std::function<void()> actionEndEvent);
    void leaveByPortal();
    bool isBusyState() const;
};
