#pragma once

#include <cstdint>

#include "data/data_manager.h"

// A character put straight at a level, as the level-ups and a player's spending would have left it:
// the job of the level, the skill points of every level-up, every skill of its job tiers unlocked
// (the actives on the first free buttons) and levelled in turns with those points, and the auto
// level at its highest with the automatic skills on, and the main quest of the level on offer (so
// the worlds open as they are at that level). Equipment, pets and skins stay as they are.
// The balance report and the seeded balance runs (velor --level) start from it.
class LevelStart {
public:
    // Raises the record to level (1 to LevelManager::getMaxLevel(); a level below the record's
    // changes nothing) with no experience; saves nothing and refreshes no unit.
    static void apply(DataManager::CharacterData& record, std::int64_t level);
    // The job index a character has at a level when each job change is taken as soon as it opens.
    static int jobIndexAt(std::int64_t level);
};
