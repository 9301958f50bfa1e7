#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

// A named picture: its pixel rectangle inside a texture and its pivot in pixels.
struct Sprite {
    std::string name;
    std::string texture;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    Vector2 pivot{};  // pixels from the rectangle's bottom left

    Vector2 size() const { return {width, height}; }
};

// Sprites by name. Atlases register their sprites at load; a sprite stays valid while registered.
class Sprites {
public:
    static std::shared_ptr<const Sprite> add(Sprite sprite);
    static std::shared_ptr<const Sprite> find(std::string_view name);
    static std::vector<std::string> names();
    static void clear();
};

}  // namespace engine
