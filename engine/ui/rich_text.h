#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine::ui {

// One stretch of text with the same look.
struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the label's own colour
    std::optional<int> size;     // none: the label's own size
};

// Splits rich text into runs. Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, </color>, <size=N>,
// </size>; entities &lt; and &amp;. Anything that is not a well-formed tag is shown as it stands.
std::vector<TextRun> parseRichText(std::string_view text);
// The text without its tags, entities decoded: what the player reads.
std::string plainText(std::string_view text);
// Makes outside text (a player's name, a server's message) safe to put between tags.
std::string escapeMarkup(std::string_view text);

}  // namespace engine::ui
