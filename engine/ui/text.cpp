/*
 * Holds a label's string and breaks it into lines of styled runs. The string becomes runs, runs
 * are split at line breaks and then into words, and layout() places the words by their measured
 * widths. Lines are worked out anew at each call, so the preferred sizes follow the current text,
 * font size and rectangle. One measurer is shared by all labels; while none is set, a fixed
 * estimate stands in.
 */
#include "engine/ui/text.h"

#include <algorithm>

namespace engine::ui {

namespace {
Text::Measurer& measurer() {
    // Created on first use, so it is ready even for calls made during static initialisation.
    static Text::Measurer m;
    return m;
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx; skipping them counts
// characters, not bytes, and keeps breaks from cutting one in half.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t codePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

// The end of the code point that starts at i.
std::size_t nextCodePoint(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && isContinuation(s[i])) ++i;
    return i;
}

// Splits a run into words, each with the blanks that follow it.
std::vector<std::string> words(const std::string& text) {
    // "a  b" gives "a  " and "b". Blanks at the start form a word of their own.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        while (end < text.size() && text[end] == ' ') ++end;
        out.push_back(text.substr(start, end - start));
        start = end;
    }
    return out;
}
}  // namespace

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

Vector2 Text::measure(std::string_view text, int size) {
    if (measurer()) return measurer()(text, size);
    const float s = static_cast<float>(size);
    // Four characters at size 20 measure 40 by 24.
    return {static_cast<float>(codePoints(text)) * s * 0.5f, s * 1.2f};
}

void Text::setMeasurer(Measurer m) { measurer() = std::move(m); }

float Text::lineWidth(const std::vector<TextRun>& line) const {
    float w = 0;
    for (const TextRun& run : line) w += measure(run.text, run.size.value_or(fontSize)).x;
    return w;
}

float Text::lineHeight(const std::vector<TextRun>& line) const {
    float h = 0;
    for (const TextRun& run : line) h = std::max(h, measure(run.text, run.size.value_or(fontSize)).y);
    // An empty line still takes the height of the label's own font, so blank lines keep their
    // space.
    return h > 0 ? h : measure("", fontSize).y;
}

std::vector<std::vector<TextRun>> Text::layout(float maxWidth) const {
    // Starts with one line, so out.back() is valid from the outset and empty text still counts as
    // one line.
    std::vector<std::vector<TextRun>> out(1);
    float x = 0;
    auto put = [&](const TextRun& like, std::string piece) {
        if (piece.empty()) return;
        // Joins neighbouring pieces of the same look, so a line does not end up with one run per
        // word.
        if (!out.back().empty() && out.back().back().color == like.color && out.back().back().size == like.size)
            out.back().back().text += piece;
        else
            out.back().push_back(TextRun{std::move(piece), like.color, like.size});
    };
    auto newLine = [&] {
        out.emplace_back();
        x = 0;
    };
    for (const TextRun& run : runs()) {
        const int size = run.size.value_or(fontSize);
        std::size_t start = 0;
        for (;;) {
            const std::size_t nl = run.text.find('\n', start);
            const std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            for (const std::string& word : words(part)) {
                const float w = measure(word, size).x;
                // x is the width already used on the current line. A maxWidth of zero or less
                // turns wrapping off.
                if (maxWidth <= 0 || x + w <= maxWidth) {
                    put(run, word);
                    x += w;
                    continue;
                }
                // The word without its trailing blanks may still fit.
                const std::string bare = word.substr(0, word.find_last_not_of(' ') + 1);
                if (x + measure(bare, size).x <= maxWidth) {
                    put(run, bare);
                    newLine();
                    continue;
                }
                if (x > 0) newLine();
                // A word longer than a whole line breaks between characters.
                std::size_t i = 0;
                // Words that fit a line of their own also pass through here and come out whole. At
                // 10 units a character and a width of 50, "abcdefg" splits into "abcde" and "fg".
                while (i < word.size()) {
                    // Takes at least one character even if it is wider than the line; otherwise
                    // the loop would never advance.
                    std::size_t j = nextCodePoint(word, i);
                    while (j < word.size() && measure(std::string_view(word).substr(i, nextCodePoint(word, j) - i), size).x <= maxWidth)
                        j = nextCodePoint(word, j);
                    const std::string piece = word.substr(i, j - i);
                    put(run, piece);
                    x = measure(piece, size).x;
                    i = j;
                    // The last piece leaves its line open, so the next word can follow it.
                    if (i < word.size()) newLine();
                }
            }
            if (nl == std::string::npos) break;
            // A break at the very end adds an empty last line: "a\n" gives two lines.
            newLine();
            start = nl + 1;
        }
    }
    return out;
}

std::vector<std::vector<TextRun>> Text::lines() const { return layout(wrap ? rectTransform().rect().width : 0.0f); }

float Text::preferredWidth() const {
    float w = 0;
    for (const auto& line : layout(0.0f)) w = std::max(w, lineWidth(line));
    return w;
}

// With wrap on, the height depends on the rectangle's current width, so set the width before
// asking.
float Text::preferredHeight() const {
    float h = 0;
    for (const auto& line : lines()) h += lineHeight(line);
    return h;
}

}  // namespace engine::ui
