#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The sprite atlas manifest: a tab-separated table with the header
// "name file x y width height pivotX pivotY" (pixels; the pivot from the rectangle's bottom left)
// and '#' comment lines. The file is a PNG under the resource folder's "sprites/"; an empty file or
// a file that is not there leaves the sprite a placeholder of its size.
class SpriteAtlas {
public:
    // Registers every sprite of the manifest; the number registered, or nothing with the reason
    // (line and cause) in error.
    static std::optional<int> load(std::string_view manifest, std::string& error);
    // Loads the resource "SpriteAtlas" when it exists; false (with the reason) when it is damaged.
    static bool loadResource(std::string& error);
};

}  // namespace engine
