#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A number beyond the range of a double: significand x 10^exponent, with 1 <= |significand| < 10
// in normal form and (0, 0) for zero. A value type.
class BigDouble {
public:
    enum class MidpointRounding { ToEven, AwayFromZero };

    static const BigDouble Zero;
    static const BigDouble One;
    static const BigDouble MinusOne;
    // The smallest positive double.
    static const BigDouble Epsilon;
    static const BigDouble MAX_INT;
    static const BigDouble MIN_INT;
    static const BigDouble MAX_LONG;
    static const BigDouble MIN_LONG;
    static const BigDouble MAX_FLOAT;
    static const BigDouble MIN_FLOAT;
    static const BigDouble MAX_DOUBLE;
    static const BigDouble MIN_DOUBLE;
    static constexpr int ROUND_SIG_DIGITS = 8;
    static constexpr MidpointRounding ROUND_MODE = MidpointRounding::AwayFromZero;

    double significand = 0.0;
    double exponent = 0.0;

    constexpr BigDouble() = default;
    BigDouble(double value);  // NOLINT(google-explicit-constructor): numbers convert implicitly
    BigDouble(int32_t value) : BigDouble(static_cast<double>(value)) {}
    BigDouble(int64_t value) : BigDouble(static_cast<double>(value)) {}

    // The pair as given, without normalising.
    static constexpr BigDouble fromParts(double significand, double exponent) {
        BigDouble b;
        b.significand = significand;
        b.exponent = exponent;
        return b;
    }

    // The value in normal form; one already normal comes back unchanged.
    static BigDouble Rebalance(BigDouble value);

    double toDouble() const;
    explicit operator double() const { return toDouble(); }

    // "n" (a whole number): the significand with n decimals, "E" and a signed three-digit
    // exponent; "N0": grouped whole number; "f..."/"F...": fixed point. Any other format throws
    // std::invalid_argument with "<format> : FORMAT_NOT_SUPPORTED".
    std::string ToString(std::string_view format) const;

    friend BigDouble operator+(const BigDouble& a, const BigDouble& b);
    friend BigDouble operator-(const BigDouble& a, const BigDouble& b) { return a + (-b); }
    friend BigDouble operator*(const BigDouble& a, const BigDouble& b);
    friend BigDouble operator/(const BigDouble& a, const BigDouble& b);
    BigDouble operator-() const { return fromParts(-significand, exponent); }
    BigDouble& operator+=(const BigDouble& o) { return *this = *this + o; }
    BigDouble& operator-=(const BigDouble& o) { return *this = *this - o; }

    friend bool operator==(const BigDouble& a, const BigDouble& b);
    friend std::partial_ordering operator<=>(const BigDouble& a, const BigDouble& b);

    static BigDouble Pow(const BigDouble& value, double power);
    static double Log10(const BigDouble& value);
    // Whole-number rounding (half away from zero), floor and ceiling.
    static BigDouble Round(const BigDouble& value);
    static BigDouble Floor(const BigDouble& value);
    static BigDouble Ceiling(const BigDouble& value);
    static BigDouble Min(const BigDouble& a, const BigDouble& b);
    static BigDouble Max(const BigDouble& a, const BigDouble& b);
    static BigDouble Clamp(const BigDouble& value, const BigDouble& min, const BigDouble& max);
    static bool IsInfinity(const BigDouble& value);
    static bool IsNaN(const BigDouble& value);

    size_t hash() const;
};

template <>
struct std::hash<BigDouble> {
    size_t operator()(const BigDouble& b) const { return b.hash(); }
};
