/*
 * Works out a sprite's drawn size and its world box from the pivot, scale and horizontal flip.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
    // A size set explicitly wins even when there is no sprite.
    if (size_) return *size_;
    if (!sprite_) return {};
    return {sprite_->width / kPixelsPerUnit, sprite_->height / kPixelsPerUnit};
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return {transform().position(), {}};
    const Vector3 scale = transform().lossyScale();
    const Vector2 drawn = size();
    const float w = std::fabs(drawn.x) * std::fabs(scale.x);
    const float h = std::fabs(drawn.y) * std::fabs(scale.y);
    // The pivot sits at the transform's position.
    const float px = sprite_->width > 0 ? sprite_->pivot.x / sprite_->width : 0.5f;
    const float py = sprite_->height > 0 ? sprite_->pivot.y / sprite_->height : 0.5f;
    const Vector3 p = transform().position();
    const float fx = flipX ? -1.0f : 1.0f;
    // Moves from pivot to box centre: width 2 with the pivot a quarter in shifts x by 0.5, or by
    // -0.5 when flipped.
    return {{p.x + fx * (0.5f - px) * w, p.y + (0.5f - py) * h, p.z}, {w * 0.5f, h * 0.5f, 0}};
}

}  // namespace engine
