#pragma once

#include <cstdint>
#include <memory>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "data/data_manager_fwd.h"
#include "engine/core/object.h"
#include "units/character_object.h"
#include "world/field_manager.h"

// The playing characters: spawning, orders, auto-play and the party's characters on the field.
class CharacterManager : public ManagerSingleton<CharacterManager> {
    VELOR_CLASS(CharacterManager)
public:
    enum class CharacterType : std::int32_t { None = -1, Warrior = 0, Archer = 1, Wizard = 2, Length = 3 };
    enum class InputType : std::int32_t {
        None = -1,
        Up = 0,
        Down = 1,
        NoUpDownInput = 2,
        MoveLeft = 3,
        MoveRight = 4,
        NoMoveInput = 5,
        Jump = 6,
        DownJump = 7,
        Attack = 8,
        Skill = 9,
        Length = 10,
    };
    enum class PassiveSkillType : std::int32_t {
        None = -1,
        DeathSword = 0,
        AnIronWill = 1,
        Targeting = 2,
        Amplification = 3,
        OrdEnergy = 4,
        OrdOfExplosion = 5,
        Length = 6,
    };

    // Seconds a character ignores further hits after one.
    static constexpr float invincibleTime = 1.0f;

    // A walk-to-field order in progress.
    static bool isMovingToPrevMap;
    static bool isMovingToNextMap;
    static FieldManager::FieldType targetMovingField;
    // Where the current character last died and the percent of a level's experience it lost.
    static FieldManager::FieldType dieBeforeField;
    static double decreasedExpPercent;

    // The record of the character the player controls; when there is none, one shared blank
    // record that is only for reading.
    static std::shared_ptr<const DataManager::CharacterData> currentCharacterGameData();
    // The current character's scene object, when it is spawned.
    virtual CharacterObject* currentCharacterObject() const { return currentCharacterObject_.get(); }

    // Called by name from the game life cycle, never through the chains.
    void addManagerAction() override {}
    // Spawns or re-initialises the current character and sets it idle.
    void startGame() override {}
    // Puts the current character in Wait with the state lock.
    void endGame() override {}
    // Stops and recycles every playing character.
    virtual void clearAllCharacter() {}

protected:
    engine::Ref<CharacterObject> currentCharacterObject_;
};

VELOR_ENUM(CharacterManager::CharacterType, "CharacterManager+CharacterType", None, Warrior, Archer, Wizard, Length);
VELOR_ENUM(CharacterManager::InputType, "CharacterManager+InputType", None, Up, Down, NoUpDownInput, MoveLeft, MoveRight,
           NoMoveInput, Jump, DownJump, Attack, Skill, Length);
VELOR_ENUM(CharacterManager::PassiveSkillType, "CharacterManager+PassiveSkillType", None, DeathSword, AnIronWill,
           Targeting, Amplification, OrdEnergy, OrdOfExplosion, Length);
