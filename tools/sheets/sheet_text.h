#pragma once

// The text of sheet cells: blanks trimmed, cells split on a separator, numbers read whole.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sheet {

// Without leading and trailing blanks and tabs.
std::string_view trim(std::string_view s);
// The parts between separators; an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view s, char sep);
// A whole number written without anything around it.
std::optional<std::int64_t> parseInt(std::string_view s);
// A finite number written without anything around it.
std::optional<double> parseDouble(std::string_view s);

}  // namespace sheet
