/*
 * Turns a tab-separated manifest into sprites, stopping at the first bad row. Both load paths
 * share parse: load puts the result into the global Sprites table, while loadAtlas keeps it in an
 * atlas object of its own. Because parse returns either the whole list or nothing, neither path
 * ever takes over part of a damaged manifest.
 */
#include "engine/render/sprite_atlas.h"

#include <charconv>
#include <memory>
#include <set>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/tsv_reader.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

// The whole cell must be a number: "12.5" passes, while "12px", " 12" and an empty cell fail.
bool toFloat(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<std::vector<Sprite>> SpriteAtlas::parse(std::string_view manifest, std::string_view fileName, std::string& error) {
    static constexpr std::string_view kHeader = "name\tfile\tx\ty\twidth\theight\tpivotX\tpivotY";
    std::vector<Sprite> sprites;
    std::set<std::string, std::less<>> names;
    bool header = false;
    TsvReader in{std::string(fileName), manifest};
    // The first problem ends the reading.
    const auto fail = [&](std::string_view why) {
        // Returns false so that readRow can record the problem and end the loop in one statement.
        in.fail(why);
        return false;
    };
    const auto readRow = [&] {
        if (!header) {
            // The first row read has to match the header exactly, so column order is fixed and the
            // cells below can be taken by index.
            if (in.line() != kHeader) return fail("the header must be \"name file x y width height pivotX pivotY\" (tab-separated)");
            header = true;
            return true;
        }
        const auto& cells = in.cells();
        if (cells.size() != 8) return fail("8 cells expected, " + std::to_string(cells.size()) + " found");
        Sprite s;
        s.name = std::string(cells[0]);
        s.texture = std::string(cells[1]);
        if (s.name.empty()) return fail("the sprite has no name");
        // Names must be unique within a manifest, since both lookups go by name and a second entry
        // would be hidden or would replace the first.
        if (!names.insert(s.name).second) return fail("the sprite '" + s.name + "' is listed twice");
        // An empty file name skips the check because it is allowed: such a sprite is a
        // placeholder.
        if (!s.texture.empty() && !Files::isSafePathComponent(s.texture))
            return fail("the file '" + s.texture + "' must be a plain file name inside sprites/");
        float* numbers[6] = {&s.x, &s.y, &s.width, &s.height, &s.pivot.x, &s.pivot.y};
        for (std::size_t i = 0; i < 6; ++i)
            if (!toFloat(cells[2 + i], *numbers[i])) return fail(std::string("'").append(cells[2 + i]) + "' is not a number");
        // Only the origin and size are limited here; the pivot may lie outside the rectangle.
        if (s.width <= 0 || s.height <= 0 || s.x < 0 || s.y < 0) return fail("the rectangle of '" + s.name + "' is empty or outside its file");
        sprites.push_back(std::move(s));
        return true;
    };
    while (in.next() && in.ok() && readRow()) {
    }
    // Without any row the loop ends with no error recorded, so an empty manifest has to be
    // reported separately.
    if (in.ok() && !header) in.fail(in.endLine(), "the manifest has no header");
    if (!in.ok()) {
        error = in.errors().front();
        return std::nullopt;
    }
    return sprites;
}

std::optional<int> SpriteAtlas::load(std::string_view manifest, std::string_view fileName, std::string& error) {
    std::optional<std::vector<Sprite>> sprites = parse(manifest, fileName, error);
    if (!sprites) return std::nullopt;
    // Registration starts after the whole manifest has parsed, so a failure leaves the Sprites
    // table as it was.
    for (Sprite& s : *sprites) Sprites::add(std::move(s));
    return static_cast<int>(sprites->size());
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::loadAtlas(std::string_view path, std::string& error) {
    const std::optional<std::string> text = Resources::loadText(path);
    if (!text) {
        error = "the atlas " + std::string(path) + " cannot be read";
        return nullptr;
    }
    std::optional<std::vector<Sprite>> sprites = parse(*text, path, error);
    if (!sprites) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>();
    for (Sprite& s : *sprites) atlas->sprites_.push_back(std::make_shared<const Sprite>(std::move(s)));
    return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlas::getSprite(std::string_view name) const {
    // A linear search in manifest order; parse has already ruled out duplicate names.
    for (const auto& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

bool SpriteAtlas::loadResource(std::string& error) {
    // The resource is optional: its absence counts as success and registers nothing.
    if (!Resources::exists("SpriteAtlas")) return true;
    const std::optional<std::string> text = Resources::loadText("SpriteAtlas");
    if (!text) {
        error = "the resource SpriteAtlas cannot be read";
        return false;
    }
    return load(*text, "SpriteAtlas", error).has_value();
}

}  // namespace engine
