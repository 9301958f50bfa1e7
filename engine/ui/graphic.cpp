/*
 * Limits an image's fill, sizes it to its sprite and stores a text's raw string, which is parsed
 * for markup only when runs or displayedText asks.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine::ui {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::setNativeSize() {
    if (!sprite_) return;
    RectTransform& r = rectTransform();
    r.setWidth(sprite_->width);
    r.setHeight(sprite_->height);
}

// Setting an equal string leaves revision_ as it was.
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
