/*
 * Finds measured hunting hours in runs() and judges a run with deaths against deathless runs of
 * its class nearby.
 */
#include "tools/balance/field_pace.h"

#include <cstdlib>

#include "world/world_manager.h"

const FieldPace::Run* FieldPace::find(FieldManagerTypes::FieldType field, CharacterManagerTypes::CharacterType characterType) {
    for (const Run& run : runs())
        if (run.field == field && run.characterType == characterType) return &run;
    return nullptr;
}

bool FieldPace::stoppedHunting(const Run& run) {
    if (run.deaths == 0) return false;
    const auto world = WorldManager::getWorldType(run.field, false);
    double kills = 0.0;
    int count = 0;
    for (const Run& other : runs()) {
        // Distance is counted in enum values, so the order of the fields in the enum decides who
        // is a neighbour.
        const int apart = std::abs(static_cast<int>(other.field) - static_cast<int>(run.field));
        if (other.characterType != run.characterType || other.deaths != 0 || apart == 0 || apart > kNeighbours ||
            WorldManager::getWorldType(other.field, false) != world)
            continue;
        kills += other.kills;
        ++count;
    }
    // The limit is a share of the neighbours' mean: with 500 and 700 kills it is 240, so 200
    // counts as stopped; without neighbours the answer is false.
    return count > 0 && run.kills < kStoppedShare * kills / count;
}
