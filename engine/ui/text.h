#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

// A label. Its text may carry rich-text tags (see rich_text.h).
class Text : public Graphic {
    VELOR_CLASS(Text)
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    int fontSize = 24;
    Alignment alignment = Alignment::MiddleCenter;
    bool richText = true;

    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    // Stores the text when it differs from the current one (the drawing is then rebuilt).
    void setText(std::string text);
    // How many times the text really changed.
    int revision() const { return revision_; }
    // The runs to draw, and the text as the player reads it.
    std::vector<TextRun> runs() const;
    std::string displayedText() const;

private:
    std::string text_;
    int revision_ = 0;
};

}  // namespace engine::ui
