/*
 * Feeds small field templates, written as text, through the parser, the area baking and the route
 * baker, then compares the validator's error lines with exact strings. The shipped templates and a
 * three-storey test field must give no error, while each broken one must give its own reason and
 * line. Faults the parser would already refuse are made by altering a template after it is
 * compiled. The last test stops at the parser for route and edge lines, then checks that baked
 * routes come back unchanged from the written form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/fixture_file.h"
#include "support/three_storey_field.h"
#include "tools/fields/field_validator.h"
#include "world/field_route_baker.h"
#include "world/field_template.h"
#include "velor_source_dir.h"

namespace {

const std::string kHead =
    "field Bad\n"               // 1
    "size 20 8\n"               // 2
    "world Rirozu\n"            // 3
    "in-portal -9 -2.8\n"       // 4
    "out-portal 9 -2.8\n"       // 5
    "floor Floor -3.3 1\n";     // 6

// The template of text, with its cells and routes baked as the compiler does.
FieldTemplate compiled(const std::string& text, const char* fileName = "bad.field") {
    std::vector<std::string> errors;
    auto fields = FieldTemplate::parse(fileName, text, errors);
    // An ASSERT would not compile here, as it returns without a value; the failure is recorded and
    // the function goes on.
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    // front() of an empty vector is undefined, so a text that gives no field ends here with an
    // empty template.
    if (fields.empty()) return {};
    FieldTemplate t = fields.front();
    // A text that lists its own areas keeps them. The case with the line "area 1 Floor" relies on
    // this: its incomplete list must reach the validator as written.
    if (t.areas.empty()) t.bakeAreas();
    FieldRouteBaker(t).bake(t);
    return t;
}

// No errors give an empty string, so comparing with "" proves there are none and prints the whole
// list when there are some.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(FieldValidatorTest, EveryTemplateOfTheGameAndTheTestFieldPasses) {
    // The path starts at the source folder, so the test does not depend on the working directory.
    const std::filesystem::path folder = std::filesystem::path(VELOR_SOURCE_DIR) / "assets" / "fields";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".field") continue;
        ++count;
        const std::string name = entry.path().filename().string();
        const FieldTemplate t = compiled(test::readFixture(entry.path()), name.c_str());
        EXPECT_EQ(joined(FieldValidator::check(name, t)), "") << name;
    }
    // Without a lower bound, a folder holding no .field file would pass with nothing checked.
    EXPECT_GE(count, 4);
    EXPECT_EQ(joined(FieldValidator::check("ThreeStorey.field", compiled(test::kThreeStoreyFieldText))), "");
}

TEST(FieldValidatorTest, ABrokenTemplateIsRefusedWithTheReason) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"field Bad\nsize 20 8\nworld Rirozu\nin-portal -9 -1\nout-portal 9 -2.8\nfloor Floor -3.3 1\n",
         "bad.field:1: the in-portal at (-9, -1) stands on no ground"},
        {"field Bad\nsize 20 8\nworld Rirozu\nin-portal -9 -2.8\nout-portal 9 -3.5\nfloor Floor -3.3 1\n",
         "bad.field:1: the out-portal at (9, -3.5) stands on no ground"},
        {kHead + "spawner -2 -2.8\nspawner 0 2\n", "bad.field:1: spawner 2 at (0, 2) stands on no ground"},
        {kHead + "npc Juno 0 -2\n", "bad.field:1: NPC Juno at (0, -2) stands on no ground"},
        // Two storeys above the floor with nothing in between.
        {kHead + "platform High 2 0 4\n", "bad.field:7: platform High cannot be reached from the in-portal's platform Floor"},
        // The out-portal on it.
        {"field Bad\nsize 20 8\nworld Rirozu\nin-portal -9 -2.8\nout-portal 0 -0.8\nfloor Floor -3.3 1\nplatform High 2 0 4\n",
         "bad.field:1: the out-portal cannot be reached from the in-portal"},
        // Too far to jump across from the first step.
        {kHead + "platform Step 1 -6 2\nplatform Far 2 2 2\n", "bad.field:8: platform Far cannot be reached from the in-portal's platform Floor"},
        // Two above the slope's top end.
        {kHead + "platform Hill 1 0 4 edge -2,-0.8 2,0.2\nplatform Roof 3 2.5 1\n",
         "bad.field:8: platform Roof cannot be reached from the in-portal's platform Floor"},
        {kHead + "area 1 Floor\n", "bad.field:1: cell 2 of the area grid is not listed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto errors = FieldValidator::check("bad.field", compiled(c.text));
        // The error is looked for anywhere in the list, since one fault may bring others: a
        // platform out of reach that also holds the out-portal breaks two rules.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end()) << joined(errors);
    }

    // Faults the reader refuses already, checked again on templates made in code.
    FieldTemplate slope = compiled(kHead + "platform S 1 0 2 edge -1,0 1,0.5\n");
    // Both points now have x = -1, so the edge has no width. The parser refuses such a line, which
    // is why the points are changed only after compiling.
    slope.platforms.front().edge = {{-1, 0}, {-1, 0.5f}};
    const auto slopeErrors = FieldValidator::check("bad.field", slope);
    ASSERT_FALSE(slopeErrors.empty());
    EXPECT_EQ(slopeErrors.front(), "bad.field:7: the edge points of S must run from left to right");
    FieldTemplate bare = compiled(kHead);
    bare.floor.reset();
    // The whole list is compared: a field without a floor must give this one error and no further
    // ones.
    EXPECT_EQ(joined(FieldValidator::check("bad.field", bare)), "bad.field:1: field Bad has no floor\n");
}

TEST(FieldValidatorTest, NPCTypesAreTheFortyAndEachIsPlaced) {
    // A type outside 0..39 in a template made in code, reported at its line.
    FieldTemplate stray = compiled(kHead + "npc Juno 0 -2.8\n");
    // Length follows the last real type, 39, so its value is 40, the first one out of range.
    stray.npcs.front().type = NPCManagerTypes::NPCType::Length;
    EXPECT_EQ(joined(FieldValidator::check("bad.field", stray)), "bad.field:7: NPC type 40 is not one of the 40 town NPCs\n");

    // The game's templates place all forty; without World_1 the first town's eight are missing.
    const std::filesystem::path folder = std::filesystem::path(VELOR_SOURCE_DIR) / "assets" / "fields";
    // All templates are gathered and sorted before any address is taken, because Placed is given a
    // pointer to its field and both growing and sorting this vector move the elements.
    std::vector<std::pair<std::string, FieldTemplate>> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".field")
            all.emplace_back(entry.path().filename().string(), compiled(test::readFixture(entry.path()), entry.path().filename().string().c_str()));
    // A directory is read in no fixed order. Sorting by name settles which file comes first, and
    // the last check below names that file.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FieldValidator::Placed> placed;
    std::vector<FieldValidator::Placed> withoutFirstTown;
    // The binding is a reference, so &field points into all and stays valid as long as all is left
    // unchanged.
    for (const auto& [name, field] : all) {
        placed.push_back({name, &field});
        if (name != "World_1.field") withoutFirstTown.push_back({name, &field});
    }
    EXPECT_EQ(joined(FieldValidator::checkNpcPlacements(placed)), "");
    const auto missing = FieldValidator::checkNpcPlacements(withoutFirstTown);
    ASSERT_EQ(missing.size(), 8u) << joined(missing);
    EXPECT_EQ(missing.front(), withoutFirstTown.front().fileName + ":1: NPC Juno is placed in no field");
}

TEST(FieldValidatorTest, ATowerFloorListsItsLeftSpawnerFirstAndItsRightOneSecond) {
    // Every case gets the world ChalangeTop, also the BossRaid and Dungeon ones, so what sets the
    // rules apart here is the field's name, not its world.
    const auto field = [](const std::string& name, const std::string& spawners) {
        return "field " + name + "\nsize 20 8\nworld ChalangeTop\nin-portal -9 -2.8\nout-portal 9 -2.8\nfloor Floor -3.3 1\n" + spawners;
    };
    struct Case {
        std::string text;
        std::string errors;
    };
    // Only the first two spawners of a tower floor are tied to a side: a third at -4 passes, but
    // the same spawner listed second is refused. The middle belongs to neither half, so x = 0
    // fails as the left one.
    const std::vector<Case> cases = {
        {field("ChalangeTop_Bad", "spawner -8 -2.8\nspawner 8 -2.8\nspawner -4 -2.8\n"), ""},
        {field("ChalangeTop_Bad", "spawner -8 -2.8\nspawner -4 -2.8\nspawner 8 -2.8\n"),
         "bad.field:1: spawner 2 of tower floor ChalangeTop_Bad at (-4, -2.8) must stand in the right half\n"},
        {field("ChalangeTop_Bad", "spawner 8 -2.8\nspawner -8 -2.8\n"),
         "bad.field:1: spawner 1 of tower floor ChalangeTop_Bad at (8, -2.8) must stand in the left half\n"
         "bad.field:1: spawner 2 of tower floor ChalangeTop_Bad at (-8, -2.8) must stand in the right half\n"},
        {field("ChalangeTop_Bad", "spawner 0 -2.8\nspawner 8 -2.8\n"),
         "bad.field:1: spawner 1 of tower floor ChalangeTop_Bad at (0, -2.8) must stand in the left half\n"},
        {field("ChalangeTop_Bad", "spawner -8 -2.8\n"),
         "bad.field:1: tower floor ChalangeTop_Bad needs two spawners: the left one first, then the right one\n"},
        // Any other field lists its spawners in any order.
        {field("BossRaid_Bad", "spawner -8 -2.8\nspawner -4 -2.8\n"), ""},
        {field("Dungeon_Bad", "spawner 8 -2.8\n"), ""},
        // A dungeon's boss stage holds its boss's spawner alone; its other stages any number.
        {field("Dungeon_Rirozu_3", "spawner 8 -2.8\n"), ""},
        {field("Dungeon_Rirozu_3", "spawner -8 -2.8\nspawner 8 -2.8\n"),
         "bad.field:1: dungeon boss stage Dungeon_Rirozu_3 needs exactly one spawner, not 2\n"},
        {field("Dungeon_Demos_3", ""), "bad.field:1: dungeon boss stage Dungeon_Demos_3 needs exactly one spawner, not 0\n"},
        {field("Dungeon_Rirozu_2", "spawner -8 -2.8\nspawner 8 -2.8\n"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(joined(FieldValidator::check("bad.field", compiled(c.text))), c.errors);
    }
}

TEST(FieldValidatorTest, RouteLinesNameKnownPlatformsAndRunBetweenTheirEnds) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The platforms on the way include both ends: "route Floor A A Floor" runs backwards and is
    // refused, and "route Floor Floor" lacks the way altogether.
    const std::vector<Case> cases = {
        {kHead + "route Floor Floor Floor Floor\nroute Floor Floor Floor\n", "bad.field:8: the route from Floor to Floor is listed twice"},
        {kHead + "route Floor Roof Floor Roof\n", "bad.field:7: no platform 'Roof'"},
        {kHead + "platform A 1 0 2\nroute Floor A A Floor\n", "bad.field:8: the route from Floor to A must start on Floor and end on A"},
        {kHead + "moves Floor\nmoves Floor\n", "bad.field:8: the moves of Floor are listed twice"},
        {kHead + "moves Nowhere\n", "bad.field:7: no platform 'Nowhere'"},
        {kHead + "route Floor Floor\n", "bad.field:7: 'route' takes a platform, a target and the platforms on the way"},
        {kHead + "platform S 1 0 2 edge -1,0 -1,1\n", "bad.field:7: the edge points of S must run from left to right"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        FieldTemplate::parse("bad.field", c.text, errors);
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the first error is compared, so later ones that follow from the same line do not
        // matter.
        EXPECT_EQ(errors.front(), c.error) << c.text;
    }
    // Baked routes survive the written form.
    const FieldTemplate t = compiled(test::kThreeStoreyFieldText);
    std::vector<std::string> errors;
    const auto back = FieldTemplate::parse("written", t.write(), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front().routes.size(), 49u);
    // Writing the parsed copy again must give the same text, which covers everything the written
    // form holds and not just the number of routes.
    EXPECT_EQ(back.front().write(), t.write());
}

}  // namespace
