#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

// A label. Its text may carry rich-text tags (see rich_text.h).
class Text : public Graphic {
    VELOR_CLASS(Text)
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    // Measures one line of plain text at a font size: its width and line height in canvas units.
    using Measurer = std::function<Vector2(std::string_view text, int fontSize)>;

    int fontSize = 24;
    Alignment alignment = Alignment::MiddleCenter;
    bool richText = true;
    // Lines longer than the rectangle's width break between words.
    bool wrap = false;

    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    // Stores the text when it differs from the current one (the drawing is then rebuilt).
    void setText(std::string text);
    // How many times the text really changed.
    int revision() const { return revision_; }
    // The runs to draw, and the text as the player reads it.
    std::vector<TextRun> runs() const;
    std::string displayedText() const;
    // The runs laid out in lines: split at line breaks and, with wrap, at the rectangle's width.
    std::vector<std::vector<TextRun>> lines() const;
    // The width of the widest line without wrapping, and the height of all lines as laid out, in
    // canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

    // The measure of every label. Without a window it is fixed: each character half the font size
    // wide, a line 1.2 times the font size high. The window puts its font's measure in place.
    static Vector2 measure(std::string_view text, int fontSize);
    static void setMeasurer(Measurer measurer);

private:
    std::vector<std::vector<TextRun>> layout(float maxWidth) const;
    float lineWidth(const std::vector<TextRun>& line) const;
    float lineHeight(const std::vector<TextRun>& line) const;

    std::string text_;
    int revision_ = 0;
};

}  // namespace engine::ui
