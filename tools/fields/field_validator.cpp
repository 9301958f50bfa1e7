/*
 * Decides whether a parsed field template can be played, and whether a set of templates places the
 * full cast of NPCs. Both checks are stateless: they collect formatted messages in a vector and
 * leave the template unchanged, so an empty result means success. The check of one field leans on
 * FieldRouteBaker for two answers, which ground lies under a point and which grounds can be
 * reached from another. Portals are therefore resolved to ground indexes first, and the
 * reachability part works on those indexes.
 */
#include "tools/fields/field_validator.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/record/enum_names.h"
#include "world/field_route_baker.h"

namespace {
std::string point(engine::Vector2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}

// "Dungeon_<world>_3": the last stage of a world's dungeons.
bool isDungeonBossStage(const std::string& name) {
    constexpr std::string_view prefix = "Dungeon_", suffix = "_3";
    // The strict comparison demands at least one character for the world: prefix and suffix take
    // 10 characters, so "Dungeon__3" with exactly 10 fails while "Dungeon_A_3" with 11 passes.
    return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}
}  // namespace

std::vector<std::string> FieldValidator::check(std::string_view fileName, const FieldTemplate& field) {
    std::vector<std::string> errors;
    auto fail = [&](int line, const std::string& reason) {
        errors.push_back(std::string(fileName) + ":" + std::to_string(line) + ": " + reason);
    };
    // Fallback line for problems of things that carry no line of their own, such as portals and
    // spawners.
    const int at = field.line;
    // The one problem that ends the check early. What follows measures positions against grounds,
    // and without a floor it would bury the real cause under follow-on messages.
    if (!field.floor) {
        fail(at, "field " + field.name + " has no floor");
        return errors;
    }
    if (field.size.x <= 0.0f) fail(at, "the floor of field " + field.name + " must be as wide as the field (width above 0)");
    // Points with equal x fail too, so x values 0, 3, 3 are refused at the third point. The break
    // leaves one message per platform, however many of its points are out of order.
    for (const FieldTemplate::Platform& p : field.platforms)
        for (std::size_t i = 1; i < p.edge.size(); ++i)
            if (p.edge[i].x <= p.edge[i - 1].x) {
                fail(p.line, "the edge points of " + p.name + " must run from left to right");
                break;
            }

    const FieldRouteBaker baker(field);
    const auto& grounds = baker.grounds();
    // Gives the index of the ground that carries p, or -1. With the surface at height 2, a point
    // at 2.4 stands on it, while one at 2.6 is more than kStandingHeight above and counts as
    // floating.
    auto standing = [&](engine::Vector2 p) -> int {
        const int g = baker.groundUnder(p);
        if (g < 0) return -1;
        float s = 0.0f;
        grounds[static_cast<std::size_t>(g)].surface(p.x, s);
        return p.y - s <= kStandingHeight ? g : -1;
    };
    const int in = standing(field.inPortal);
    const int out = standing(field.outPortal);
    if (in < 0) fail(at, "the in-portal at " + point(field.inPortal) + " stands on no ground");
    if (out < 0) fail(at, "the out-portal at " + point(field.outPortal) + " stands on no ground");
    for (std::size_t i = 0; i < field.spawners.size(); ++i)
        if (standing(field.spawners[i]) < 0)
            fail(at, "spawner " + std::to_string(i + 1) + " at " + point(field.spawners[i]) + " stands on no ground");
    // The tower's waves come in at its first spawner on the left and its second on the right.
    if (field.name.rfind(kTowerFloorPrefix, 0) == 0) {
        // The size is tested first because the side checks below read spawners 0 and 1. They
        // compare with x = 0 as the middle of the field, and a spawner exactly on the middle
        // belongs to neither half.
        if (field.spawners.size() < 2) {
            fail(at, "tower floor " + field.name + " needs two spawners: the left one first, then the right one");
        } else {
            if (field.spawners[0].x >= 0.0f)
                fail(at, "spawner 1 of tower floor " + field.name + " at " + point(field.spawners[0]) + " must stand in the left half");
            if (field.spawners[1].x <= 0.0f)
                fail(at, "spawner 2 of tower floor " + field.name + " at " + point(field.spawners[1]) + " must stand in the right half");
        }
    }
    // A dungeon's boss stage counts one monster to kill: the boss its single spawner brings.
    if (isDungeonBossStage(field.name) && field.spawners.size() != 1)
        fail(at, "dungeon boss stage " + field.name + " needs exactly one spawner, not " + std::to_string(field.spawners.size()));
    for (const FieldTemplate::Npc& n : field.npcs) {
        if (n.type < NPCManagerTypes::NPCType::Juno || n.type >= NPCManagerTypes::NPCType::Length) {
            // The continue matters: a type outside the range has no name to look up for the
            // message below.
            fail(n.line > 0 ? n.line : at, "NPC type " + std::to_string(static_cast<int>(n.type)) + " is not one of the 40 town NPCs");
            continue;
        }
        if (standing(n.position) < 0)
            fail(at, "NPC " + std::string(record::enumName(n.type)) + " at " + point(n.position) + " stands on no ground");
    }

    // Without ground under the in-portal there is no starting point, and the missing ground has
    // already been reported. Running the search anyway would blame the platforms for the portal's
    // position.
    if (in >= 0) {
        const auto reached = baker.reachableFrom(in);
        auto reachable = [&](int g) { return std::find(reached.begin(), reached.end(), g) != reached.end(); };
        for (std::size_t g = 0; g < grounds.size(); ++g)
            if (!reachable(static_cast<int>(g)))
                fail(grounds[g].line, "platform " + grounds[g].name + " cannot be reached from the in-portal's platform " +
                                          grounds[static_cast<std::size_t>(in)].name);
        if (out >= 0 && !reachable(out)) fail(at, "the out-portal cannot be reached from the in-portal");
    }

    // The grid has one row more than maxYArea. With maxXArea 4 and maxYArea 2 that makes 4 * 3 =
    // 12 cells, numbered 1 to 12.
    const int cells = field.maxXArea() * (field.maxYArea() + 1);
    std::set<int> listed;
    for (const FieldTemplate::Area& a : field.areas) listed.insert(a.index);
    // Stops at the first gap, so a template with a wrongly sized area list yields one message
    // instead of one per cell.
    for (int c = 1; c <= cells; ++c)
        if (!listed.count(c)) {
            fail(at, "cell " + std::to_string(c) + " of the area grid is not listed");
            break;
        }
    return errors;
}

std::vector<std::string> FieldValidator::checkNpcPlacements(const std::vector<Placed>& fields) {
    std::vector<std::string> errors;
    std::set<NPCManagerTypes::NPCType> placed;
    for (const Placed& f : fields)
        for (const FieldTemplate::Npc& n : f.field->npcs) placed.insert(n.type);
    // A type that is missing everywhere belongs to no particular file, so the first one stands for
    // the set. An empty set still needs a name to report against.
    const std::string where = fields.empty() ? std::string("FieldTemplates") : fields.front().fileName;
    // Walks the numeric values from 0 up to but not including Length, so the enumeration has to
    // stay gapless for each value to be a real NPC.
    for (int type = 0; type < static_cast<int>(NPCManagerTypes::NPCType::Length); ++type) {
        const auto npc = static_cast<NPCManagerTypes::NPCType>(type);
        if (!placed.count(npc)) errors.push_back(where + ":1: NPC " + std::string(record::enumName(npc)) + " is placed in no field");
    }
    return errors;
}
