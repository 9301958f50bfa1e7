#include "modes/dungeon_manager.h"

#include "engine/core/static_reset.h"

namespace {

const bool dungeonReset = engine::StaticReset::add([] { DungeonManager::currentWorldType = WorldManager::WorldType::None; });

}  // namespace
