#include "core/util/big_double.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/util/util_format.h"

namespace {

// 10^e for any whole e, without overflowing in the middle of the range of doubles.
double powerOfTen(double e) {
    if (std::fabs(e) <= 300) return std::pow(10.0, e);
    const double half = std::trunc(e / 2);
    return std::pow(10.0, half) * std::pow(10.0, e - half);
}

// v x 0.1^e, as the conversion from double computes it.
double scaleDown(double v, double e) {
    if (std::fabs(e) <= 300) return v * std::pow(0.1, e);
    const double half = std::trunc(e / 2);
    return v * std::pow(0.1, half) * std::pow(0.1, e - half);
}

bool belowEpsilon(const BigDouble& b) {
    return b.exponent < BigDouble::Epsilon.exponent ||
           (b.exponent == BigDouble::Epsilon.exponent && std::fabs(b.significand) < BigDouble::Epsilon.significand);
}

// The value itself when its significand is already in 1..10 in magnitude, else Rebalance.
BigDouble normalForm(const BigDouble& v) {
    const double m = std::fabs(v.significand);
    if (v.significand == 0.0 || (m >= 1 && m < 10)) return v;
    return BigDouble::Rebalance(v);
}

// Normal form of a significand and exponent that may be out of range.
BigDouble normalise(double significand, double exponent) {
    if (significand == 0.0) return BigDouble::Zero;
    if (!std::isfinite(significand) || !std::isfinite(exponent)) return BigDouble::fromParts(significand, exponent);
    const double k = std::floor(std::log10(std::fabs(significand)));
    BigDouble r = BigDouble::fromParts(scaleDown(significand, k), exponent + k);
    return belowEpsilon(r) ? BigDouble::Zero : r;
}

}  // namespace

const BigDouble BigDouble::Zero = BigDouble::fromParts(0, 0);
const BigDouble BigDouble::One = BigDouble::fromParts(1, 0);
const BigDouble BigDouble::MinusOne = BigDouble::fromParts(-1, 0);
const BigDouble BigDouble::Epsilon = BigDouble::fromParts(4.94065645841247, -324);
const BigDouble BigDouble::MAX_INT = BigDouble::fromParts(2.147483647, 9);
const BigDouble BigDouble::MIN_INT = BigDouble::fromParts(-2.147483648, 9);
const BigDouble BigDouble::MAX_LONG = BigDouble::fromParts(9.223372036854775807, 18);
const BigDouble BigDouble::MIN_LONG = BigDouble::fromParts(-9.223372036854775808, 18);
const BigDouble BigDouble::MAX_FLOAT = BigDouble::fromParts(3.40282347, 38);
const BigDouble BigDouble::MIN_FLOAT = BigDouble::fromParts(-3.40282347, 38);
const BigDouble BigDouble::MAX_DOUBLE = BigDouble::fromParts(1.797693134862375, 308);
const BigDouble BigDouble::MIN_DOUBLE = BigDouble::fromParts(-1.797693134862375, 308);

BigDouble::BigDouble(double value) {
    if (value == 0.0) return;
    if (!std::isfinite(value)) {
        significand = value;
        return;
    }
    exponent = std::floor(std::log10(std::fabs(value)));
    significand = scaleDown(value, exponent);
}

BigDouble BigDouble::Rebalance(BigDouble value) {
    if (value.significand >= 1 && value.significand < 10) return value;
    if (value.significand == 0.0) return Zero;
    if (!std::isfinite(value.significand) || !std::isfinite(value.exponent)) return value;
    const double t = std::log10(std::fabs(value.significand)) + value.exponent;
    const double e = std::floor(t);
    const BigDouble r = fromParts(std::copysign(std::pow(10.0, t - e), value.significand), e);
    return belowEpsilon(r) ? Zero : r;
}

double BigDouble::toDouble() const {
    if (significand == 0.0) return 0.0;
    return significand * powerOfTen(exponent);
}

std::string BigDouble::ToString(std::string_view format) const {
    const auto unsupported = [&] { return std::invalid_argument(std::string(format) + " : FORMAT_NOT_SUPPORTED"); };
    if (format.empty()) throw unsupported();
    bool whole = true;
    for (char c : format) whole = whole && c >= '0' && c <= '9';
    if (whole) {
        if (format.size() > 2) throw unsupported();
        std::string text = Util::Format("{0:F" + std::string(format) + "}", significand) + "E";
        if (exponent >= 0) text += "+";
        return text + Util::Format("{0:000}", exponent);
    }
    if (format == "N0" || format[0] == 'f' || format[0] == 'F') {
        if (significand == 0.0) return "0";
        const std::string text = Util::Format("{0:" + std::string(format) + "}", toDouble());
        if (text == "[Error]") throw unsupported();
        return text;
    }
    throw unsupported();
}

BigDouble operator+(const BigDouble& a, const BigDouble& b) {
    if (a.significand == 0.0) return b;
    if (b.significand == 0.0) return a;
    const BigDouble& big = a.exponent >= b.exponent ? a : b;
    const BigDouble& small = a.exponent >= b.exponent ? b : a;
    const double sum = big.significand + scaleDown(small.significand, big.exponent - small.exponent);
    return normalise(sum, big.exponent);
}

BigDouble operator*(const BigDouble& a, const BigDouble& b) {
    return normalise(a.significand * b.significand, a.exponent + b.exponent);
}

BigDouble operator/(const BigDouble& a, const BigDouble& b) {
    if (b.significand == 0.0) {
        if (a.significand == 0.0 || std::isnan(a.significand)) return BigDouble(std::numeric_limits<double>::quiet_NaN());
        return BigDouble(std::copysign(std::numeric_limits<double>::infinity(), a.significand));
    }
    return normalise(a.significand / b.significand, a.exponent - b.exponent);
}

bool operator==(const BigDouble& a, const BigDouble& b) {
    const BigDouble x = normalForm(a);
    const BigDouble y = normalForm(b);
    return x.significand == y.significand && x.exponent == y.exponent;
}

std::partial_ordering operator<=>(const BigDouble& a, const BigDouble& b) {
    const BigDouble x = normalForm(a);
    const BigDouble y = normalForm(b);
    if (BigDouble::IsNaN(x) || BigDouble::IsNaN(y)) return std::partial_ordering::unordered;
    const int sx = (x.significand > 0) - (x.significand < 0);
    const int sy = (y.significand > 0) - (y.significand < 0);
    if (sx != sy) return sx <=> sy;
    if (sx == 0) return std::partial_ordering::equivalent;
    if (x.exponent != y.exponent) return sx > 0 ? x.exponent <=> y.exponent : y.exponent <=> x.exponent;
    return x.significand <=> y.significand;
}

BigDouble BigDouble::Pow(const BigDouble& value, double power) {
    if (power == 0.0) return One;
    if (value.significand == 0.0) return power > 0 ? Zero : BigDouble(std::numeric_limits<double>::infinity());
    const bool oddWhole = std::fmod(std::fabs(power), 2.0) == 1.0;
    if (value.significand < 0 && std::trunc(power) != power) return BigDouble(std::numeric_limits<double>::quiet_NaN());
    const double t = Log10(value.significand < 0 ? -value : value) * power;
    const double e = std::floor(t);
    const double s = std::pow(10.0, t - e);
    return Rebalance(fromParts(value.significand < 0 && oddWhole ? -s : s, e));
}

double BigDouble::Log10(const BigDouble& value) { return value.exponent + std::log10(value.significand); }

namespace {
// Applies a whole-number operation to values small enough to have a fraction.
template <class F>
BigDouble wholeNumber(const BigDouble& value, F op) {
    const BigDouble v = normalForm(value);
    if (v.exponent >= 16 || BigDouble::IsNaN(v) || BigDouble::IsInfinity(v)) return v;
    return BigDouble(op(v.toDouble()));
}
}  // namespace

BigDouble BigDouble::Round(const BigDouble& value) {
    return wholeNumber(value, [](double d) { return std::round(d); });
}
BigDouble BigDouble::Floor(const BigDouble& value) {
    return wholeNumber(value, [](double d) { return std::floor(d); });
}
BigDouble BigDouble::Ceiling(const BigDouble& value) {
    return wholeNumber(value, [](double d) { return std::ceil(d); });
}
BigDouble BigDouble::Min(const BigDouble& a, const BigDouble& b) { return b < a ? b : a; }
BigDouble BigDouble::Max(const BigDouble& a, const BigDouble& b) { return b > a ? b : a; }
BigDouble BigDouble::Clamp(const BigDouble& value, const BigDouble& min, const BigDouble& max) {
    return Min(Max(value, min), max);
}
bool BigDouble::IsInfinity(const BigDouble& value) { return std::isinf(value.significand) || std::isinf(value.exponent); }
bool BigDouble::IsNaN(const BigDouble& value) { return std::isnan(value.significand) || std::isnan(value.exponent); }

size_t BigDouble::hash() const {
    const BigDouble v = normalForm(*this);
    const size_t h1 = std::hash<double>{}(v.significand);
    const size_t h2 = std::hash<double>{}(v.exponent);
    return h1 ^ (h2 + 0x9e3779b97f4a7c15ULL + (h1 << 6) + (h1 >> 2));
}
