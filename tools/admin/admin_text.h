#pragma once
// Reading and showing the operator's words in velor_admin's commands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace admin {

// A decimal whole number from least to most, nothing else around it.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t least, std::int64_t most);

// The text with its control bytes written as \xNN, so a listing stays one line a row.
std::string printable(std::string_view text);

}  // namespace admin
