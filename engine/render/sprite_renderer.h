#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/behaviour.h"

namespace engine {

// World sprites are drawn at this many pixels per world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

// Draws a sprite at its object's transform; world depth (z) orders the drawing.
class SpriteRenderer : public Renderer {
    VELOR_CLASS(SpriteRenderer)
public:
    Color color = Color::white();
    int sortingOrder = 0;
    // "Default", or the grey variant used for unavailable things.
    std::string shader = "Default";
    bool flipX = false;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // The sprite's box in world space (rotation ignored), empty without a sprite.
    Bounds bounds() const;

private:
    std::shared_ptr<const Sprite> sprite_;
};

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

// A particle effect. Headless runs keep only its state; the desktop draws simple sparks.
class ParticleSystem : public Behaviour {
    VELOR_CLASS(ParticleSystem)
public:
    bool playOnActivate = true;
    bool loop = false;
    float duration = 1.0f;
    float simulationSpeed = 1.0f;
    // The emission shape's scale.
    Vector3 shapeScale = Vector3::one();

    void play();
    void stop();
    // Clears and plays from the start.
    void restart();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
