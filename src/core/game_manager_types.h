#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// The enumerations of GameManager (GameState, GameModeType, DifficultType), apart from the manager so that
// the record headers need not include it; the manager names each one by an alias.
struct GameManagerTypes {
    enum class GameState : std::int32_t { None = -1, Playing = 0, Length = 1 };

    enum class GameModeType : std::int32_t { None = -1, Field = 0, Dungeon = 1, ChalangeTop = 2, BossRaid = 3, Length = 4 };

    enum class DifficultType : std::int32_t { None = -1, VeryEasy = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4 };
};

VELOR_ENUM(GameManagerTypes::GameState, "GameManager+GameState", None, Playing, Length);

VELOR_ENUM(GameManagerTypes::GameModeType, "GameManager+GameModeType", None, Field, Dungeon, ChalangeTop, BossRaid, Length);

VELOR_ENUM(GameManagerTypes::DifficultType, "GameManager+DifficultType", None, VeryEasy, Easy, Normal, Hard, VeryHard);
