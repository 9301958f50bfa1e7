#pragma once

#include "core/singleton.h"
#include "world/world_manager.h"

// Dungeons and their stages.
class DungeonManager : public Singleton<DungeonManager> {
    VELOR_CLASS(DungeonManager)
public:
    // The dungeon being played.
    static inline WorldManager::WorldType currentWorldType = WorldManager::WorldType::None;
};
