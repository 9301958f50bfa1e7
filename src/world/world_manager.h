#pragma once

#include <cstdint>
#include <string>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "world/field_manager.h"

// The worlds and their scenery.
class WorldManager : public Singleton<WorldManager> {
    VELOR_CLASS(WorldManager)
public:
    enum class WorldType : std::int32_t {
        None = -1,
        Rirozu = 0,
        Trabian = 1,
        Demos = 2,
        Florans = 3,
        Cruzna = 4,
        Length = 5,
        ChalangeTop = 1000,
        BossRaid = 1001,
    };

    // The world of a field; with changableForOtherMode the challenge tower and boss raid modes
    // give their own worlds.
    static WorldType getWorldType(FieldManager::FieldType fieldType, bool changableForOtherMode);
    // The world shown now.
    static WorldType currentWorldType();
    // The music clip of a world: "bgm_" and the world's name in lower case.
    static std::string getWorldBGMName(WorldType worldType);
};

VELOR_ENUM(WorldManager::WorldType, "WorldManager+WorldType", None, Rirozu, Trabian, Demos, Florans, Cruzna, Length,
           ChalangeTop, BossRaid);
