#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "modes/npc_manager_types.h"
#include "world/world_manager_types.h"

// One field template as written in assets/fields/ (see docs/field_format.md): the field's size and
// world, its portals, floor and platforms, spawn points, NPCs, decorations, clouds, butterflies
// and the platforms of each area cell. Reading checks every line; each problem is reported as
// "file:line: reason".
struct FieldTemplate {
    // Height of a platform's main sprite; the box collider is 0.1 lower.
    static constexpr float kPlatformHeight = 0.5f;

    struct Floor {
        std::string name;
        float y = 0.0f;
        float height = 1.0f;
    };
    struct Platform {
        std::string name;
        int line = 0;
        int storey = 1;
        float x = 0.0f;
        float size = 1.0f;
        // Edge points relative to the platform (a slope); empty for a flat platform.
        std::vector<engine::Vector2> edge;
        // A box collider size that the layout leaves alone.
        std::optional<engine::Vector2> fixedCollider;
    };
    struct Npc {
        NPCManagerTypes::NPCType type = NPCManagerTypes::NPCType::None;
        engine::Vector2 position{};
        // The template's line that places it.
        int line = 0;
    };
    struct Decoration {
        WorldManagerTypes::WorldComponentType type = WorldManagerTypes::WorldComponentType::None;
        engine::Vector2 position{};
        float width = -1.0f;
    };
    struct Area {
        int index = 0;
        std::vector<std::string> platforms;
    };
    // The platforms one move away from a platform (the floor included).
    struct Moves {
        std::string from;
        std::vector<std::string> targets;
    };
    // The platforms to stand on, in order, from one platform to a target (both included).
    struct Route {
        std::string from;
        std::string target;
        std::vector<std::string> grounds;
    };

    std::string name;
    // The template's "field" line.
    int line = 0;
    engine::Vector2 size{};
    WorldManagerTypes::WorldType world = WorldManagerTypes::WorldType::None;
    engine::Vector2 inPortal{};
    engine::Vector2 outPortal{};
    std::optional<Floor> floor;
    std::vector<Platform> platforms;
    std::vector<engine::Vector2> spawners;
    std::vector<Npc> npcs;
    std::vector<Decoration> decorations;
    std::vector<engine::Vector2> clouds;
    std::vector<engine::Vector2> butterflies;
    std::vector<Area> areas;
    // The routes between platforms; baked by FieldRouteBaker.
    std::vector<Moves> moves;
    std::vector<Route> routes;

    // Every template of a text (each starts with its "field" line); problems go to errors, and a
    // template with any problem is left out.
    static std::vector<FieldTemplate> parse(std::string_view fileName, std::string_view text, std::vector<std::string>& errors);

    // Columns and highest row of the area grid, as the field object computes them.
    int maxXArea() const;
    int maxYArea() const;
    // Lists, for every cell of the grid, the platforms (the floor included) whose surface lies in it.
    void bakeAreas();
    // The floor first, then the platforms in file order.
    std::vector<std::string> groundNames() const;
    // The text form, which parse reads back to the same template.
    std::string write() const;
};
