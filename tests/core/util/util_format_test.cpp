/*
 * Checks the text helpers: composite format strings, short unit names for large numbers, clock
 * text, markup tags, URL escaping and a few colour and sum helpers. Most tests walk a table of
 * inputs and expected texts, so a new rule is usually one more row. Bad format strings, and values
 * that have no unit name, come back as an error text in place of an exception.
 */
#include "core/util/util_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct FormatCase {
    std::string format;
    // Owns the arguments while the loops below pass them to Format as a span.
    std::vector<Util::FormatArg> args;
    std::string expected;
};

TEST(UtilFormat, CompositeAndNumberPatterns) {
    // Halves round away from zero on the shortest decimal digits, not on the binary value: 1.005
    // is stored slightly below 1.005 and still gives 1.01. A result that rounds to zero loses its
    // minus sign, as -0.4 does. A percent sign inside the braces multiplies by 100, so 0.25 gives
    // 25%, while one outside is plain text. Positive widths pad on the left, negative ones on the
    // right. INT64_MIN is listed because its magnitude does not fit in a signed 64-bit integer.
    const std::vector<FormatCase> cases = {
        {"{0}", {42}, "42"},
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1}{0}", {1, 2}, "21"},
        {"{0}", {1.5}, "1.5"},
        {"{0}", {0.1 + 0.2}, "0.3"},
        {"{0}", {-3}, "-3"},
        {"{0}", {true}, "True"},
        {"{{{0}}}", {7}, "{7}"},
        {"{1:00}", {0, 5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-5}, "-05"},
        {"{0:#0}", {0}, "0"},
        {"{0:#0}", {7}, "7"},
        {"{0:#}", {0}, ""},
        {"{0:0}", {2.5}, "3"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0}", {-0.4}, "0"},
        {"{0:0.#}", {0.25}, "0.3"},
        {"{0:0.#}", {2.0}, "2"},
        {"{0:0.##}", {1.005}, "1.01"},
        {"{0:0.##}", {12.5}, "12.5"},
        {"{0:0.##}", {999.999}, "1000"},
        {"{0:0.00}", {3}, "3.00"},
        {"{0:N0}", {1234.5}, "1,235"},
        {"{0:N0}", {-1234.5}, "-1,235"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {0}, "0"},
        {"{0:N2}", {1234.567}, "1,234.57"},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:F0}", {0.5}, "1"},
        {"{0:F2}", {1.0}, "1.00"},
        {"{0:D3}", {7}, "007"},
        {"{0:E2}", {12345.0}, "1.23E+004"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0;(0)}", {-5}, "(5)"},
        {"{0:0'x'}", {5}, "5x"},
        {"{0,4}", {7}, "   7"},
        {"{0,-4}|", {7}, "7   |"},
        {"{0:0}", {4294967295u}, "4294967295"},
        {"{0:0}", {INT64_MIN}, "-9223372036854775808"},
        {"{0:0}%", {12.4}, "12%"},
        {"{0}", {std::nan("")}, "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::Format(c.format, std::span<const Util::FormatArg>(c.args)), c.expected) << c.format;
    }
}

TEST(UtilFormat, FailuresGiveError) {
    // One bad placeholder replaces the whole result: in the first row {0} is valid, yet its text
    // is not kept. D accepts whole numbers only, so 1.5 fails with it.
    const std::vector<FormatCase> cases = {
        {"{0} {1}", {1}, "[Error]"},
        {"{0", {1}, "[Error]"},
        {"0}", {1}, "[Error]"},
        {"{x}", {1}, "[Error]"},
        {"{}", {1}, "[Error]"},
        {"{-1}", {1}, "[Error]"},
        {"{0:D2}", {1.5}, "[Error]"},
        {"{0:Q}", {1}, "[Error]"},
        {"{0:0.0E+0}", {1.5}, "[Error]"},
        {"{0,}", {1}, "[Error]"},
        {"{0}", {}, "[Error]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::Format(c.format, std::span<const Util::FormatArg>(c.args)), c.expected) << c.format;
    }
    EXPECT_EQ(Util::Format("no placeholders"), "no placeholders");
}

TEST(UtilFormat, TextArguments) {
    const std::vector<std::string> args = {"Lv", "10"};
    EXPECT_EQ(Util::Format("{0}.{1}", args), "Lv.10");
    // A number pattern has no effect on a text argument and is not an error.
    EXPECT_EQ(Util::Format("{0:00}", std::string("x")), "x");
}

TEST(UtilFormat, ChangeUnit) {
    // Each unit covers three powers of ten, and at most two decimals are shown. The unit is chosen
    // before rounding, so 999999 is 999.999 thousand and shows as 1000K, not 1M. After T the
    // letters start: 1e93 is group 31, five groups are taken by the plain number and K to T, and
    // index 26 gives aa. The largest double is group 102, so index 97 = 3 * 26 + 19 gives ct.
    const std::vector<std::pair<BigDouble, std::string>> cases = {
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {12346, "12.35K"},
        {123456, "123.46K"},
        {999999, "1000K"},
        {1234567, "1.23M"},
        {1e9, "1B"},
        {1e12, "1T"},
        {1e15, "1a"},
        {1e18, "1b"},
        {1e90, "1z"},
        {2.5e93, "2.5aa"},
        {1e96, "1ab"},
        {0, "0"},
        {0.4, "0"},
        {-5, "-5"},
        {-1500, "-1.5K"},
        {1.7976931348623157e308, "179.77ct"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Util::changeUnit(value), expected) << value.toDouble();
    }
    EXPECT_EQ(Util::changeUnit(BigDouble::fromParts(1.5, 3)), "1.5K");
    EXPECT_EQ(Util::changeUnit(BigDouble(INFINITY)), "[Error]");
    // The value is finite, but its exponent is far too large for a unit name.
    EXPECT_EQ(Util::changeUnit(BigDouble::fromParts(1, 1e12)), "[Error]");
}

TEST(UtilFormat, UnitSuffixes) {
    EXPECT_EQ(Util::getCalculatedUnit(1), "K");
    // The group number is cut, not rounded: 4.9 still counts as 4. Anything below 1 has no suffix.
    EXPECT_EQ(Util::getCalculatedUnit(4.9), "T");
    EXPECT_EQ(Util::getCalculatedUnit(5), "a");
    EXPECT_EQ(Util::getCalculatedUnit(0.5), "");
    // There is no zero digit in this numbering, so after z comes aa: 52 = 2 * 26 + 0 gives b, then
    // a.
    const std::vector<std::pair<int, std::string>> symbols = {{0, "a"}, {25, "z"}, {26, "aa"}, {27, "ab"}, {51, "az"}, {52, "ba"}};
    for (const auto& [n, expected] : symbols) EXPECT_EQ(Util::convertIndexToSymbol(n, 26, "", n >= 26), expected) << n;
    EXPECT_EQ(Util::getSymbol(2), 'c');
}

TEST(UtilFormat, ClockText) {
    using engine::TimeSpan;
    // The leading field is not padded, but each one after it has two digits. Hours and days appear
    // only when needed: 3723 s is 3600 + 120 + 3, shown as 1:02:03. Fractions are cut, and
    // negative spans show as zero.
    const std::vector<std::pair<TimeSpan, std::string>> cases = {
        {TimeSpan::fromSeconds(0), "0:00"},
        {TimeSpan::fromSeconds(7), "0:07"},
        {TimeSpan::fromSeconds(59), "0:59"},
        {TimeSpan::fromSeconds(61), "1:01"},
        {TimeSpan::fromSeconds(5 * 60 + 3), "5:03"},
        {TimeSpan::fromMinutes(12), "12:00"},
        {TimeSpan::fromSeconds(3723), "1:02:03"},
        {TimeSpan::fromHours(26), "1:02:00:00"},
        {TimeSpan::fromDays(12), "12:00:00:00"},
        {TimeSpan::fromSeconds(59.9), "0:59"},
        {TimeSpan::fromSeconds(-30), "0:00"},
    };
    for (const auto& [span, expected] : cases) EXPECT_EQ(Util::convertTimeSpanToString(span), expected) << span.ticks();
}

TEST(UtilFormat, TagsSubstringsAndBits) {
    EXPECT_EQ(Util::plantColorTag("Hi", "#FF0000"), "<color=#FF0000>Hi</color>");
    EXPECT_EQ(Util::plantSizeTag("Hi", 30), "<size=30>Hi</size>");
    EXPECT_EQ(Util::getSubstringByString("[", "]", "say [hello] now"), "hello");
    // An end marker that stands before the start marker must be skipped.
    EXPECT_EQ(Util::getSubstringByString("<", ">", "a>b<c>"), "c");
    EXPECT_EQ(Util::getSubstringByString("[", "]", "no markers"), "");
    EXPECT_EQ(Util::getSubstringByString("[", "]", "open [only"), "");
    enum class Flags : int { A = 1, B = 2, C = 3 };
    // 1 and 3 share a bit; 1 and 2 share none.
    EXPECT_TRUE(Util::Compare(Flags::A, Flags::C));
    EXPECT_FALSE(Util::Compare(Flags::A, Flags::B));
}

TEST(UtilFormat, EscapeURL) {
    EXPECT_EQ(Util::escapeURL("a b"), "a%20b");
    // The plus must be escaped, since many readers of a query take a bare plus for a space.
    EXPECT_EQ(Util::escapeURL("1+1"), "1%2B1");
    EXPECT_EQ(Util::escapeURL("x&y=z?"), "x%26y%3Dz%3F");
    EXPECT_EQ(Util::escapeURL("A-z_0.9~"), "A-z_0.9~");
    // Escaping works on UTF-8 bytes, and this syllable has three.
    EXPECT_EQ(Util::escapeURL("한"), "%ED%95%9C");
}

TEST(UtilFormat, ColoursAndSums) {
    // 51 / 255 is 0.2. Alpha is 1 unless a fourth value is given.
    EXPECT_EQ(Util::getCalculatedColor(255, 0, 51), (engine::Color{1.0f, 0.0f, 0.2f, 1.0f}));
    EXPECT_EQ(Util::getCalculatedColor(0, 0, 0, 51), (engine::Color{0.0f, 0.0f, 0.0f, 0.2f}));
    EXPECT_EQ(Util::sumList(nullptr), BigDouble::Zero);
    EXPECT_EQ(Util::sumList(std::vector<BigDouble>{}), BigDouble::Zero);
    EXPECT_DOUBLE_EQ(Util::sumList(std::vector<BigDouble>{1, 2, 3.5}).toDouble(), 6.5);
}

}  // namespace
