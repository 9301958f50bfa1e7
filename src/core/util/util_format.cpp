#include "core/util/util_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/i18n_manager.h"
#include "core/text/utf16.h"

namespace Util {

namespace {

constexpr const char* kError = "[Error]";

struct FormatError {};

// A decimal number: value = 0.digits x 10^point, digits without leading or trailing zeros
// (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }
    char digitAt(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }

    void trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) point = 0;
    }

    // Keeps the first `keep` digits, rounding the rest half away from zero.
    void roundTo(int keep) {
        if (keep >= static_cast<int>(digits.size())) return;
        if (keep < 0) {
            digits.clear();
        } else {
            const bool up = digits[keep] >= '5';
            digits.resize(keep);
            if (up) {
                int i = keep - 1;
                while (i >= 0 && digits[i] == '9') digits[i--] = '0';
                if (i >= 0) {
                    ++digits[i];
                } else {
                    digits.insert(digits.begin(), '1');
                    ++point;
                }
            }
        }
        trim();
    }
};

Decimal fromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    if (v == 0) return d;
    d.negative = negative;
    d.digits = std::to_string(v);
    d.point = static_cast<int>(d.digits.size());
    d.trim();
    return d;
}

// The value with `precision` significant digits, as the platform's formatting of doubles does.
Decimal fromDouble(double v, int precision) {
    Decimal d;
    if (v == 0.0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
    std::string_view s(buf);
    const size_t e = s.find('e');
    d.negative = v < 0;
    d.digits.push_back(s[0]);
    if (e > 2) d.digits.append(s.substr(2, e - 2));
    d.point = std::atoi(buf + e + 1) + 1;
    d.trim();
    return d;
}

// Integer digits (at least minDigits, none for zero) with optional group separators.
std::string integerPart(const Decimal& d, int minDigits, bool grouped) {
    std::string digits;
    for (int i = 0; i < d.point; ++i) digits.push_back(d.digitAt(i));
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    if (!grouped) return digits;
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        out.push_back(digits[i]);
        const size_t left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

std::string fractionPart(const Decimal& d, int decimals) {
    std::string out;
    for (int j = 0; j < decimals; ++j) out.push_back(d.digitAt(d.point + j));
    return out;
}

std::string withSign(const Decimal& d, std::string body) { return d.negative && !d.isZero() ? "-" + body : body; }

std::string fixed(Decimal d, int decimals, bool grouped) {
    d.roundTo(d.point + decimals);
    std::string text = integerPart(d, 1, grouped);
    if (decimals > 0) text.append(".").append(fractionPart(d, decimals));
    return withSign(d, std::move(text));
}

std::string exponentText(int e, int minDigits) {
    std::string digits = std::to_string(e < 0 ? -e : e);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return (e < 0 ? "E-" : "E+") + digits;
}

std::string scientific(Decimal d, int decimals, int minExponentDigits, bool trimZeros) {
    d.roundTo(decimals + 1);
    const int e = d.isZero() ? 0 : d.point - 1;
    std::string frac;
    for (int j = 1; j <= decimals; ++j) frac.push_back(d.digitAt(j));
    if (trimZeros) {
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
    }
    std::string text(1, d.digitAt(0));
    if (!frac.empty()) text += "." + frac;
    return withSign(d, text + exponentText(e, minExponentDigits));
}

std::string general(Decimal d, int precision) {
    d.roundTo(precision);
    if (d.isZero()) return "0";
    const int e = d.point - 1;
    if (e > -5 && e < precision) {
        std::string text = integerPart(d, 1, false);
        const int decimals = static_cast<int>(d.digits.size()) - d.point;
        if (decimals > 0) text.append(".").append(fractionPart(d, decimals));
        return withSign(d, std::move(text));
    }
    return scientific(d, static_cast<int>(d.digits.size()) - 1, 2, true);
}

// A standard pattern: one letter and an optional precision of up to two digits.
bool isStandard(std::string_view f) {
    if (f.empty() || f.size() > 3) return false;
    if (!((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return false;
    for (size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') return false;
    }
    return true;
}

std::string standard(const Decimal& d, bool isInteger, int defaultDigits, std::string_view f) {
    const char letter = static_cast<char>(f[0] & ~0x20);
    const int precision = f.size() > 1 ? std::atoi(std::string(f.substr(1)).c_str()) : -1;
    switch (letter) {
        case 'D': {
            if (!isInteger) throw FormatError{};
            return withSign(d, integerPart(d, precision < 1 ? 1 : precision, false));
        }
        case 'E': return scientific(d, precision < 0 ? 6 : precision, 3, false);
        case 'F': return fixed(d, precision < 0 ? 2 : precision, false);
        case 'N': return fixed(d, precision < 0 ? 2 : precision, true);
        case 'G': return general(d, precision > 0 ? precision : (isInteger ? 20 : defaultDigits));
        default: throw FormatError{};
    }
}

// Splits a custom pattern into its ";" sections, keeping quoted and escaped characters.
std::vector<std::string_view> sections(std::string_view f) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(f.substr(start));
    return out;
}

std::string custom(Decimal d, std::string_view pattern) {
    const auto parts = sections(pattern);
    if (parts.size() > 3) throw FormatError{};
    std::string_view section = parts[0];
    bool showSign = true;
    if (d.isZero() && parts.size() == 3 && !parts[2].empty()) {
        section = parts[2];
    } else if (d.negative && parts.size() >= 2 && !parts[1].empty()) {
        section = parts[1];
        showSign = false;
    }

    // First pass: placeholders, decimal point, grouping, scaling and percent signs.
    int intPlaceholders = 0, firstZero = -1, fracPlaceholders = 0, lastZero = 0;
    int pendingCommas = 0, scaleCommas = 0, percent = 0;
    bool grouped = false, seenPoint = false;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const size_t end = section.find(c, i + 1);
            i = end == std::string_view::npos ? section.size() : end;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            if (seenPoint) {
                ++fracPlaceholders;
                if (c == '0') lastZero = fracPlaceholders;
            } else {
                if (pendingCommas > 0) grouped = true;
                pendingCommas = 0;
                if (c == '0' && firstZero < 0) firstZero = intPlaceholders;
                ++intPlaceholders;
            }
        } else if (c == ',' && !seenPoint) {
            if (intPlaceholders > 0) ++pendingCommas;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            scaleCommas = pendingCommas;
            pendingCommas = 0;
        } else if (c == '%') {
            ++percent;
        } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == '0' || section[i + 1] == '+' || section[i + 1] == '-')) {
            throw FormatError{};
        }
    }
    if (!seenPoint) scaleCommas = pendingCommas;

    if (!d.isZero()) d.point += 2 * percent - 3 * scaleCommas;
    d.roundTo(d.point + fracPlaceholders);
    const int minInt = firstZero < 0 ? 0 : intPlaceholders - firstZero;
    const std::string intDigits = integerPart(d, minInt, false);
    std::string frac = fractionPart(d, fracPlaceholders);
    while (static_cast<int>(frac.size()) > lastZero && frac.back() == '0') frac.pop_back();

    // Second pass: the text.
    std::string out;
    const int total = static_cast<int>(intDigits.size());
    int next = 0;  // next integer digit to write
    int intSeen = 0, fracSeen = 0;
    seenPoint = false;
    const auto putDigitsUpTo = [&](int end) {
        for (; next < end; ++next) {
            out.push_back(intDigits[next]);
            const int left = total - 1 - next;
            if (grouped && left > 0 && left % 3 == 0) out.push_back(',');
        }
    };
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const size_t end = section.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? section.size() : end;
            out.append(section.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < section.size()) out.push_back(section[++i]);
        } else if ((c == '0' || c == '#') && !seenPoint) {
            ++intSeen;
            putDigitsUpTo(total - (intPlaceholders - intSeen));
        } else if (c == '0' || c == '#') {
            if (fracSeen < static_cast<int>(frac.size())) out.push_back(frac[fracSeen]);
            ++fracSeen;
        } else if (c == ',' && !seenPoint) {
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            putDigitsUpTo(total);
            if (!frac.empty()) out.push_back('.');
        } else {
            out.push_back(c);
        }
    }
    putDigitsUpTo(intPlaceholders > 0 ? total : next);
    return showSign ? withSign(d, std::move(out)) : out;
}

std::string formatNumber(const Decimal& d, bool isInteger, int defaultDigits, std::string_view f) {
    if (f.empty()) return general(d, isInteger ? 20 : defaultDigits);
    if (isStandard(f)) return standard(d, isInteger, defaultDigits, f);
    return custom(d, f);
}

std::string formatArg(const FormatArg& arg, std::string_view f) {
    switch (arg.kind()) {
        case FormatArg::Kind::Text: return std::string(arg.asText());
        case FormatArg::Kind::Bool: return arg.asUnsigned() != 0 ? "True" : "False";
        case FormatArg::Kind::Signed: {
            const int64_t v = arg.asSigned();
            const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            return formatNumber(fromUnsigned(magnitude, v < 0), true, 20, f);
        }
        case FormatArg::Kind::Unsigned: return formatNumber(fromUnsigned(arg.asUnsigned(), false), true, 20, f);
        case FormatArg::Kind::Single:
        case FormatArg::Kind::Double: {
            const double v = arg.asDouble();
            if (std::isnan(v)) return "NaN";
            if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
            const int digits = arg.kind() == FormatArg::Kind::Single ? 7 : 15;
            int precision = digits;
            if (isStandard(f) && (f[0] == 'G' || f[0] == 'g') && f.size() > 1) {
                precision = std::max(digits, std::atoi(std::string(f.substr(1)).c_str()));
            }
            return formatNumber(fromDouble(v, precision), false, digits, f);
        }
    }
    throw FormatError{};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string formatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw FormatError{};
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        if (i >= n || !isDigit(format[i])) throw FormatError{};
        size_t index = 0;
        while (i < n && isDigit(format[i])) {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            if (index > 1'000'000) throw FormatError{};
            ++i;
        }
        while (i < n && format[i] == ' ') ++i;
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            const bool left = i < n && format[i] == '-';
            if (left) ++i;
            if (i >= n || !isDigit(format[i])) throw FormatError{};
            while (i < n && isDigit(format[i])) {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > 1'000'000) throw FormatError{};
                ++i;
            }
            while (i < n && format[i] == ' ') ++i;
            if (left) alignment = -alignment;
        }
        std::string_view pattern;
        if (i < n && format[i] == ':') {
            const size_t start = ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') throw FormatError{};
                ++i;
            }
            pattern = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') throw FormatError{};
        ++i;
        if (index >= args.size()) throw FormatError{};
        std::string value = formatArg(args[index], pattern);
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t length = text::toUtf16(value).size();
        if (length < width) {
            const std::string pad(width - length, ' ');
            value = alignment < 0 ? value + pad : pad + value;
        }
        out += value;
    }
    return out;
}

}  // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    try {
        return formatComposite(format, args);
    } catch (const FormatError&) {
        return kError;
    }
}

std::string Format(std::string_view format, const std::vector<std::string>& args) {
    std::vector<FormatArg> list(args.begin(), args.end());
    return Format(format, std::span<const FormatArg>(list));
}

std::string changeUnit(const BigDouble& value) {
    if (BigDouble::IsNaN(value) || BigDouble::IsInfinity(value)) return kError;
    if (std::ceil(value.exponent) < 3) return value.ToString("f0");
    const BigDouble v = BigDouble::Rebalance(value);
    const double e = std::ceil(v.exponent);
    if (e < 3) return v.ToString("f0");
    const double unitIndex = e / 3;
    if (unitIndex - 5 >= 2147483647.0) return kError;
    const double m = v.significand * std::pow(10.0, std::fmod(e, 3.0));
    return Format("{0:0.##}{1}", m, getCalculatedUnit(unitIndex));
}

std::string getCalculatedUnit(double unitIndex) {
    if (!(unitIndex >= 1) || unitIndex - 5 >= 2147483647.0) return "";
    switch (static_cast<int>(unitIndex)) {
        case 1: return "K";
        case 2: return "M";
        case 3: return "B";
        case 4: return "T";
        default: return convertIndexToSymbol(static_cast<int>(unitIndex - 5), 26, "", unitIndex - 5 >= 26);
    }
}

std::string convertIndexToSymbol(int number, int base, std::string soFar, bool reachedBase) {
    if (number < 0 || base < 2) return soFar;
    for (;;) {
        soFar.insert(soFar.begin(), static_cast<char>('a' + number % base));
        number /= base;
        if (number > base) continue;
        if (reachedBase) soFar.insert(soFar.begin(), static_cast<char>('a' + number - 1));
        return soFar;
    }
}

char getSymbol(int remainNumber) { return static_cast<char>('a' + remainNumber); }

namespace {

// Whole totals of a span, a negative span counting as zero.
struct SpanTotals {
    int64_t days, hours, minutes, seconds;
};

SpanTotals totalsOf(engine::TimeSpan span) {
    using engine::TimeSpan;
    const int64_t t = span.ticks() < 0 ? 0 : span.ticks();
    return {t / TimeSpan::TicksPerDay, t / TimeSpan::TicksPerHour, t / TimeSpan::TicksPerMinute,
            t / TimeSpan::TicksPerSecond};
}

}  // namespace

std::string convertTimeSpanToString(engine::TimeSpan span) {
    const auto [days, hours, minutes, seconds] = totalsOf(span);
    std::string text;
    if (days >= 1) {
        text = Format("{0:00}:{1:00}:{2:00}:{3:00}", days, hours % 24, minutes % 60, seconds % 60);
    } else if (hours >= 1) {
        text = Format("{0:00}:{1:00}:{2:00}", hours, minutes % 60, seconds % 60);
    } else if (minutes >= 1) {
        text = Format("{0:00}:{1:00}", minutes, seconds % 60);
    } else {
        text = Format("00:{0:00}", seconds);
    }
    if (!text.empty() && text[0] == '0') text.erase(0, 1);
    return text;
}

std::string convertTimeSpanToStringByTranslated(engine::TimeSpan span) {
    const auto [days, hours, minutes, seconds] = totalsOf(span);
    if (days >= 1) {
        return Format("{0:#0}{4} {1:#0}{5} {2:#0}{6} {3:#0}{7}", days, hours % 24, minutes % 60, seconds % 60,
                      I18NManager::Get("DAY"), I18NManager::Get("HOUR"), I18NManager::Get("MINUTE"),
                      I18NManager::Get("SECOND"));
    }
    if (hours >= 1) {
        return Format("{0:#0}{3} {1:#0}{4} {2:#0}{5}", hours, minutes % 60, seconds % 60, I18NManager::Get("HOUR"),
                      I18NManager::Get("MINUTE"), I18NManager::Get("SECOND"));
    }
    if (minutes >= 1) {
        return Format("{0:#0}{2} {1:#0}{3}", minutes, seconds % 60, I18NManager::Get("MINUTE"),
                      I18NManager::Get("SECOND"));
    }
    return Format("{0:#0}{1}", seconds, I18NManager::Get("SECOND"));
}

std::string plantColorTag(std::string_view origin, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(origin) + "</color>";
}

std::string plantSizeTag(std::string_view origin, int size) {
    return "<size=" + std::to_string(size) + ">" + std::string(origin) + "</size>";
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

std::string getSubstringByString(std::string_view a, std::string_view b, std::string_view c) {
    const size_t at = c.find(a);
    if (at == std::string_view::npos) return "";
    const size_t start = at + a.size();
    const size_t end = c.find(b, start);
    if (end == std::string_view::npos) return "";
    return std::string(c.substr(start, end - start));
}

std::string escapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(ch);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

engine::Color getCalculatedColor(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

engine::Color getCalculatedColor(float r, float g, float b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

BigDouble sumList(const std::vector<BigDouble>* values) { return values == nullptr ? BigDouble::Zero : sumList(*values); }

BigDouble sumList(const std::vector<BigDouble>& values) {
    BigDouble sum = BigDouble::Zero;
    for (const auto& v : values) sum = sum + v;
    return sum;
}

}  // namespace Util
