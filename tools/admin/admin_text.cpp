/*
 * Reads bounded whole numbers and escapes control bytes for the admin commands, without any shared
 * state.
 */
#include "tools/admin/admin_text.h"

#include <charconv>

namespace admin {

std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t least, std::int64_t most) {
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, n);
    // The end check refuses trailing text: "12x" reads as 12 but stops at the x.
    if (text.empty() || error != std::errc{} || at != end || n < least || n > most) return std::nullopt;
    return n;
}

std::string printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // A tab becomes \x09. Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            static const char* digits = "0123456789abcdef";
            shown += "\\x";
            shown += digits[(static_cast<unsigned char>(c) >> 4) & 0xf];
            shown += digits[static_cast<unsigned char>(c) & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace admin
