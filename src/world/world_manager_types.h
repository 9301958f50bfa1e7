/*
 * Defines the worlds and their scenery pieces as numbers and registers their names. WorldManager
 * relies on both: the numbers come from field types and index thumbnail lists, while the names
 * become atlas paths, sprite names and music clips. Renaming or renumbering an enumerator
 * therefore also affects assets and text keys.
 */
#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// The enumerations of WorldManager, on its own so that FieldManager can name it
// (world_manager.h includes field_manager.h). Read them as WorldManager::WorldType and
// WorldManager::WorldComponentType.
struct WorldManagerTypes {
    enum class WorldType : std::int32_t {
        None = -1,
        Rirozu = 0,
        Trabian = 1,
        Demos = 2,
        Florans = 3,
        Cruzna = 4,
        // Counts the field worlds 0 to 4; the tower and boss raid lie far above it, outside that
        // range.
        Length = 5,
        ChalangeTop = 1000,
        BossRaid = 1001,
    };

    // The scenery pieces of a world.
    enum class WorldComponentType : std::int32_t {
        // Unnumbered pieces count up from Sky, so Object1 is 15 and Object19 is 33; inserting one
        // shifts those after it up to Object19.
        None = -1, Sky = 0, Cloud1, Cloud2, Cloud3, Back_Background, Front_Background, Bottom_TopGround,
        Bottom_BottomGround, Tile_CenterGround, Tile_LeftGround, Tile_RightGround, Tile_BottomCenterGround,
        Tile_BottomLeftGround, Tile_BottomRightGround, MainHouse, Object1, Object2, Object3, Object4, Object5,
        Object6, Object7, Object8, Object9, Object10, Object11, Object12, Object13, Object14, Object15, Object16,
        Object17, Object18, Object19, SkyParent = 100, BackgroundSolid = 110, Middle_Background = 120,
        Tile_LeftGroundForBold = 130, Tile_RightGroundForBold = 140, Length = 141,
    };
};

// Keep this list in step with the enum above when adding a world.
VELOR_ENUM(WorldManagerTypes::WorldType, "WorldManager+WorldType", None, Rirozu, Trabian, Demos, Florans, Cruzna, Length,
           ChalangeTop, BossRaid);
// The pieces from SkyParent on have gaps between their values.
VELOR_SPARSE_ENUM(WorldManagerTypes::WorldComponentType, "WorldManager+WorldComponentType", None, Sky, Cloud1, Cloud2, Cloud3,
           Back_Background, Front_Background, Bottom_TopGround, Bottom_BottomGround, Tile_CenterGround, Tile_LeftGround,
           Tile_RightGround, Tile_BottomCenterGround, Tile_BottomLeftGround, Tile_BottomRightGround, MainHouse, Object1,
           Object2, Object3, Object4, Object5, Object6, Object7, Object8, Object9, Object10, Object11, Object12, Object13,
           Object14, Object15, Object16, Object17, Object18, Object19, SkyParent, BackgroundSolid, Middle_Background,
           Tile_LeftGroundForBold, Tile_RightGroundForBold, Length);
