#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

// RFC 4648 Base64: standard alphabet, "=" padding, one line.
std::string toBase64(std::span<const uint8_t> bytes);

// Strict decoding: surrounding white space is trimmed; then the length must be a multiple of 4,
// every character in the alphabet, and padding only at the end. Nothing on any fault or when the
// text is longer than maxChars.
std::optional<std::vector<uint8_t>> fromBase64(std::string_view text, size_t maxChars = 64u << 20);

}  // namespace nrbf
