#pragma once

#include <memory>

#include "core/pooled_ref.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "items/drop_item_manager.h"
#include "units/moving_object.h"

class CharacterObject;
class GroundObject;
namespace engine {
class SpriteRenderer;
}

// One drop on the field, from the pool "@DropItemObject": it springs out of the monster, lies
// DropItemManager::dropItemLifeTime seconds of game time, then flies, accelerating, to the drop
// point of the player's own character or to the simulated player that earned it, and is credited
// on arrival. Its gravity and facing are fixed when it is made.
class DropItemObject : public MovingObject {
    VELOR_CLASS(DropItemObject)
public:
    static constexpr const char* poolName = "@DropItemObject";
    // Game units per second squared the flight gains.
    static constexpr float flightAcceleration = 23.0f;
    // Gravity of the spring out of the monster.
    static constexpr float dropGravity = 16.0f;

    DropItemObject();

    // Template data: the icon.
    engine::Ref<engine::SpriteRenderer> dropItemSpriteRenderer;

    std::shared_ptr<DropItemManager::DropItemData> m_currentDropItemData;
    std::shared_ptr<DataManager::CharacterData> m_owner;
    // The flight speed, from 0 at the flight's start.
    float m_currentSpeed = 0.0f;
    engine::RoutineHandle m_dropEffectUpdate;

    // The kind of the current drop, or null.
    std::shared_ptr<DropItemManager::DropItemDataType> currentDropItemType() const;

    // Prepares a freshly spawned drop and springs it out: index of totalDropItemCount drops of one
    // kill, landing on the spawn ground (on the ground under it without one).
    void initDropItem(const std::shared_ptr<DataManager::CharacterData>& owner, const std::shared_ptr<DropItemManager::DropItemData>& drop,
                      GroundObject* spawnGround, int index, int totalDropItemCount);
    // Starts the pick-up: the wait, then the flight (restarted when it runs).
    void startDropEffect();
    // Stops the pick-up routine and the flight.
    void stopDropEffect();
    // Credits the drop at once.
    void collectDropItem();
    // Stops the flight, credits the drop once and recycles the object.
    void putEvent();
    // Forgets the drop, leaves the manager's list and goes back to the pool.
    void recycleDropItem();

    // Whether the drop is still out (not yet credited).
    bool isCarryingDrop() const { return m_currentDropItemData != nullptr; }
    // Whether it is flying to its receiver.
    bool isFlying() const { return m_isFlying; }

private:
    engine::Routine dropEffectUpdate();
    // The flight toward the receiver; false when the drop was credited at once instead.
    bool startFlight();

    // The simulated receiver's unit, while the drop flies to it.
    PooledRef<CharacterObject> m_ownerUnit;
    bool m_isFlying = false;
};
