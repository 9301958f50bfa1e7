#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "monsters/monster_manager_types.h"
#include "units/unit_object.h"

// A wild pet: it appears where the player's character killed a monster, wanders within 1.5 to the
// left of that point for five minutes of game time (standing still while its catch window shows
// it) and then fades away. Its unit level is the monster's, which the catch chance reads.
class FieldPetObject : public UnitObject {
    VELOR_CLASS(FieldPetObject)
public:
    // How far it wanders, the margin kept from the field's edges and its fade speed.
    static constexpr float moveRange = 1.5f;
    static constexpr float fieldEdgeMargin = 0.3f;
    static constexpr float fadeSpeed = 3.0f;

    MonsterManagerTypes::MonsterType currentPetType = MonsterManagerTypes::MonsterType::None;
    int remainCatchCount = 0;
    float remainLifeTime = 0.0f;
    engine::Vector2 m_groundMinPosition{};
    engine::Vector2 m_groundMaxPosition{};
    engine::Vector2 m_moveMinPosition{};
    engine::Vector2 m_moveMaxPosition{};
    float m_originYPos = 0.0f;

    ~FieldPetObject() override;

    // Three tries, the whole life time, the monster's level, place, kind, skeleton and level-1
    // stats, the label, then the unit set-up.
    void initFieldPet(MonsterManagerTypes::MonsterType petType, engine::Vector2 position, std::int64_t level);
    // The label: "NO_OWN_PET" with the kind's name, while the pet is out of its pool.
    void refreshPetNameText();

    // The unit base, the fade-in, the wander box and a first state of Idle or Move at random.
    void initUnit() override;
    // Waits 1.5 to 4.5 s of game time, then Move.
    engine::Routine Idle() override;
    // Walks to a random point of the wander box, then Idle.
    void moveInit() override;
    // Fades out, then leaves the field.
    void dieInit() override;
    // The label goes back to its pool.
    void deInit() override;
    void onCreate() override;
    // Nothing while paused; the unit's frame, then the life count-down unless the catch window shows it.
    void onFrame() override;
};
