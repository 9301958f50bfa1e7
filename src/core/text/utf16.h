#pragma once

#include <string>
#include <string_view>

namespace text {

// UTF-8 to UTF-16; each malformed byte sequence becomes one U+FFFD.
std::u16string toUtf16(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);

// Locale-independent simple case mapping of one UTF-16 unit (ASCII, Latin-1, basic Greek and
// Cyrillic, full-width Latin); every other unit maps to itself, so lengths never change.
char16_t toUpper(char16_t c);
char16_t toLower(char16_t c);

// True for a letter that has a lower-case form under toLower.
bool isUpper(char16_t c);

std::u16string toUpper(std::u16string_view s);

}  // namespace text
