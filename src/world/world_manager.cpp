/*
 * Works out which world a field or game mode belongs to, loads that world's art and answers
 * lookups for its sprites, colours, names and music. changeWorld fills the sprites of the matching
 * entries in worldSpriteDataList and empties the others, so getWorldComponentSpriteData finds art
 * only for a world loaded before the call. The static m_prevLoadedWorldType guards against loading
 * the same world twice. The sprite lookups return null when there is no manager instance.
 */
#include "world/world_manager.h"

#include <cctype>

#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "engine/core/static_reset.h"
#include "modes/dungeon_manager.h"
#include "world/field_manager.h"

namespace {
// The loaded-world mark is static and does not go away with an instance; a stale value would make
// changeWorld return early and leave the new sprites empty.
const bool resetRegistered = engine::StaticReset::add([] { WorldManager::m_prevLoadedWorldType = WorldManager::WorldType::None; });

WorldManager::SpritePtr thumbnail(const std::vector<WorldManager::SpritePtr>& list, WorldManager::WorldType worldType) {
    const auto index = static_cast<std::int32_t>(worldType);
    // None (-1) fails the first test, and BossRaid (1001) lies past the end of a list of five, so
    // both give null.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}
}  // namespace

void WorldManager::onCreate() {
    // changeWorld skips a component that already holds a sprite, so one left in the list would win
    // over the loaded art.
    for (WorldSpriteData& world : worldSpriteDataList)
        for (auto& component : world.totalComponentSpriteDataList) component.sprite.reset();
}

WorldManager::WorldType WorldManager::getWorldType(FieldManager::FieldType fieldType, bool changableForOtherMode) {
    if (changableForOtherMode) {
        // Outside Field mode the mode alone decides and fieldType is ignored; a mode without a
        // case counts as Rirozu.
        switch (GameManager::currentGameMode) {
            case GameManager::GameModeType::Field: break;
            case GameManager::GameModeType::Dungeon: return DungeonManager::currentWorldType;
            case GameManager::GameModeType::ChalangeTop: return WorldType::ChalangeTop;
            case GameManager::GameModeType::BossRaid: return WorldType::BossRaid;
            default: return WorldType::Rirozu;
        }
    }
    const auto value = static_cast<std::int32_t>(fieldType);
    // The range test must come before the division: -1 / 23 truncates to 0 and would pass for
    // Rirozu.
    if (value < 0 || value >= static_cast<std::int32_t>(FieldManager::FieldType::Length)) return WorldType::None;
    // Each world owns 23 consecutive field types: 22 / 23 = 0 is Rirozu, 23 / 23 = 1 and 45 / 23 =
    // 1 are Trabian.
    return static_cast<WorldType>(value / 23);
}

WorldManager::WorldType WorldManager::currentWorldType() {
    return getWorldType(FieldManager::currentFieldType(), true);
}

void WorldManager::changeWorld(WorldType worldType) {
    WorldManager* self = instance();
    // Without a manager nothing is loaded, so the world is not marked as loaded either.
    if (self == nullptr || worldType == m_prevLoadedWorldType) return;
    // Marked before loading, so another call for the same world returns early even if an atlas was
    // not found.
    m_prevLoadedWorldType = worldType;
    self->totalWorldTileSpriteList.clear();
    const std::string name(record::enumName(worldType));
    // Demos loads "MapAtlas/Demos/Demos" and "MapAtlas/Demos/TileSprites", so the enumerator's
    // name must match the asset folder.
    const std::string folder = "MapAtlas/" + name + "/";
    std::string error;
    self->currentWorldAtlas = engine::SpriteAtlas::loadAtlas(folder + name, error);
    if (!self->currentWorldAtlas) DebugManager::LogWarning(error);
    // The tile atlas is optional: without it the list stays empty and no warning is logged.
    if (auto tiles = engine::SpriteAtlas::loadAtlas(folder + "TileSprites", error))
        self->totalWorldTileSpriteList = tiles->sprites();
    for (WorldSpriteData& world : self->worldSpriteDataList)
        for (auto& component : world.totalComponentSpriteDataList) {
            if (world.worldType != worldType) {
                // Drops only this list's share; a sprite handed out earlier lives on while its
                // holder keeps the pointer.
                component.sprite.reset();
                continue;
            }
            if (component.sprite) continue;
            // The world atlas is asked first, and the tile sprites serve only for names it does
            // not supply.
            if (self->currentWorldAtlas) component.sprite = self->currentWorldAtlas->getSprite(component.spriteName);
            if (component.sprite) continue;
            for (const SpritePtr& tile : self->totalWorldTileSpriteList)
                if (tile->name == component.spriteName) {
                    component.sprite = tile;
                    break;
                }
        }
}

WorldManager::SpritePtr WorldManager::getWorldComponentSpriteData(WorldType worldType, WorldComponentType componentType) {
    SpritePtr result;
    if (WorldManager* self = instance())
        for (const WorldSpriteData& world : self->worldSpriteDataList) {
            if (world.worldType != worldType) continue;
            for (const auto& component : world.totalComponentSpriteDataList)
                if (component.componentType == componentType) {
                    result = component.sprite;
                    // Leaves only the inner loop, so the first match within an entry counts, while
                    // a later entry for the same world replaces the result, even with null.
                    break;
                }
        }
    // These two pieces may lack a sprite without a log line; SkyParent has no entry in the default
    // list at all.
    if (!result && componentType != WorldComponentType::SkyParent && componentType != WorldComponentType::BackgroundSolid)
        DebugManager::Log("The Sprite of " + std::string(record::enumName(worldType)) + " of " + std::string(record::enumName(componentType)) +
                          " is null");
    return result;
}

engine::Color WorldManager::getBackgroundSolidColor(WorldType worldType) {
    auto rgb = [](float r, float g, float b) { return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; };
    switch (worldType) {
        case WorldType::Rirozu: return rgb(53, 74, 33);
        case WorldType::Trabian: return rgb(254, 240, 72);
        case WorldType::Demos: return rgb(120, 73, 18);
        case WorldType::Florans: return rgb(21, 159, 249);
        default: return engine::Color::white();
    }
}

float WorldManager::getCloudMinYPos(WorldType type) { return type == WorldType::Rirozu ? 9.0f : 5.6f; }

WorldManager::SpritePtr WorldManager::getFieldThumbnailImageSprite(WorldType worldType) {
    WorldManager* self = instance();
    if (self == nullptr) return nullptr;
    // The tower's value is 1000, which cannot index the short list, hence its own sprite.
    if (worldType == WorldType::ChalangeTop) return self->chalangeTopThumbnailSprite;
    return thumbnail(self->worldThumbnailSpriteList, worldType);
}

WorldManager::SpritePtr WorldManager::getFieldThumbnailImageSpriteForDungeon(WorldType worldType) {
    WorldManager* self = instance();
    if (self == nullptr) return nullptr;
    if (worldType == WorldType::ChalangeTop) return self->chalangeTopThumbnailSpriteForDungeon;
    return thumbnail(self->worldThumbnailSpriteForDungeonList, worldType);
}

std::string WorldManager::getWorldName(WorldType worldType) {
    // Keys count from 1: Demos (2) reads WORLD_NAME_3 and ChalangeTop (1000) reads
    // WORLD_NAME_1001.
    const std::string key = "WORLD_NAME_" + std::to_string(static_cast<std::int32_t>(worldType) + 1);
    return I18NManager::Get(key);
}

std::string WorldManager::getWorldBGMName(WorldType worldType) {
    // The boss raid shares the tower's clip, "bgm_chalangetop".
    if (worldType == WorldType::BossRaid) worldType = WorldType::ChalangeTop;
    std::string name(record::enumName(worldType));
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "bgm_" + name;
}

std::vector<WorldManager::WorldSpriteData> WorldManager::defaultWorldSpriteDataList() {
    std::vector<WorldSpriteData> out;
    // BossRaid gets no entry, so a piece lookup for it in this list finds nothing.
    for (WorldType w : {WorldType::Rirozu, WorldType::Trabian, WorldType::Demos, WorldType::Florans, WorldType::Cruzna, WorldType::ChalangeTop}) {
        WorldSpriteData data;
        data.worldType = w;
        using Names = record::EnumInfo<WorldComponentType>;
        for (std::size_t i = 0; i < Names::values.size(); ++i) {
            const WorldComponentType type = Names::values[i];
            if (type == WorldComponentType::None || type == WorldComponentType::Length || type == WorldComponentType::SkyParent) continue;
            // The values and names arrays run in parallel, so index i pairs a piece with its own
            // name; changeWorld fills the null sprite later.
            data.totalComponentSpriteDataList.push_back({type, nullptr, std::string(Names::names[i])});
        }
        out.push_back(std::move(data));
    }
    return out;
}
