/*
 * Pins how a number kept as a significand and a power-of-ten exponent behaves, including values
 * far outside the range of double. Conversion and rebalancing come first, because the later checks
 * read both fields directly and rely on one normal form for equal values. Addition, text output,
 * the other arithmetic, ordering and hashing are then tested on that form. Results too large for
 * double are compared by their parts, since converting them back would lose them.
 */
#include "core/util/big_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace {

TEST(BigDouble, ConversionAndRebalance) {
    const BigDouble zero(0.0);
    EXPECT_EQ(zero.significand, 0.0);
    EXPECT_EQ(zero.exponent, 0.0);
    const BigDouble v(12345.0);
    EXPECT_EQ(v.exponent, 4);
    EXPECT_NEAR(v.significand, 1.2345, 1e-12);
    const BigDouble n(-1500);
    EXPECT_EQ(n.exponent, 3);
    EXPECT_NEAR(n.significand, -1.5, 1e-12);
    // This is a subnormal double with only about four decimal digits of precision left, hence the
    // wide tolerance of 1e-3.
    EXPECT_NEAR(BigDouble(4.5e-320).significand, 4.5, 1e-3);
    EXPECT_EQ(BigDouble(4.5e-320).exponent, -320);

    const BigDouble normal = BigDouble::fromParts(2.5, 7);
    EXPECT_EQ(BigDouble::Rebalance(normal).significand, 2.5);
    // 250 at exponent 5 moves two digits into the exponent and becomes 2.5 at exponent 7.
    const BigDouble big = BigDouble::Rebalance(BigDouble::fromParts(250, 5));
    EXPECT_EQ(big.exponent, 7);
    EXPECT_NEAR(big.significand, 2.5, 1e-12);
    const BigDouble neg = BigDouble::Rebalance(BigDouble::fromParts(-2.5, 5));
    EXPECT_EQ(neg.exponent, 5);
    EXPECT_NEAR(neg.significand, -2.5, 1e-12);
    // Normalising would need exponent -325, so the value collapses to Zero. A zero significand
    // likewise drops its exponent of 12, which keeps zero equal to Zero.
    EXPECT_EQ(BigDouble::Rebalance(BigDouble::fromParts(0.5, -324)), BigDouble::Zero);
    EXPECT_EQ(BigDouble::Rebalance(BigDouble::fromParts(0, 12)), BigDouble::Zero);
    EXPECT_NEAR(BigDouble(123.0).toDouble(), 123.0, 1e-9);
    EXPECT_EQ(BigDouble::MAX_DOUBLE.exponent, 308);
    EXPECT_EQ(BigDouble::MIN_INT.significand, -2.147483648);
}

TEST(BigDouble, Addition) {
    EXPECT_NEAR((BigDouble(1500) + BigDouble(2500)).toDouble(), 4000, 1e-9);
    EXPECT_NEAR((BigDouble(1500) + BigDouble(-1500)).toDouble(), 0, 1e-9);
    // Exact cancellation must end in the normal zero, not merely in something close to it.
    EXPECT_EQ(BigDouble(1500) + BigDouble(-1500), BigDouble::Zero);
    EXPECT_NEAR((BigDouble(999) + BigDouble(1)).toDouble(), 1000, 1e-9);
    const BigDouble big = BigDouble::fromParts(3, 40);
    // The operands are 20 orders of magnitude apart, more than the roughly 16 digits a double
    // holds, so the smaller leaves no trace in the sum. The swapped order below must also take the
    // larger exponent.
    const BigDouble sum = big + BigDouble::fromParts(7, 20);
    EXPECT_EQ(sum.exponent, 40);
    EXPECT_NEAR(sum.significand, 3, 1e-12);
    const BigDouble other = BigDouble::fromParts(7, 20) + big;
    EXPECT_EQ(other.exponent, 40);
    EXPECT_EQ(BigDouble::Zero + big, big);
    EXPECT_EQ(big + BigDouble::Zero, big);
    // 9 + 2 gives 11 at exponent 100, which is rebalanced to 1.1 at exponent 101.
    const BigDouble carry = BigDouble::fromParts(9, 100) + BigDouble::fromParts(2, 100);
    EXPECT_EQ(carry.exponent, 101);
    EXPECT_NEAR(carry.significand, 1.1, 1e-12);
}

TEST(BigDouble, ToString) {
    EXPECT_EQ(BigDouble(12345.0).ToString("2"), "1.23E+004");
    // The significand 1.25 becomes 1.3, so halves round away from zero; rounding to even would
    // give 1.2.
    EXPECT_EQ(BigDouble(0.0125).ToString("1"), "1.3E-002");
    EXPECT_EQ(BigDouble(1234567.0).ToString("N0"), "1,234,567");
    EXPECT_EQ(BigDouble::Zero.ToString("N0"), "0");
    EXPECT_EQ(BigDouble(999.5).ToString("f0"), "1000");
    EXPECT_EQ(BigDouble(-2.5).ToString("f0"), "-3");
    EXPECT_EQ(BigDouble::Zero.ToString("f0"), "0");
    EXPECT_EQ(BigDouble(1.25).ToString("F1"), "1.3");
    for (const char* bad : {"", "x", "N1", "123"}) {
        try {
            (void)BigDouble(5.0).ToString(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string(bad) + " : FORMAT_NOT_SUPPORTED");
        }
    }
}

TEST(BigDouble, OtherArithmetic) {
    const BigDouble a = BigDouble::fromParts(2, 50);
    const BigDouble b = BigDouble::fromParts(4, 30);
    EXPECT_NEAR((a * b).significand, 8, 1e-12);
    EXPECT_EQ((a * b).exponent, 80);
    EXPECT_NEAR((a / b).significand, 5, 1e-12);
    // 2 / 4 is 0.5 at exponent 20, rebalanced to 5 at exponent 19.
    EXPECT_EQ((a / b).exponent, 19);
    EXPECT_NEAR((a - a).toDouble(), 0, 1e-300);
    EXPECT_EQ((-a).significand, -2);
    EXPECT_NEAR(BigDouble::Log10(a), 50 + std::log10(2.0), 1e-12);
    const BigDouble p = BigDouble::Pow(BigDouble(10.0), 400);
    EXPECT_EQ(p.exponent, 400);
    EXPECT_NEAR(p.significand, 1, 1e-9);
    EXPECT_LT(BigDouble::Pow(BigDouble(-2.0), 3).significand, 0);
    // A negative base has a real result for the whole power 3 but none for 0.5, so the latter
    // gives NaN.
    EXPECT_TRUE(BigDouble::IsNaN(BigDouble::Pow(BigDouble(-2.0), 0.5)));
    EXPECT_TRUE(BigDouble::IsInfinity(BigDouble(1.0) / BigDouble::Zero));

    EXPECT_LT(b, a);
    // The larger exponent means the smaller number once both are negative.
    EXPECT_LT(-a, -b);
    EXPECT_LT(BigDouble::MinusOne, BigDouble::Zero);
    EXPECT_LT(BigDouble::Zero, BigDouble::One);
    EXPECT_EQ(BigDouble::Max(a, b), a);
    EXPECT_EQ(BigDouble::Min(a, b), b);
    EXPECT_EQ(BigDouble::Clamp(BigDouble(5.0), BigDouble::Zero, BigDouble::One), BigDouble::One);
    EXPECT_NEAR(BigDouble::Round(BigDouble(2.5)).toDouble(), 3, 1e-12);
    EXPECT_NEAR(BigDouble::Round(BigDouble(-2.5)).toDouble(), -3, 1e-12);
    EXPECT_NEAR(BigDouble::Floor(BigDouble(2.7)).toDouble(), 2, 1e-12);
    EXPECT_NEAR(BigDouble::Ceiling(BigDouble(2.2)).toDouble(), 3, 1e-12);
    EXPECT_EQ(BigDouble::Floor(a), a);

    // Equal values must also hash alike, or the set would hold three entries.
    const std::unordered_set<BigDouble> set = {a, BigDouble::fromParts(2, 50), b};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
