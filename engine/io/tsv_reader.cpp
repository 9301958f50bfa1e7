/*
 * Walks a text line by line and splits each row into cells that are views into that text, not
 * copies. A caller loops on next(), reads cells() and may report its own problems with fail(),
 * which join those found by next().
 */
#include "engine/io/tsv_reader.h"

#include <utility>

namespace engine {

namespace {

// Blank lines and comments hold no cells.
bool holdsCells(std::string_view line) {
    // Only the very first character counts, so " #x" is a row.
    if (line.starts_with('#')) return false;
    return line.find_first_not_of(" \t") != std::string_view::npos;
}

}  // namespace

TsvReader::TsvReader(std::string fileName, std::string_view text) : fileName_(std::move(fileName)), text_(text) {}

bool TsvReader::next() {
    while (at_ < text_.size()) {
        std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(at_, end - at_);
        // May go one past the end of the text after a last line without a line feed; the loop
        // condition allows for that.
        at_ = end + 1;
        // Skipped lines are counted too, so the numbers match those of the file.
        number_ = ++lines_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line_ = line;
        cells_.clear();
        if (!holdsCells(line)) continue;
        if (line.find('\r') != std::string_view::npos) {
            fail("carriage return inside a line (lines end with a line feed, or a carriage return and a line feed)");
            continue;
        }
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // "a<TAB><TAB>b" gives "a", "" and "b", and a tab at the end gives a last empty cell.
            cells_.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        return true;
    }
    // After the end, a fail() without a line number points just behind the last line.
    number_ = lines_ + 1;
    line_ = {};
    cells_.clear();
    return false;
}

std::string TsvReader::located(std::string_view fileName, int line, std::string_view reason) {
    return std::string(fileName) + ":" + std::to_string(line) + ": " + std::string(reason);
}

void TsvReader::fail(int line, std::string_view reason) { errors_.push_back(located(fileName_, line, reason)); }

}  // namespace engine
