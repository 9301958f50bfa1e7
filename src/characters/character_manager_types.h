#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// The enumerations of CharacterManager (CharacterType, InputType, PassiveSkillType, JobQuestType), apart from the manager
// so that the records and the units (the order kinds) need not include it; the manager names each one by an
// alias.
struct CharacterManagerTypes {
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

    // What a job-change requirement asks: a held count of one etc item, or an auto level.
    enum class JobQuestType : std::int32_t { None = -1, EtcItem = 0, AutoLevel = 1, Length = 2 };
};

VELOR_ENUM(CharacterManagerTypes::CharacterType, "CharacterManager+CharacterType", None, Warrior, Archer, Wizard, Length);

VELOR_ENUM(CharacterManagerTypes::InputType, "CharacterManager+InputType", None, Up, Down, NoUpDownInput, MoveLeft, MoveRight,
           NoMoveInput, Jump, DownJump, Attack, Skill, Length);

VELOR_ENUM(CharacterManagerTypes::PassiveSkillType, "CharacterManager+PassiveSkillType", None, DeathSword, AnIronWill,
           Targeting, Amplification, OrdEnergy, OrdOfExplosion, Length);

VELOR_ENUM(CharacterManagerTypes::JobQuestType, "CharacterManager+JobQuestType", None, EtcItem, AutoLevel, Length);
