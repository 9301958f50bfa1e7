#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager_types.h"
#include "core/pooled_ref.h"
#include "core/resources_manager.h"
#include "core/util/util_scene.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/time/date_time.h"
#include "units/moving_object.h"
#include "units/statable_object.h"
#include "units/unit_manager.h"

class CharacterNameTextObject;
class CharacterObject;
class FadeUI;
class GroundObject;
class MedalTextObject;
class MonsterObject;
class PetObject;

// The base of every unit that can fight or stand as a figure on a field: its kind, stats and hit
// points, the anchor points where texts, effects and projectiles attach, its hit rectangle, damage,
// heals, counter-attack, the periodic heal and crowd control. The state init hooks play the state's
// skeleton animation.
class UnitObject : public StatableObject {
    VELOR_CLASS(UnitObject)
public:
    using CCType = UnitManager::CrowdControlType;

    // Seconds between two of a unit's HP (and a character's mana) regenerations.
    static constexpr float autoHealInterval = 5.0f;

    // A floating text the unit base asks for (a heal, a word such as "IMMUNE", a super-critical
    // hit); the floating texts show it through floatingTextHook.
    struct FloatingText {
        enum class Kind { Heal, Editable, SuperCritical };
        Kind kind = Kind::Heal;
        engine::Vector2 position;
        double amount = 0.0;
        std::string word;
        float scale = 1.0f;
    };
    // Shows the floating texts; without a handler nothing is shown.
    static std::function<void(const FloatingText&)>& floatingTextHook();

    UnitManager::UnitType currentUnitType = UnitManager::UnitType::None;
    // Between initUnit and deInit.
    bool isInited = false;
    // Fades the whole unit in and out (set in the template).
    engine::Ref<FadeUI> cachedFadeUI;
    // The platform the unit stands on.
    engine::Ref<GroundObject> currentStayingGround;
    // Who hit the unit last and for how much.
    std::shared_ptr<UnitManager::AttackerData> lastAttackerData;
    // The pet that follows this unit.
    PooledRef<PetObject> currentFollowingPet;
    // The name and medal labels over the unit; the kinds that show them spawn and recycle them.
    PooledRef<CharacterNameTextObject> m_nameTextObject;
    PooledRef<MedalTextObject> m_medalTextObject;
    // Pooled effects attached to the unit, given back to their pools by clearAllEffects.
    std::vector<PooledRef<engine::GameObject>> totalUnitEffectObjectList;
    // The hit rectangle's size before scaling.
    engine::Vector2 m_unitBaseRectSize{};
    // The active crowd controls in the order they were first applied, at most one per kind.
    std::vector<std::shared_ptr<UnitManager::CrowdControlData>> m_currentCCData;
    // Which crowd-control icon is in front (1 Slow, 2 Silence, 3 Fear) and the seconds since the
    // icons last took turns.
    int m_lastShowCCObjectTypeIndex = 0;
    float m_ccObjectChangeTimer = 0.0f;
    // Game seconds toward the next periodic heal.
    float m_timerForHeal = 0.0f;
    // The unit's level (monsters: drops and spawned minions use it).
    std::int64_t unitLevel = 0;
    // The unit's current stats, replaced on every stat refresh.
    std::shared_ptr<UnitManager::StatData> currentStat;
    double currentHP = 0.0;
    double maxHP = 0.0;
    // The server's UTC time at initialisation; the character's heal request reads it.
    engine::DateTime lastHealRequestTime{};
    // The game mode in which the unit was initialised.
    GameManagerTypes::GameModeType initialGameMode = GameManagerTypes::GameModeType::None;

    // ---- typed views and size ----
    bool isDead() const { return currentHP <= 0.0; }
    // The unit as a character or a monster, or nullptr when it is not one (tested once).
    CharacterObject* myCharacterObject();
    MonsterObject* myMonsterObject();
    const CharacterObject* myCharacterObject() const { return const_cast<UnitObject*>(this)->myCharacterObject(); }
    const MonsterObject* myMonsterObject() const { return const_cast<UnitObject*>(this)->myMonsterObject(); }
    // The mean of the local scale's three components (units face left by flipping the skeleton).
    float scale() const {
        const engine::Vector3 s = transform().localScale();
        return (s.x + s.y + s.z) / 3.0f;
    }
    engine::Vector2 unitRectSize() const { return m_unitBaseRectSize * scale(); }
    // From (x - w/2, y) to (x + w/2, y + h) around the world position (x, y): it rises from the feet.
    Util::Rect unitColliderRect() const {
        const engine::Vector3 p = transform().position();
        const engine::Vector2 size = unitRectSize();
        return Util::Rect{p.x - size.x * 0.5f, p.y, size.x, size.y};
    }
    float width() const { return unitRectSize().x; }
    float height() const { return unitRectSize().y; }

    // ---- anchor points, from the skeleton's "center" and "fire" bones ----
    engine::Vector3 centerLocalPosition() const;
    engine::Vector3 centerPosition() const;
    engine::Vector3 headLocalPosition() const { return centerLocalPosition() * 2.0f; }
    // Where speech bubbles sit.
    engine::Vector3 headPosition() const;
    engine::Vector3 topLocalPosition() const;
    // Where texts and icons over the unit sit.
    engine::Vector2 topPosition() const;
    // topPosition, scattered a little for bosses and mini-bosses.
    engine::Vector2 topPositionForDamageText() const;
    // Where the unit's projectiles leave.
    engine::Vector3 shootPosition() const;
    // Where projectiles aimed at the unit arrive: a random point of a monster's rectangle.
    engine::Vector3 centerPositionForProjectileAttack() const;

    // ---- life cycle ----
    // (Re)initialises the unit when it is spawned, reborn or moved to another mode.
    virtual void initUnit();
    virtual void refreshNameText() {}
    // Takes the unit apart before it goes back to its pool.
    virtual void deInit();
    // Gives every listed effect back to its pool.
    void clearAllEffects();
    // Characters of the three jobs 1 x 0.95, other units 0.6 x 0.95.
    void refreshRectSize();
    // Puts the shader of that type on the skeleton when it differs.
    void setShader(ResourcesManager::ShaderType shaderType);
    // Takes the unit's stats (characters and monsters fill it).
    virtual void refreshStat() {}
    // currentHP = maxHP = the BaseHp stat.
    virtual void refreshHP();

    // ---- hit points ----
    // Applies damage that is already final; at 0 HP the unit dies (Die, lock closed).
    virtual void decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool isCritical,
                            bool isSkill, float damageTextScale, bool forceDamage, bool isIgnoreInvincible);
    // Heals up to maxHP; the dead are not healed.
    virtual void increaseHP(double value);
    // Heals maxHP / 100 x min(LifeSteal, 1.5), whatever the damage.
    virtual void lifeSteal(double damage);
    // Strikes back at an attacker with the CounterAttack share of the unit's damage.
    virtual void tryCounterAttack(UnitObject* targetUnit);
    // The periodic heal by the HpHeal stat.
    virtual void autoHealEvent();
    // The crowd-control icons' turns and the periodic heal every 5 s of game time.
    void onFrame() override;

    // ---- crowd control ----
    virtual void setCrowdControl(CCType type, float duration, double value, MovingObject::Direction knockBackDirection,
                                 bool knockbackIgnoreGround);
    // A timed crowd control.
    void setCrowdControl(CCType type, float duration, double value) {
        setCrowdControl(type, duration, value, MovingObject::Direction::None, false);
    }
    // A push.
    void setCrowdControl(CCType type, double value, MovingObject::Direction knockBackDirection, bool knockbackIgnoreGround) {
        setCrowdControl(type, 0.0f, value, knockBackDirection, knockbackIgnoreGround);
    }
    // Ends one record: its icon goes back, the lock opens when neither Stun nor Knockback remains,
    // Slow and Fear refresh the stats. The record's routine is not stopped; once the record is off
    // the list, the routine ends at its next step without touching the unit.
    virtual void stopCrowdControl(const std::shared_ptr<UnitManager::CrowdControlData>& data, bool removeList);
    // Empties the list, then stops every record's routine and gives its icon back; the lock opens
    // when a Stun or Knockback was cleared, and the stats are refreshed once when a Slow or Fear was.
    virtual void clearAllCrowdControl();
    // Whether a crowd control of that kind is active.
    bool isExistCC(CCType type) const { return getCCData(type) != nullptr; }
    // Whether any crowd control is active.
    bool isExistCC() const { return !m_currentCCData.empty(); }
    // A stun or a silence keeps the unit from casting.
    bool isExistCCForBlockCastSkill() const { return isExistCC(CCType::Stun) || isExistCC(CCType::Silence); }
    // The first active record of that kind, or nullptr.
    std::shared_ptr<UnitManager::CrowdControlData> getCCData(CCType type) const;
    // Where a push of the unit by value toward direction ends.
    engine::Vector2 knockbackEndPosition(MovingObject::Direction direction, double value, bool ignoreGround);

    // ---- state init hooks: each plays its state's first animation ----
    void idleInit() override;
    void moveInit() override;
    void attackInit() override;
    void attackEnd() override { setState(State::Idle); }
    void castSkillInit() override;
    void castSkillEnd() override { setState(State::Idle); }
    void dieInit() override;
    void waitInit() override;
    void crowdControlInit() override { setState(State::Idle); }
    void chattingInit() override;

protected:
    // The record's routine: pushes toward its end point, or counts its time down.
    engine::Routine crowdControlUpdate(std::shared_ptr<UnitManager::CrowdControlData> data);

private:
    // The bone's position in skeleton space, or nothing without a skeleton or that bone.
    std::optional<engine::Vector2> bonePosition(const char* boneName) const;
    // A point of skeleton space in the world (the skeleton's node, else the unit's).
    engine::Vector3 fromSkeleton(engine::Vector3 local) const;
    // The HP share written into a character's record.
    void writeHpProgress();

    // 0 untested, 1 is one, 2 is not.
    std::int8_t m_isCharacter = 0;
    std::int8_t m_isMonster = 0;
};
