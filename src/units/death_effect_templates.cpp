// The effects of a character's death and of its rising again. The death effect stays where the
// character fell until the character gives it back (its rebirth, its next death or its leaving);
// the rebirth effect flashes once and goes back by itself.
#include "core/resources_manager.h"
#include "engine/render/color.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "units/flash_effect.h"
#include "units/moving_object.h"

namespace {

void buildDieEffect(engine::GameObject& root) {
    root.addComponent<MovingObject>();
    auto& smoke = root.createChild("Particles").addComponent<engine::ParticleSystem>();
    smoke.loop = true;
    auto& picture = root.createChild("Picture").addComponent<engine::SpriteRenderer>();
    picture.setSprite(engine::Sprites::find("Effect_Die"));
    picture.color = engine::Color{0.8f, 0.85f, 1.0f, 0.85f};
    picture.sortingOrder = 25;
}

const bool registered =
    engine::Templates::add("Ingame/Effects/@Effect_Die", buildDieEffect) && ResourcesManager::registerPooledClass<MovingObject>() &&
    engine::Templates::add("Ingame/Effects/@Effect_Rebirth",
                           FlashEffect::builder("Effect_Rebirth", engine::Color{1.0f, 0.95f, 0.6f, 0.9f}, 1.0f, 1.8f));

}  // namespace
