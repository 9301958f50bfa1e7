#pragma once

#include <memory>
#include <vector>

#include "characters/character_manager.h"
#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "units/character_object.h"
#include "units/ord_energy_object.h"

class MonsterObject;

// The wizard's character unit: a homing bolt that explodes for mana, and the orbs each cast gives.
class WizardObject : public CharacterObject {
    VELOR_CLASS(WizardObject)
public:
    // The mark the EnergyBolt skill leaves on a monster, one per wizard.
    class OrbMarkData {
    public:
        OrbMarkData() = default;
        PooledRef<engine::GameObject> effectObject;
        float remainTime = 0.0f;
    };

    static constexpr const char* explosionEffectPoolName = "@Effect_WizardExplosion";
    static constexpr const char* wideExplosionEffectPoolName = "@Effect_WizardExplosion_2";
    static constexpr const char* chainExplosionEffectPoolName = "@Effect_WizardExplosion_3";
    // Seconds an orb lasts without a new cast.
    static constexpr float ordEnergyLifetime = CharacterManager::ordEnergyDuration;

    // The wizard's orbs in the order they came; the last one goes first.
    std::vector<PooledRef<OrdEnergyObject>> totalOrdEnergyList;
    float m_timerForRecycleOrdEnergy = 0.0f;
    // The OrdMastery2 chains still running; each drops out when it ends.
    std::vector<engine::RoutineHandle> m_ordMastery2RoutineList;

    // The stolen-kill check, then one bolt at the best monster in front (or at the range's end).
    void attackEvent() override;
    // One orb more for a successful cast, up to the job's maximum; restarts the expiry timer.
    void spawnOrdEnergy();
    void clearAllOrdEnergy(bool isRefreshStat);
    void recycleLastOrdEnergy();
    // The chain of three explosions walking away from startPosition in direction.
    // Started through the list, it drops its own handle (self) from it when it ends.
    engine::Routine castOrdMastery2Skill(engine::Vector3 startPosition, PooledRef<MonsterObject> targetMonster,
                                         Direction direction, std::shared_ptr<engine::RoutineHandle> self = nullptr);

    void initUnit() override;
    void deInit() override;
    void refreshStat() override;
    void onFrame() override;
    // The wizard's refreshStat does this after adding its orbs.
    void refreshFightingPowerText(double) override {}

private:
    // The bolt's arrival at point: the explosion when the mana suffices, else a plain hit.
    void arrive(engine::Vector2 point, double damage, Direction facing);
    // A critical roll; damage becomes the hit's amount.
    bool rollCritical(double& damage) const;
    void hitCrowdControl(MonsterObject* monster) const;
    void refreshOpenSkillWindow() const;
};
