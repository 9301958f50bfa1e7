/*
 * Parses a date with an optional time by consuming the text from the front, one number or
 * separator at a time. The helpers shorten the caller's view only on success, so chained calls
 * continue where the last one stopped. Range checks are left to the DateTime constructor.
 */
#include "engine/time/date_time_text.h"

#include <cctype>
#include <stdexcept>

namespace engine {

namespace {

// Reads min..max decimal digits at the front of text.
bool readNumber(std::string_view& text, std::size_t min, std::size_t max, int& out) {
    // Stops at max digits even if more follow: in "2024/123/1" the month reads as 12 and the next
    // separator test fails on the 3.
    std::size_t n = 0;
    out = 0;
    while (n < text.size() && n < max && std::isdigit(static_cast<unsigned char>(text[n])) != 0) out = out * 10 + (text[n++] - '0');
    if (n < min) return false;
    text.remove_prefix(n);
    return true;
}

bool take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<DateTime> parseDateTimeText(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readNumber(text, 4, 4, year) || !take(text, '/') || !readNumber(text, 1, 2, month) || !take(text, '/') ||
        !readNumber(text, 1, 2, day))
        return std::nullopt;
    if (!text.empty()) {
        if (!take(text, ' ')) return std::nullopt;
        if (!readNumber(text, 1, 2, hour) || !take(text, ':') || !readNumber(text, 1, 2, minute)) return std::nullopt;
        if (!text.empty() && (!take(text, ':') || !readNumber(text, 1, 2, second))) return std::nullopt;
        // Surrounding blanks are already trimmed, so anything left here is unwanted text.
        if (!text.empty()) return std::nullopt;
    }
    try {
        return DateTime(year, month, day, hour, minute, second);
    } catch (const std::out_of_range&) {
        // Well-formed text can still name no real date, such as 2024/2/30.
        return std::nullopt;
    }
}

}  // namespace engine
