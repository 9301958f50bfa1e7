/*
 * Turns the tab-separated animation sheet into rows, names and cuts their frames, and checks a PNG
 * strip against a row. The resource goes through rows(), which reads it once into a cache and
 * hands the text to parse; find and loadError both go through rows(), so whichever is called first
 * triggers the load. A sheet is taken whole or not at all: one bad row leaves the cache empty and
 * its first problem in the error text. checkPicture, frameName and frameSprites work from the row
 * they are given and leave the cache alone.
 */
#include "core/sprite_animation_sheet.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/io/tsv_reader.h"
#include "engine/resources/resources.h"

namespace {

constexpr std::string_view kHeader = "object\tanimation\tframes\tduration\tloop\twidth\theight\tpivotX\tpivotY\tfile";
constexpr std::size_t kColumns = 10;

// The whole cell must be used up: "12px" stops at "p" and "3.5" read as an int stops at ".", so
// both are refused. from_chars skips no leading blanks and ignores the locale, so a sheet reads
// the same on every machine.
template <class T>
bool toNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Object and animation names are what the frame names are split by, so they may not hold the
// separators themselves.
bool isPlainName(std::string_view name) { return !name.empty() && name.find_first_of("-_\t ") == std::string_view::npos; }

// read means that a load was tried, not that it worked; after a failed load rows is empty and
// error holds the reason.
struct Loaded {
    bool read = false;
    std::vector<SpriteAnimationSheet::Row> rows;
    std::string error;
};

// A static inside a function is built on first use, so other static initialisers may reach the
// cache whatever order they run in.
Loaded& loaded() {
    static Loaded l;
    return l;
}

// The callback swaps in a fresh Loaded, so the next rows() reads the resource again. Row pointers
// obtained from find must not be kept across it.
const bool registered = engine::StaticReset::add([] { loaded() = Loaded{}; });

}  // namespace

std::optional<std::vector<SpriteAnimationSheet::Row>> SpriteAnimationSheet::parse(std::string_view text, std::string_view fileName,
                                                                                  std::vector<std::string>& errors) {
    std::vector<Row> rows;
    // Object and animation pairs met so far. A pair is entered even when other cells of its row
    // are faulty, so a later repeat is still reported.
    std::set<std::pair<std::string, std::string>> seen;
    bool header = false;
    engine::TsvReader in{std::string(fileName), text};
    while (in.next()) {
        if (!header) {
            // The header must match exactly, column order included, because the cells below are
            // taken by position. After a wrong header, reading stops, as no later cell could be
            // trusted to mean what its index says.
            if (in.line() != kHeader) {
                in.fail("the header must be \"object animation frames duration loop width height pivotX pivotY file\" (tab-separated)");
                break;
            }
            header = true;
            continue;
        }
        const auto& cells = in.cells();
        // A row with the wrong number of cells is skipped before any indexing, since cells[9]
        // needs all ten. The checks after this one don't skip, so a single pass lists several
        // problems of the same row.
        if (cells.size() != kColumns) {
            in.fail(std::to_string(kColumns) + " cells expected, " + std::to_string(cells.size()) + " found");
            continue;
        }
        Row row;
        row.line = in.lineNumber();
        row.object = std::string(cells[0]);
        row.animation = std::string(cells[1]);
        row.file = std::string(cells[9]);
        if (!isPlainName(row.object)) in.fail("the object name '" + row.object + "' must be non-empty, without '-', '_' or blanks");
        if (!isPlainName(row.animation)) in.fail("the animation name '" + row.animation + "' must be non-empty, without '-', '_' or blanks");
        if (!seen.emplace(row.object, row.animation).second) in.fail("the animation " + row.object + "-" + row.animation + " is listed twice");
        if (!toNumber(cells[2], row.frames) || row.frames < 1) in.fail("the frame count '" + std::string(cells[2]) + "' must be a whole number above 0");
        // A frame time of 0 or less would never let the frame timer run out.
        if (!toNumber(cells[3], row.duration) || !std::isfinite(row.duration) || row.duration <= 0.0f)
            in.fail("the frame duration '" + std::string(cells[3]) + "' must be a number of seconds above 0");
        if (cells[4] == "loop" || cells[4] == "once") row.loop = cells[4] == "loop";
        else in.fail("loop must be \"loop\" or \"once\", not '" + std::string(cells[4]) + "'");
        // Written as !(x > 0) rather than x <= 0 so that NaN, which from_chars accepts as "nan",
        // is refused too: every comparison with NaN is false.
        if (!toNumber(cells[5], row.width) || !toNumber(cells[6], row.height) || !(row.width > 0) || !(row.height > 0))
            in.fail("the frame size must be two numbers above 0");
        // from_chars also reads "inf" and "nan" as numbers, hence the separate isfinite tests.
        if (!toNumber(cells[7], row.pivot.x) || !toNumber(cells[8], row.pivot.y) || !std::isfinite(row.pivot.x) || !std::isfinite(row.pivot.y))
            in.fail("the pivot must be two numbers");
        // An empty cell is legal and skips the name check; it means placeholder frames.
        if (!row.file.empty() && !engine::Files::isSafePathComponent(row.file))
            in.fail("the file '" + row.file + "' must be a plain file name inside sprites/");
        // Faulty rows are stored as well; the in.ok() test at the end discards the whole list if
        // anything failed.
        rows.push_back(std::move(row));
    }
    // Reached without a header and without an error only when the reader returned no line at all,
    // as a wrong header has already been reported.
    if (!header && in.ok()) in.fail(in.endLine(), "the sheet has no header");
    errors.insert(errors.end(), in.errors().begin(), in.errors().end());
    if (!in.ok()) return std::nullopt;
    return rows;
}

// Looks only at the first 24 bytes: 8 of signature, 4 of chunk length, the type "IHDR" at 12, then
// width at 16 and height at 20. The pixel data is not decoded.
std::string SpriteAnimationSheet::checkPicture(const Row& row, std::string_view png) {
    static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (png.size() < 24 || png.substr(0, 8) != kSignature || png.substr(12, 4) != "IHDR") return "the file '" + row.file + "' is not a PNG picture";
    // PNG stores numbers with the high byte first: 00 00 01 00 gives 256. The cast to unsigned
    // char keeps a byte of 0x80 or more from being sign-extended and setting the higher bits.
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    const std::uint32_t width = word(16);
    const std::uint32_t height = word(20);
    // Computed in double, which holds every 32-bit size exactly. Four frames of 64 x 32 need a
    // strip at least 256 wide and 32 high; a larger picture passes.
    if (static_cast<double>(width) < static_cast<double>(row.width) * row.frames || static_cast<double>(height) < row.height)
        return "'" + row.file + "' is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, too small for " +
               std::to_string(row.frames) + " frames of " + std::to_string(static_cast<int>(row.width)) + " x " +
               std::to_string(static_cast<int>(row.height)) + " side by side";
    return {};
}

std::string SpriteAnimationSheet::frameName(const Row& row, int frame) {
    return row.object + "-" + row.animation + "_" + std::to_string(frame);
}

std::vector<engine::Sprite> SpriteAnimationSheet::frameSprites(const Row& row) {
    std::vector<engine::Sprite> sprites;
    for (int i = 0; i < row.frames; ++i) {
        engine::Sprite s;
        s.name = frameName(row, i + 1);
        s.texture = row.file;
        // Frames lie side by side from the left edge: with a width of 64 the third one (i = 2)
        // starts at x = 128 and is named with "_3".
        s.x = row.width * static_cast<float>(i);
        s.width = row.width;
        s.height = row.height;
        s.pivot = row.pivot;
        sprites.push_back(std::move(s));
    }
    return sprites;
}

const std::vector<SpriteAnimationSheet::Row>& SpriteAnimationSheet::rows() {
    Loaded& l = loaded();
    if (!l.read) {
        // Set before loading, so a missing or damaged sheet is not read again on each call.
        l.read = true;
        // A missing resource is not an error: the rows and the error text both stay empty.
        if (engine::Resources::exists("SpriteAnimationSheet")) {
            const std::optional<std::string> text = engine::Resources::loadText("SpriteAnimationSheet");
            std::vector<std::string> errors;
            auto rows = text ? parse(*text, "SpriteAnimationSheet", errors) : std::nullopt;
            if (rows) l.rows = std::move(*rows);
            else l.error = text ? errors.front() : "the resource SpriteAnimationSheet cannot be read";
        }
    }
    return l.rows;
}

// Calls rows() first so that the load has been tried before its error is read.
const std::string& SpriteAnimationSheet::loadError() {
    rows();
    return loaded().error;
}

// A linear search; parse refuses repeated pairs, so the first match is the only one. The pointer
// leads into the cached vector.
const SpriteAnimationSheet::Row* SpriteAnimationSheet::find(std::string_view object, std::string_view animation) {
    for (const Row& row : rows())
        if (row.object == object && row.animation == animation) return &row;
    return nullptr;
}
