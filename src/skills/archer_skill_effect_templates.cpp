// The free-standing effects and arrow trails of the archer's skills: the blast of ArrowImpact and
// the fright of Fear flash once and go back by themselves; the trails glow behind their arrows.
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "units/flash_effect.h"

namespace {

// A trail carried by an arrow: a glow behind its centre.
engine::TemplateBuilder trail(engine::Color color) {
    return [color](engine::GameObject& root) {
        auto& renderer = root.addComponent<engine::SpriteRenderer>();
        renderer.setSprite(engine::Sprites::find("ProjectileEffect_Glow"));
        renderer.color = color;
        renderer.sortingOrder = 19;
    };
}

const bool registered =
    engine::Templates::add("Ingame/Effects/@Effect_ArrowImpactExplosion",
                           FlashEffect::builder("Effect_GroundExplosion", engine::Color{1.0f, 0.85f, 0.45f, 0.95f}, 0.5f, 2.2f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_Fear",
                           FlashEffect::builder("Effect_Roar", engine::Color{0.65f, 0.4f, 0.9f, 0.7f}, 0.8f, 1.6f)) &&
    engine::Templates::add("Ingame/Effects/@ProjectileEffect_ArrowRain", trail(engine::Color{1.0f, 0.9f, 0.55f, 0.7f})) &&
    engine::Templates::add("Ingame/Effects/@ProjectileEffect_CarpetBombing", trail(engine::Color{1.0f, 0.5f, 0.3f, 0.75f}));

}  // namespace
