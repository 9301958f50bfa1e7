#pragma once

#include <string>

#include "engine/render/bounds.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace engine {

// A world text label (damage numbers, names over heads).
class TextMesh : public Renderer {
    VELOR_CLASS(TextMesh)
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 0.1f;
    // Rough box: characters are as wide as they are tall.
    Bounds bounds() const;
};

}  // namespace engine
