#pragma once

#include "core/pooled_ref.h"
#include "data/data_manager.h"
#include "engine/skeleton/skeleton_view.h"
#include "monsters/monster_manager_types.h"
#include "units/auto_playable_unit_object.h"

// The equipped pet that walks after its owner on the field (path finding's follow form) with a
// "[Lv.N] name" label. It fights nobody; its stats are its owner's.
class PetObject : public AutoPlayableUnitObject {
    VELOR_CLASS(PetObject)
public:
    // The skeleton's scale: a boss kind's and any other's.
    static constexpr float bossPetScale = 2.5f;
    static constexpr float petScale = 2.0f;
    static constexpr double petHP = 100.0;
    // The label's level colour.
    static constexpr const char* levelColor = "#EDC942";

    // The unit the pet follows.
    PooledRef<UnitObject> m_targetUnit;
    MonsterManagerTypes::MonsterType m_currentPetType = MonsterManagerTypes::MonsterType::None;

    ~PetObject() override;

    // The owner's record of the pet's kind, or null.
    std::shared_ptr<DataManager::PetData> m_currentPetData() const;
    // Shows the kind after the owner: not the player's, 100 HP, the kind's skeleton, the label, and
    // following within 1.6.
    void initPet(MonsterManagerTypes::MonsterType petType, UnitObject* owner);
    // The label "[Lv.N] name", while the pet is out of its pool and has a label.
    void refreshPetNameText();
    // The language-change refresh of the label.
    void onCreate() override;
    // The unit's frame, then the owner's stats; a pet whose owner went back to its pool is cleared.
    void onFrame() override;
    // The label goes back to its pool.
    void deInit() override;

    // Puts the monster kind's skeleton on the unit's view (the unit's own animation name is to be
    // forgotten by the caller, so that its next state starts again).
    static void setMonsterSkeleton(UnitObject& unit, MonsterManagerTypes::MonsterType monsterType);
    // The pet templates' child "Skeleton": an empty world skeleton drawn among the units, bound to the unit.
    static engine::WorldSkeleton& addSkeletonNode(engine::GameObject& root, UnitObject& unit);
};
