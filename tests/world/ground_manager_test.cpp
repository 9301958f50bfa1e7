#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/three_storey_field.h"
#include "world/ground_manager.h"

namespace {

using engine::Vector2;
// The three-storey test field as the current field.
class GroundManagerTest : public test::ThreeStoreyFieldTest {};

// Overlapping platforms on one storey, and a slope of three segments with flat platforms above
// it. Slope points: (-3, -2.8) (-1, -2) (1, -1.8) (3, -0.8).
const char* const kSlopeBench =
    "field SlopeBench\n"
    "size 20 8\n"
    "world Rirozu\n"
    "in-portal -9 -2.8\n"
    "out-portal 9 -2.8\n"
    "floor Floor -3.3 1\n"
    "platform A      2 -6 4\n"
    "platform B      2 -5 4\n"
    "platform Slope  1  0 4 edge -3,-0.8 -1,0 1,0.2 3,1.2\n"
    "platform Near   2  1 4\n"
    "platform Far    3  1 4\n";

std::string nameOf(GroundObject* g) { return g != nullptr ? g->gameObject().name() : "none"; }

TEST_F(GroundManagerTest, TheGroundUnderAPointIsTheNearestSurfaceAtMost008AboveIt) {
    struct Case {
        Vector2 p;
        const char* ground;
    };
    const std::vector<Case> cases = {
        {{-6, -1.8f}, "Low"},      // on the surface
        {{-6, -1.75f}, "Low"},     // just above
        {{-6, -1.85f}, "Low"},     // 0.05 below still stands
        {{-6, -1.9f}, "Floor"},    // 0.1 below falls to the floor
        {{-8.5f, -1.8f}, "Low"},   // left end inclusive
        {{-3.5f, -1.8f}, "Low"},   // right end inclusive (Middle is above)
        {{-8.55f, -1.8f}, "Floor"},
        {{-1, 3}, "Middle"},       // above the top: probed down cell by cell
        {{2.5f, 7}, "Top"},
        {{0.2f, -0.5f}, "Middle"}, // between Top and Middle
        {{8, -1.5f}, "Ramp"},      // over the slope: its height at x
        {{8, -2.35f}, "Ramp"},
        {{8, -2.4f}, "Floor"},
        {{10, -1.8f}, "Ramp"},     // the slope's top end
        {{-14, -3.0f}, "none"},    // below the floor's top, nothing below
        {{0, -4.5f}, "none"},      // below the floor
        {{20, 0}, "none"},         // beside the field
    };
    for (const Case& c : cases) EXPECT_EQ(nameOf(GroundManager::getStayingGround(c.p)), c.ground) << c.p.x << ", " << c.p.y;
    // Without the area grid every platform is searched, with the same answers.
    for (const Case& c : cases) EXPECT_EQ(nameOf(GroundManager::getStayingGround(c.p, false)), c.ground) << c.p.x << ", " << c.p.y;
}

TEST_F(GroundManagerTest, TheSurfacePointFollowsASlopeAndKeepsThePointOffIt) {
    struct Case {
        Vector2 p;
        const char* ground;
        Vector2 surface;
    };
    const std::vector<Case> cases = {
        {{-6, 3}, "Low", {-6, -1.8f}},
        {{-20, 3}, "Low", {-20, -1.8f}},  // a flat platform answers its top at any x
        {{6, 0}, "Ramp", {6, -2.8f}},
        {{8, 0}, "Ramp", {8, -2.3f}},
        {{10, 0}, "Ramp", {10, -1.8f}},
        {{11, 5}, "Ramp", {11, 5}},       // off the slope's ends
        {{5.9f, 5}, "Ramp", {5.9f, 5}},
    };
    for (const Case& c : cases) {
        const Vector2 s = GroundManager::getStayingGroundPosition(c.p, ground(c.ground));
        EXPECT_FLOAT_EQ(s.x, c.surface.x) << c.ground << " at " << c.p.x;
        EXPECT_FLOAT_EQ(s.y, c.surface.y) << c.ground << " at " << c.p.x;
    }
    EXPECT_EQ(GroundManager::getStayingGroundPosition({1, 2}, nullptr), (Vector2{1, 2}));
}

TEST_F(GroundManagerTest, LowAndHighGroundLookBelowTheFeetAndAbove) {
    EXPECT_EQ(nameOf(GroundManager::getLowGround({-6, -1.8f})), "Floor");   // skips the platform stood on
    EXPECT_EQ(nameOf(GroundManager::getLowGround({0.2f, 0.2f})), "Middle"); // Top over Middle
    EXPECT_EQ(nameOf(GroundManager::getLowGround({2.5f, 0.2f})), "Floor");
    EXPECT_EQ(nameOf(GroundManager::getLowGround({7, 0.2f})), "Ramp");
    EXPECT_EQ(nameOf(GroundManager::getLowGround({0, -2.8f})), "none");     // on the floor
    EXPECT_EQ(nameOf(GroundManager::getHighGround({-6, -2.8f}, 1.0f)), "Low");
    EXPECT_EQ(nameOf(GroundManager::getHighGround({-12, -2.8f}, 1.0f)), "Floor");
}

TEST_F(GroundManagerTest, DropsGoToTheSameOrALowerStoreyAndJumpsToTheSameOrAHigherOne) {
    struct Case {
        Vector2 q;
        const char* a;
        const char* b;
        bool down;
        bool up;
    };
    const std::vector<Case> cases = {
        {{0.2f, 0.2f}, "Top", "Middle", true, false},
        {{2.5f, 0.2f}, "Top", "Middle", false, false},   // Middle does not span x
        {{0.5f, 0.2f}, "Top", "Middle", true, false},    // its right end, inclusive
        {{0.2f, 0.2f}, "Top", "Top", false, false},      // onto itself
        {{-4, -1.8f}, "Low", "Middle", false, true},      // storey 1 onto 2: up only
        {{-6, -1.8f}, "Low", "Middle", false, false},
        {{-4, -0.8f}, "Low", "Middle", false, false},     // level with the surface: neither
        {{-4, -0.8f}, "Middle", "Low", true, false},      // storey 2 onto 1: down only
        {{-6, -2.8f}, "Floor", "Low", false, true},
        {{-6, -1.8f}, "Low", "Floor", true, false},
        {{8, -2.8f}, "Floor", "Ramp", false, true},       // under the slope's surface
        {{9.8f, -0.8f}, "High", "Ramp", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " to " + c.b);
        EXPECT_EQ(GroundManager::isCanDownJump(c.q, ground(c.a), ground(c.b)), c.down);
        EXPECT_EQ(GroundManager::isCanJustJump(c.q, ground(c.a), ground(c.b)), c.up);
    }
    EXPECT_FALSE(GroundManager::isCanDownJump({0, 0}, nullptr, ground("Low")));
    EXPECT_FALSE(GroundManager::isCanJustJump({0, 0}, ground("Low"), nullptr));
}

TEST_F(GroundManagerTest, OnTheLeftAndOnTheRightCompareEndsAndLeaveTheFloorOut) {
    EXPECT_TRUE(GroundManager::isGroundOnLeft(ground("Middle"), ground("Low")));
    EXPECT_FALSE(GroundManager::isGroundOnLeft(ground("Low"), ground("Middle")));
    EXPECT_TRUE(GroundManager::isGroundOnRight(ground("Low"), ground("Middle")));
    EXPECT_FALSE(GroundManager::isGroundOnRight(ground("High"), ground("Ramp")));
    EXPECT_FALSE(GroundManager::isGroundOnLeft(ground("Low"), ground("Floor")));
    EXPECT_FALSE(GroundManager::isGroundOnRight(ground("Floor"), ground("High")));
    EXPECT_FALSE(GroundManager::isGroundOnLeft(nullptr, ground("Low")));
}

TEST_F(GroundManagerTest, EqualSurfacesGoToTheFirstListedAndTakeOffPointsSitOnTheSlopesSegments) {
    load("SlopeBench", kSlopeBench);
    // A and B overlap on -5.5 .. -3.5 with the same top.
    EXPECT_EQ(nameOf(GroundManager::getStayingGround({-4, 1})), "A");
    EXPECT_EQ(nameOf(GroundManager::getStayingGround({-2.6f, 1})), "B");

    struct Case {
        const char* from;
        const char* to;
        Vector2 q;
        Vector2 result;
    };
    // Near's top is -0.8 and Far's 0.2; Near spans -1.5 .. 3.5, so the slope's segments from
    // x -1 on lie in it.
    const std::vector<Case> cases = {
        {"Slope", "Near", {2, -1.3f}, {-1, -1.7f}},   // the first segment's line at x 2 is within 1.1
        {"Slope", "Far", {2, -1.3f}, {1, -1.3f}},     // none within 1.1: the nearest
        {"Near", "Slope", {2, -0.8f}, {1, -1.3f}},    // the segment under x
        {"Near", "Slope", {2, 1.0f}, {1, -1.3f}},     // too far, but the only one
        {"Near", "Slope", {1, -0.8f}, {-1, -1.8f}},   // x on a joint: the first segment
        {"Near", "Slope", {5, -0.8f}, {5, -0.8f}},    // beyond the slope
        {"Near", "Far", {2, -0.8f}, {2, -0.8f}},      // two flat platforms
        {"Slope", "Slope", {2, -1.3f}, {2, -1.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        const Vector2 r = GroundManager::getJustJumpPosition(c.q, ground(c.from), ground(c.to));
        EXPECT_NEAR(r.x, c.result.x, 1e-5f);
        EXPECT_NEAR(r.y, c.result.y, 1e-5f);
    }
    EXPECT_EQ(GroundManager::getJustJumpPosition({1, 1}, nullptr, ground("Near")), (Vector2{1, 1}));
}

// Every platform to every other: the baked route, and each step of it a single move.
TEST_F(GroundManagerTest, EveryPlatformHasARouteToEveryOtherMadeOfSingleMoves) {
    const std::vector<std::string> names = {"Floor", "Low", "Middle", "Top", "Ledge", "Ramp", "High"};
    // Row: from; column: to.
    const std::vector<std::vector<std::string>> routes = {
        {"Floor", "Floor Low", "Floor Low Middle", "Floor Low Middle Top", "Floor Low Middle Top Ledge", "Floor Ramp", "Floor Ramp High"},
        {"Low Floor", "Low", "Low Middle", "Low Middle Top", "Low Middle Top Ledge", "Low Floor Ramp", "Low Floor Ramp High"},
        {"Middle Floor", "Middle Low", "Middle", "Middle Top", "Middle Top Ledge", "Middle Floor Ramp", "Middle Floor Ramp High"},
        {"Top Floor", "Top Floor Low", "Top Middle", "Top", "Top Ledge", "Top Floor Ramp", "Top Floor Ramp High"},
        {"Ledge Floor", "Ledge Floor Low", "Ledge Top Middle", "Ledge Top", "Ledge", "Ledge Ramp", "Ledge Ramp High"},
        {"Ramp Floor", "Ramp Floor Low", "Ramp Floor Low Middle", "Ramp Floor Low Middle Top", "Ramp Floor Low Middle Top Ledge", "Ramp",
         "Ramp High"},
        {"High Floor", "High Floor Low", "High Floor Low Middle", "High Floor Low Middle Top", "High Floor Low Middle Top Ledge",
         "High Ramp", "High"},
    };
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = 0; j < names.size(); ++j) {
            SCOPED_TRACE(names[i] + " to " + names[j]);
            const GroundManager::GroundList* route = GroundManager::getPathWithGroundList(ground(names[i]), ground(names[j]));
            ASSERT_NE(route, nullptr);
            std::string text;
            for (const auto& g : *route) text += (text.empty() ? "" : " ") + nameOf(g.get());
            EXPECT_EQ(text, routes[i][j]);
            for (std::size_t k = 0; k + 1 < route->size(); ++k)
                EXPECT_TRUE(GroundManager::isCanMovableGround((*route)[k].get(), (*route)[k + 1].get()));
        }
    // Ledge is reached from Top only by jumping off Top's end; there is no way back up from High.
    EXPECT_TRUE(GroundManager::isCanMovableGround(ground("Top"), ground("Ledge")));
    EXPECT_FALSE(GroundManager::isCanMovableGround(ground("High"), ground("Ledge")));
    EXPECT_FALSE(GroundManager::isCanMovableGround(ground("Low"), ground("Low")));
    EXPECT_FALSE(GroundManager::isCanMovableGround(nullptr, ground("Low")));
}

TEST_F(GroundManagerTest, WaypointsFollowTheRouteToTheTarget) {
    auto waypoints = [](const std::optional<GroundManager::Path>& path) {
        std::string text;
        if (!path) return std::string("none");
        char buffer[96];
        for (const auto& w : *path) {
            std::snprintf(buffer, sizeof buffer, "%s(%.2f,%.2f)@%s", text.empty() ? "" : " ", static_cast<double>(w.position.x),
                          static_cast<double>(w.position.y), nameOf(w.currentGround.get()).c_str());
            text += buffer;
        }
        return text;
    };
    // One platform: the start and the target.
    EXPECT_EQ(waypoints(GroundManager::getPath({-7, -1.8f}, {-4, -1.8f})), "(-7.00,-1.80)@Low (-4.00,-1.80)@Low");
    // Up three storeys: each platform's nearer end, 0.3 inside.
    EXPECT_EQ(waypoints(GroundManager::getPath({-13, -2.8f}, {2.5f, 0.2f})),
              "(-13.00,-2.80)@Floor (-8.20,-1.80)@Low (-4.20,-0.80)@Middle (0.30,0.20)@Top (2.50,0.20)@Top");
    // Down from Middle onto Low, the target: Low's end nearer the point before.
    EXPECT_EQ(waypoints(GroundManager::getPath({-4, -0.8f}, {-7, -1.8f})), "(-4.00,-0.80)@Middle (-3.80,-1.80)@Low (-7.00,-1.80)@Low");
    // Across the floor: the floor's nearer end, then the slope's.
    EXPECT_EQ(waypoints(GroundManager::getPath({-6, -1.8f}, {8, -2.3f})),
              "(-6.00,-1.80)@Low (-14.70,-2.80)@Floor (6.30,-2.80)@Ramp (8.00,-2.30)@Ramp");
    // A target over nothing, or a start outside the field: no route.
    EXPECT_EQ(waypoints(GroundManager::getPath({-6, -1.8f}, {0, -4.5f})), "none");
    EXPECT_EQ(waypoints(GroundManager::getPath({20, 0}, {-6, -1.8f})), "none");

    const auto path = GroundManager::getPath({-7, -1.8f}, {-4, -1.8f});
    EXPECT_FLOAT_EQ(GroundManager::calculateTotalPathDistance({-10, -1.8f}, path), 6.0f);
    EXPECT_FLOAT_EQ(GroundManager::calculateTotalPathDistance({0, 0}, GroundManager::Path{}), 0.0f);
    EXPECT_FLOAT_EQ(GroundManager::calculateTotalPathDistance({0, 0}, std::optional<GroundManager::Path>{}), 0.0f);
}

// A stands over B, and B over C, so A reaches C and D only through B (and the floor).
const char* const kStack =
    "field Stack\n"
    "size 30 8\n"
    "world Rirozu\n"
    "in-portal -13 -2.8\n"
    "out-portal 13 -2.8\n"
    "floor Floor -3.3 1\n"
    "platform A 3 2.5 4\n"
    "platform B 2 2.5 6\n"
    "platform C 1 2.5 1\n"
    "platform D 1 -8 2\n";

TEST_F(GroundManagerTest, AWaypointBeforeADropOrTheFloorLiesOnTheSurfaceBelow) {
    load("Stack", kStack);
    auto waypoints = [](const std::optional<GroundManager::Path>& path) {
        std::string text;
        char buffer[96];
        for (const auto& w : path.value_or(GroundManager::Path{})) {
            std::snprintf(buffer, sizeof buffer, "%s(%.2f,%.2f)@%s", text.empty() ? "" : " ", static_cast<double>(w.position.x),
                          static_cast<double>(w.position.y), nameOf(w.currentGround.get()).c_str());
            text += buffer;
        }
        return text;
    };
    // B can drop onto the target C under the start: the target's surface there.
    EXPECT_EQ(waypoints(GroundManager::getPath({2.5f, 0.2f}, {3, -1.8f})), "(2.50,0.20)@A (2.50,-1.80)@B (1.88,-1.80)@C (3.00,-1.80)@C");
    // B is followed by the floor: the floor's surface under the start.
    EXPECT_EQ(waypoints(GroundManager::getPath({2.5f, 0.2f}, {-8, -1.8f})),
              "(2.50,0.20)@A (2.50,-2.80)@B (14.70,-2.80)@Floor (-6.85,-1.80)@D (-8.00,-1.80)@D");
}

TEST_F(GroundManagerTest, APointOffEveryFieldOrNotFiniteStandsOnNothingAtOnce) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector2 p : {Vector2{0, inf}, Vector2{0, -inf}, Vector2{inf, -1.8f}, Vector2{-inf, 3}, Vector2{nan, -1.8f},
                            Vector2{-6, nan}, Vector2{nan, nan}, Vector2{-6, 6.7e7f}, Vector2{-6, 1e30f}, Vector2{2.5f, 2e5f},
                            Vector2{-6, -1e30f}, Vector2{1e9f, -1.8f}, Vector2{-1e30f, 7}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{p.x, p.y}));
        EXPECT_EQ(nameOf(GroundManager::getStayingGround(p)), "none");
        EXPECT_EQ(nameOf(GroundManager::getStayingGround(p, false)), "none");
        EXPECT_EQ(nameOf(GroundManager::getLowGround(p)), "none");
        EXPECT_EQ(nameOf(GroundManager::getHighGround(p, 1.0f)), "none");
        EXPECT_FALSE(GroundManager::getPath(p, {-4, -1.8f}).has_value());
    }
    // High above the field, yet over it: the top platform, probed down from the grid's top row.
    EXPECT_EQ(nameOf(GroundManager::getStayingGround({2.5f, 5e4f})), "Top");
    EXPECT_EQ(nameOf(GroundManager::getStayingGround({2.5f, 5e4f}, false)), "Top");
}

TEST_F(GroundManagerTest, WithoutACurrentFieldTheQueriesAnswerNone) {
    fields->clearField();
    EXPECT_EQ(GroundManager::getStayingGround({-6, -1.8f}), nullptr);
    EXPECT_EQ(GroundManager::getLowGround({-6, -1.8f}), nullptr);
    EXPECT_FALSE(GroundManager::getPath({-7, -1.8f}, {-4, -1.8f}).has_value());
    EXPECT_FALSE(GroundManager::isCanMovableGround(nullptr, nullptr));
}

}  // namespace
