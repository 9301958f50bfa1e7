/*
 * Checks the movement model that works out which grounds a character can get to from where, on the
 * shared three-storey field. A FieldRouteBaker built from the parsed template holds the grounds
 * and the moves from each; flight supplies the path of a jump or fall, and landing follows it to
 * the ground it ends on. Grounds are given by index, with -1 for none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/three_storey_field.h"
#include "world/field_route_baker.h"
#include "world/field_template.h"

namespace {

// A parse error is reported without stopping the caller, which gets an empty template if no field
// came out.
FieldTemplate parsed(const std::string& text) {
    std::vector<std::string> errors;
    auto fields = FieldTemplate::parse("test.field", text, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return fields.empty() ? FieldTemplate{} : fields.front();
}

TEST(FieldRouteBakerTest, TheModelledJumpRisesAboutOneAndAHalfAndFallsBack) {
    const float peak = FieldRouteBaker::jumpPeak();
    EXPECT_GT(peak, GroundManager::justJumpHeight);
    EXPECT_LT(peak, 2.0f);
    const auto track = FieldRouteBaker::flight(FieldRouteBaker::kJumpVelocity);
    ASSERT_FALSE(track.empty());
    // The track begins after the first step of 1/60 second, not at the take-off point.
    EXPECT_NEAR(track.front().x, FieldRouteBaker::kMoveSpeed / 60.0f, 1e-6f);
    EXPECT_LT(track.back().y, 0.0f);
}

TEST(FieldRouteBakerTest, EachMoveOfTheTestFieldIsOfTheKindThePathFinderMakes) {
    const FieldTemplate t = parsed(test::kThreeStoreyFieldText);
    const FieldRouteBaker baker(t);
    auto kinds = [&](const std::string& from) {
        std::string text;
        const auto& grounds = baker.grounds();
        const auto at = std::find_if(grounds.begin(), grounds.end(), [&](const auto& g) { return g.name == from; });
        // moves() runs parallel to grounds(), and a move's target is an index into grounds() as
        // well.
        for (const auto& m : baker.moves()[static_cast<std::size_t>(at - grounds.begin())]) {
            static const char* const names[] = {"jump", "drop", "walk-off", "edge-jump"};
            // The names follow the numeric values of kind, so a kind inserted between them would
            // shift the labels. The order of the moves is compared too.
            text += (text.empty() ? "" : " ") + grounds[static_cast<std::size_t>(m.target)].name + ":" + names[static_cast<int>(m.kind)];
        }
        return text;
    };
    EXPECT_EQ(kinds("Floor"), "Low:jump Ramp:jump");
    EXPECT_EQ(kinds("Low"), "Floor:drop Middle:jump");
    EXPECT_EQ(kinds("Middle"), "Floor:drop Low:drop Top:jump");
    EXPECT_EQ(kinds("Top"), "Floor:drop Middle:drop Ledge:edge-jump");
    EXPECT_EQ(kinds("Ledge"), "Floor:drop Top:edge-jump Ramp:drop");
    EXPECT_EQ(kinds("Ramp"), "Floor:drop High:jump");
    EXPECT_EQ(kinds("High"), "Floor:drop Ramp:drop");
}

TEST(FieldRouteBakerTest, ALandingNeedsToComeDownOnTheTargetFromAbove) {
    const FieldTemplate t = parsed(test::kThreeStoreyFieldText);
    const FieldRouteBaker baker(t);
    const auto jump = FieldRouteBaker::flight(FieldRouteBaker::kJumpVelocity);
    // With no upward speed at the start, the track is that of walking off an edge.
    const auto fall = FieldRouteBaker::flight(0.0f);
    auto index = [&](const char* name) {
        for (std::size_t i = 0; i < baker.grounds().size(); ++i)
            if (baker.grounds()[i].name == name) return static_cast<int>(i);
        return -1;
    };
    // Straight up from Low onto Middle (1.0 higher); from the floor Middle (2.0 higher) is out of reach.
    EXPECT_EQ(baker.landing({-4, -1.8f}, 0, 0, jump), index("Middle"));
    EXPECT_EQ(baker.landing({-4, -2.8f}, 0, 0, jump), index("Low"));
    // Off Top's right end across to Ledge, and walking off it down onto the floor.
    EXPECT_EQ(baker.landing({5, 0.2f}, 1, 0.775f, jump), index("Ledge"));
    EXPECT_EQ(baker.landing({5, 0.2f}, 1, 0.3f, fall), index("Floor"));
    // Too far: back down on the floor.
    EXPECT_EQ(baker.landing({-8.5f, -1.8f}, -1, 4.0f, jump), index("Floor"));
    EXPECT_EQ(baker.groundUnder({8, -1.9f}), index("Ramp"));
    // A point below the floor has no ground under it.
    EXPECT_EQ(baker.groundUnder({0, -4}), -1);
}

}  // namespace
