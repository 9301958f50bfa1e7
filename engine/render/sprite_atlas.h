#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// The sprite atlas manifest: a tab-separated table (TsvReader's rules) with the header
// "name file x y width height pivotX pivotY" (pixels; the pivot from the rectangle's bottom left). The file is a PNG under the resource folder's "sprites/"; an empty file or
// a file that is not there leaves the sprite a placeholder of its size.
class SpriteAtlas {
public:
    // Registers every sprite of the manifest; the number registered, or nothing with the reason in
    // error as "<fileName>:<line>: <cause>".
    static std::optional<int> load(std::string_view manifest, std::string_view fileName, std::string& error);
    // Loads the resource "SpriteAtlas" when it exists; false (with the reason) when it is damaged.
    static bool loadResource(std::string& error);

    // An atlas of its own, read from the manifest resource at path; its sprites are not registered by
    // name and go when the last holder lets the atlas go. Null (with the reason) when it cannot be read.
    static std::shared_ptr<SpriteAtlas> loadAtlas(std::string_view path, std::string& error);
    // The atlas's sprite of that name, or null.
    std::shared_ptr<const Sprite> getSprite(std::string_view name) const;
    // Every sprite in manifest order.
    const std::vector<std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }

private:
    static std::optional<std::vector<Sprite>> parse(std::string_view manifest, std::string_view fileName, std::string& error);

    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace engine
