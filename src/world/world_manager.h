#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "world/field_manager_types.h"
#include "world/world_manager_types.h"

// The worlds and their scenery: one world's art is loaded at a time and handed to the scenery pieces.
class WorldManager : public Singleton<WorldManager>, public WorldManagerTypes {
    VELOR_CLASS(WorldManager)
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    struct WorldSpriteData {
        struct WorldComponentSpriteData {
            WorldComponentType componentType = WorldComponentType::None;
            // Filled at run time from the loaded world's art.
            SpritePtr sprite;
            // The sprite's name in the world's atlas or tile sprites.
            std::string spriteName;
        };
        WorldType worldType = WorldType::None;
        std::vector<WorldComponentSpriteData> totalComponentSpriteDataList;
    };

    std::shared_ptr<engine::SpriteAtlas> currentWorldAtlas;
    std::vector<SpritePtr> totalWorldTileSpriteList;
    // The world whose art is loaded.
    static inline WorldType m_prevLoadedWorldType = WorldType::None;
    std::vector<WorldSpriteData> worldSpriteDataList;
    // Indexed by the field worlds 0 .. 4.
    std::vector<SpritePtr> worldThumbnailSpriteList;
    SpritePtr chalangeTopThumbnailSprite;
    std::vector<SpritePtr> worldThumbnailSpriteForDungeonList;
    SpritePtr chalangeTopThumbnailSpriteForDungeon;

    // No world's art is held before it is loaded.
    void onCreate() override;

    // The world of a field; with changableForOtherMode the challenge tower and boss raid modes
    // give their own worlds.
    static WorldType getWorldType(FieldManagerTypes::FieldType fieldType, bool changableForOtherMode);
    // The world shown now.
    static WorldType currentWorldType();
    // Loads a world's art and releases every other world's sprites; the same world again does nothing.
    static void changeWorld(WorldType worldType);
    // The sprite of a piece in a world (a later entry of the world overrides an earlier one), or null.
    static SpritePtr getWorldComponentSpriteData(WorldType worldType, WorldComponentType componentType);
    static engine::Color getBackgroundSolidColor(WorldType worldType);
    // The lowest height of the clouds.
    static float getCloudMinYPos(WorldType type);
    // Thumbnails; null for a world without one.
    static SpritePtr getFieldThumbnailImageSprite(WorldType worldType);
    static SpritePtr getFieldThumbnailImageSpriteForDungeon(WorldType worldType);
    static std::string getWorldName(WorldType worldType);
    // The music clip of a world: "bgm_" and the world's name in lower case.
    static std::string getWorldBGMName(WorldType worldType);

    // One entry per world (the five and the tower) naming every piece after its type, as the scene holds.
    static std::vector<WorldSpriteData> defaultWorldSpriteDataList();
};
