#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/big_double.h"
#include "engine/render/color.h"
#include "engine/time/date_time.h"

namespace Util {

// One argument of Format: a number, a flag or a text. A text is held as a view, so an argument
// lives no longer than the call it is passed to.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Single, Double, Bool, Text };

    template <std::signed_integral T>
    FormatArg(T v) : kind_(Kind::Signed), i_(v) {}  // NOLINT(google-explicit-constructor)
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T v) : kind_(Kind::Unsigned), u_(v) {}  // NOLINT(google-explicit-constructor)
    FormatArg(bool v) : kind_(Kind::Bool), u_(v ? 1 : 0) {}  // NOLINT(google-explicit-constructor)
    FormatArg(float v) : kind_(Kind::Single), d_(v) {}  // NOLINT(google-explicit-constructor)
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}  // NOLINT(google-explicit-constructor)
    FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}  // NOLINT(google-explicit-constructor)
    FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}  // NOLINT(google-explicit-constructor)
    FormatArg(const char* v) : kind_(Kind::Text), s_(v) {}  // NOLINT(google-explicit-constructor)

    Kind kind() const { return kind_; }
    int64_t asSigned() const { return i_; }
    uint64_t asUnsigned() const { return u_; }
    double asDouble() const { return d_; }
    std::string_view asText() const { return s_; }

private:
    Kind kind_;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0.0;
    std::string_view s_;
};

// Composite formatting: "{index[,alignment][:pattern]}" with "{{" and "}}" for braces. Numbers take
// the patterns "D", "E", "F", "G" and "N" (with an optional precision) or a custom pattern of "0",
// "#", ".", ",", "%", quoted literals and ";" sections; midpoints round away from zero, the group
// separator is "," and the decimal point ".". Any failure gives "[Error]".
std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, const std::vector<std::string>& args);

template <class... A>
    requires(std::constructible_from<FormatArg, const A&> && ...)
std::string Format(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return Format(format, std::span<const FormatArg>(list));
}

// The value in short unit form: "999", "1.5K", "12.35M", "3a", "2.5aa".
std::string changeUnit(const BigDouble& value);

// The unit suffix of a unit index (1 "K", 2 "M", 3 "B", 4 "T", 5 "a", ...); "" below 1.
std::string getCalculatedUnit(double unitIndex);

// The letter suffix of number in the given base, prepended to soFar.
std::string convertIndexToSymbol(int number, int base, std::string soFar, bool reachedBase);

// The letter 'a' + remainNumber.
char getSymbol(int remainNumber);

// Clock text of a span ("0:59", "1:02:03", "1:02:00:00"); a negative span shows as zero.
std::string convertTimeSpanToString(engine::TimeSpan span);

// The span with the current language's unit words ("1분 30초", "1m 30s"); negative shows as zero.
std::string convertTimeSpanToStringByTranslated(engine::TimeSpan span);

// Rich-text colour and size tags around a text.
std::string plantColorTag(std::string_view origin, std::string_view color);
std::string plantSizeTag(std::string_view origin, int size);

// Replaces every from in text by to, left to right; a replacement is not searched again.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

// The part of c between the end of the first a and the next b; "" when either is missing.
std::string getSubstringByString(std::string_view a, std::string_view b, std::string_view c);

// True when the two enumeration values share a set bit.
template <class E>
bool Compare(E a, E b) {
    return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0;
}

// The text escaped for a URL: UTF-8 bytes other than letters, digits and "-_.~" as "%XX", spaces as
// "%20".
std::string escapeURL(std::string_view text);

// A colour from 0..255 components.
engine::Color getCalculatedColor(float r, float g, float b);
engine::Color getCalculatedColor(float r, float g, float b, float a);

// The sum of the values in order; Zero for none.
BigDouble sumList(const std::vector<BigDouble>* values);
BigDouble sumList(const std::vector<BigDouble>& values);

}  // namespace Util
