// The command line of the executables: what each option sets and the refusals of bad values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/options.h"

namespace {

using engine::AppOptions;

// Options may come in any mix of flags and name-value pairs. The second parse, of an empty list,
// shows that absence is no error: level and job stay empty optionals, so a caller can tell "not
// given" from a given value.
TEST(AppOptionsTest, TheBalanceRunOptionsParse) {
    std::string error;
    const auto o = AppOptions::parse({"--field", "Field2_3", "--auto", "--level", "30", "--job", "Archer", "--frames", "7", "--skip-tutorials"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(o->skipTutorials);
    EXPECT_EQ(o->field, "Field2_3");
    EXPECT_TRUE(o->autoPlay);
    EXPECT_EQ(o->level, 30u);
    EXPECT_EQ(o->job, "Archer");
    EXPECT_EQ(o->frames, 7u);
    const auto none = AppOptions::parse({}, error);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->level.has_value());
    EXPECT_FALSE(none->job.has_value());
    EXPECT_FALSE(none->skipTutorials);
}

// Compares the full message, since it is what the user reads. "0" is a number but lies below the
// first level, "ten" is no number, and a lone "--level" has no value to quote.
TEST(AppOptionsTest, BadValuesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : {Case{{"--level", "0"}, "--level needs a level from 1, got '0'"},
                          Case{{"--level", "ten"}, "--level needs a level from 1, got 'ten'"},
                          Case{{"--level"}, "--level needs a value"}, Case{{"--job"}, "--job needs a value"},
                          Case{{"--frames", "-1"}, "--frames needs a whole number, got '-1'"}, Case{{"--fly"}, "unknown argument '--fly'"}}) {
        std::string error;
        // The first argument names the failing case in the test output.
        EXPECT_FALSE(AppOptions::parse(c.args, error).has_value()) << c.args.front();
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
