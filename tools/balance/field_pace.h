#pragma once

#include <vector>

#include "characters/character_manager_types.h"
#include "world/field_manager_types.h"

// The measured pace of auto-hunt: an hour of each class on every field at the field's own level and
// 60 levels above it (scripts/balance_pace.sh writes the table in field_pace_table.cpp). From the two
// the balance report fits how a kill's time on the field splits into the fighting its model counts
// and the rest: finding and reaching the next monster, which depends on the field's spawners, size
// and respawn and on the paths, and the share of the fight its model misses.
class FieldPace {
public:
    struct Run {
        FieldManagerTypes::FieldType field = FieldManagerTypes::FieldType::None;
        CharacterManagerTypes::CharacterType characterType = CharacterManagerTypes::CharacterType::None;
        int level = 0;
        int kills = 0;
        int deaths = 0;
        int highLevel = 0;
        int highKills = 0;
        int highDeaths = 0;
    };

    static const std::vector<Run>& runs();
    // The run of that field and class, or nullptr.
    static const Run* find(FieldManagerTypes::FieldType field, CharacterManagerTypes::CharacterType characterType);
};
