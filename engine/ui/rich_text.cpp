/*
 * Turns marked-up text into runs in one left-to-right pass. Characters gather in a pending buffer,
 * while open colours and sizes sit on two separate stacks whose tops give the current look. A
 * recognised tag first flushes the buffer as a run and then changes its stack. plainText() joins
 * the runs of the same parser, so it agrees with what is drawn.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace engine::ui {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes six or eight digits, so each pair read below is complete; without the last pair alpha is
// 255. "FF8000" gives 255, 128, 0, 255.
std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]);
        const int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return Color::bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

struct Parser {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<int> sizes;
    std::string pending;

    // Must run before a stack changes, or the gathered text would take the look of the tag after
    // it. An empty buffer adds no run, so adjacent tags leave no empty ones.
    void flush() {
        if (pending.empty()) return;
        TextRun run{std::move(pending), std::nullopt, std::nullopt};
        if (!colors.empty()) run.color = colors.back();
        if (!sizes.empty()) run.size = sizes.back();
        runs.push_back(std::move(run));
        pending.clear();
    }

    // Handles a tag body (between '<' and '>'); false when it is not a tag we know.
    bool tag(std::string_view body) {
        // A closing tag with nothing open is refused and so shown as text. The stacks are
        // independent, so colour and size tags may close in either order.
        if (body == "/color") {
            if (colors.empty()) return false;
            flush();
            colors.pop_back();
            return true;
        }
        if (body == "/size") {
            if (sizes.empty()) return false;
            flush();
            sizes.pop_back();
            return true;
        }
        if (body.starts_with("color=#")) {
            auto c = parseHexColor(body.substr(7));
            if (!c) return false;
            flush();
            colors.push_back(*c);
            return true;
        }
        if (body.starts_with("size=")) {
            const std::string_view digits = body.substr(5);
            int n = 0;
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // The whole value must be a positive number that fits an int: "12px", "0" and an empty
            // value are refused.
            if (ec != std::errc{} || ptr != digits.data() + digits.size() || n <= 0) return false;
            flush();
            sizes.push_back(n);
            return true;
        }
        return false;
    }
};
}  // namespace

std::vector<TextRun> parseRichText(std::string_view text) {
    Parser p;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            const std::size_t close = text.find('>', i + 1);
            // When the tag is refused, only the '<' is added as text and scanning goes on right
            // after it, so a valid tag further along is still found.
            if (close != std::string_view::npos && p.tag(text.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        } else if (c == '&') {
            if (text.substr(i, 4) == "&lt;") {
                p.pending += '<';
                // Skips three characters; the loop's own step passes the fourth. Decoded
                // characters are not scanned again, so "&amp;lt;" reads as "&lt;".
                i += 3;
                continue;
            }
            if (text.substr(i, 5) == "&amp;") {
                p.pending += '&';
                i += 4;
                continue;
            }
        }
        p.pending += c;
    }
    // Tags left open last to the end of the text. Empty input gives no runs.
    p.flush();
    return p.runs;
}

std::string plainText(std::string_view text) {
    std::string out;
    for (const TextRun& r : parseRichText(text)) out += r.text;
    return out;
}

// Escapes '&' as well as '<', so text that already holds "&lt;" comes back from plainText()
// unchanged.
std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace engine::ui
