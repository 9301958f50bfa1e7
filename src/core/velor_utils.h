#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velor::Utils {

// Text helpers for the cloud-save payload.
class Utils {
public:
    // Consecutive pieces of chunkSize UTF-16 code units of the UTF-8 text, the last holding the
    // rest; an empty text gives an empty list. Nothing for a chunk size below 1.
    static std::optional<std::vector<std::string>> SplitBySize(std::string_view text, int chunkSize);
};

}  // namespace Velor::Utils
