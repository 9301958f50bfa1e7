#include "engine/ui/text.h"

namespace engine::ui {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

std::vector<TextRun> Text::runs() const {
    if (!richText) return {TextRun{text_, std::nullopt, std::nullopt}};
    return parseRichText(text_);
}

std::string Text::displayedText() const { return richText ? plainText(text_) : text_; }

}  // namespace engine::ui
