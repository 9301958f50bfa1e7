#pragma once

#include <vector>

#include "characters/character_manager_types.h"
#include "world/field_manager_types.h"

// The measured pace of auto-hunt: an hour of each class on every field at the field's own level and
// 60 levels above it (scripts/balance_pace.sh writes the table in field_pace_table.cpp). From them
// the balance report fits, per class, how a kill's time splits into the share of the fight its model
// counts and the time of finding and reaching the next monster, which falls with the field's spawn
// points (a field of six is slower than one of thirteen).
class FieldPace {
public:
    struct Run {
        FieldManagerTypes::FieldType field = FieldManagerTypes::FieldType::None;
        CharacterManagerTypes::CharacterType characterType = CharacterManagerTypes::CharacterType::None;
        // The field's spawn points (assets/fields/<field>.field).
        int spawners = 0;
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
    // A run that died and then killed under 40 % of what its class killed without a death on the
    // fields up to three away in the same world: it stopped hunting after the death (a field of a
    // world the story has withdrawn at that level gives no way back after the rebirth in its town),
    // so its hour measures no pace.
    static bool stoppedHunting(const Run& run);

private:
    static constexpr int kNeighbours = 3;
    static constexpr double kStoppedShare = 0.4;
};
