#pragma once

#include <memory>
#include <vector>

#include "core/util/util_scene.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "units/statable_object.h"
#include "units/unit_manager.h"

class CharacterObject;
class GroundObject;
class MonsterObject;

// The base of every unit that can fight: its kind, stats, hit points and hit rectangle, on the
// state machine. Its initialisation, anchor points, heals and crowd control come with the unit base.
class UnitObject : public StatableObject {
    VELOR_CLASS(UnitObject)
public:
    UnitManager::UnitType currentUnitType = UnitManager::UnitType::None;
    // Who hit the unit last and for how much.
    std::shared_ptr<UnitManager::AttackerData> lastAttackerData;
    // The unit's current stats, replaced on every stat refresh.
    std::shared_ptr<UnitManager::StatData> currentStat;
    // The platform the unit stands on; kept up to date by the unit's movement (units subsystem).
    engine::Ref<GroundObject> currentStayingGround;
    double currentHP = 0.0;
    double maxHP = 0.0;
    // The hit rectangle's size before scaling.
    engine::Vector2 m_unitBaseRectSize{};
    // The active crowd controls in the order they were first applied, at most one per kind.
    std::vector<std::shared_ptr<UnitManager::CrowdControlData>> m_currentCCData;

    bool isDead() const { return currentHP <= 0.0; }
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
    // Whether a crowd control of that kind is active.
    bool isExistCC(UnitManager::CrowdControlType type) const { return getCCData(type) != nullptr; }
    // Whether any crowd control is active.
    bool isExistCC() const { return !m_currentCCData.empty(); }
    // A stun or a silence keeps the unit from casting.
    bool isExistCCForBlockCastSkill() const {
        return isExistCC(UnitManager::CrowdControlType::Stun) || isExistCC(UnitManager::CrowdControlType::Silence);
    }
    // The first active record of that kind, or nullptr.
    std::shared_ptr<UnitManager::CrowdControlData> getCCData(UnitManager::CrowdControlType type) const;
    // The unit as a character or a monster, or nullptr when it is not one.
    CharacterObject* myCharacterObject();
    MonsterObject* myMonsterObject();
    const CharacterObject* myCharacterObject() const { return const_cast<UnitObject*>(this)->myCharacterObject(); }
    const MonsterObject* myMonsterObject() const { return const_cast<UnitObject*>(this)->myMonsterObject(); }

    // Brings the HP display up to date.
    virtual void refreshHP() {}
    // A hit on the unit with raw physical and magical amounts.
    virtual void decreaseHP(double /*physicalDamage*/, double /*magicalDamage*/, UnitObject* /*attacker*/,
                            bool /*isCritical*/, bool /*isSkill*/, float /*damageTextScale*/, bool /*forceDamage*/,
                            bool /*isIgnoreInvincible*/) {}
};
