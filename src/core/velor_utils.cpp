/*
 * Cuts text into pieces of a fixed number of UTF-16 units.
 */
#include "core/velor_utils.h"

#include "core/text/utf16.h"

namespace Velor::Utils {

std::optional<std::vector<std::string>> Utils::SplitBySize(std::string_view text, int chunkSize) {
    if (chunkSize < 1) return std::nullopt;
    std::vector<std::string> out;
    const std::u16string wide = text::toUtf16(text);
    // substr stops at the end, so 5 units with chunkSize 2 give pieces of 2, 2 and 1.
    for (std::size_t at = 0; at < wide.size(); at += static_cast<std::size_t>(chunkSize))
        out.push_back(text::toUtf8(wide.substr(at, static_cast<std::size_t>(chunkSize))));
    return out;
}

}  // namespace Velor::Utils
