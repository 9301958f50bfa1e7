#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/bounds.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/behaviour.h"

namespace engine {

// World sprites are drawn at this many pixels per world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

// Draws a sprite at its object's transform; the sorting order, then world depth (z), orders the drawing.
class SpriteRenderer : public Renderer {
    VELOR_CLASS(SpriteRenderer)
public:
    Color color = Color::white();
    int sortingOrder = 0;
    // "Default", or the grey variant used for unavailable things.
    std::string shader = "Default";
    bool flipX = false;
    // Simple stretches the sprite over the draw size; Tiled repeats it at its own size.
    enum class DrawMode { Simple, Tiled };
    DrawMode drawMode = DrawMode::Simple;

    // The renderer's own material instance.
    Material& material() { return material_; }
    const Material& material() const { return material_; }

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    // The drawn size in world units before scale: the one set, else the sprite's own size.
    Vector2 size() const;
    void setSize(Vector2 size) { size_ = size; }
    // Back to the sprite's own size.
    void resetSize() { size_.reset(); }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // The sprite's box in world space (rotation ignored), empty without a sprite.
    Bounds bounds() const;

private:
    std::shared_ptr<const Sprite> sprite_;
    std::optional<Vector2> size_;
    Material material_;
};

}  // namespace engine
