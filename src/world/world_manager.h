#pragma once

#include <cstdint>
#include <string>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "world/field_manager.h"
#include "world/world_manager_types.h"

// The worlds and their scenery.
class WorldManager : public Singleton<WorldManager>, public WorldManagerTypes {
    VELOR_CLASS(WorldManager)
public:
    // The world of a field; with changableForOtherMode the challenge tower and boss raid modes
    // give their own worlds.
    static WorldType getWorldType(FieldManager::FieldType fieldType, bool changableForOtherMode);
    // The world shown now.
    static WorldType currentWorldType();
    // The world whose art is loaded.
    static inline WorldType m_prevLoadedWorldType = WorldType::None;
    // Loads a world's art. Stand-in: records the world only; the atlases come with the scenery.
    static void changeWorld(WorldType worldType);
    // The music clip of a world: "bgm_" and the world's name in lower case.
    static std::string getWorldBGMName(WorldType worldType);
};
