// The wizard's orb: a glowing picture that bobs on its spot and fades in, and a hidden picture
// the skills show when they fire it; the orb's skin effects glow around it.
#include <utility>

#include "core/fade_ui.h"
#include "core/resources_manager.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"
#include "units/ord_energy_object.h"

namespace {

// Returns the new renderer by reference so that ordEnergy can link the same component to a fader
// and to the orb.
engine::SpriteRenderer& picture(engine::GameObject& node, const char* spriteName, engine::Color color, int order) {
    auto& renderer = node.addComponent<engine::SpriteRenderer>();
    renderer.setSprite(engine::Sprites::find(spriteName));
    renderer.color = color;
    renderer.sortingOrder = order;
    return renderer;
}

void ordEnergy(engine::GameObject& root) {
    auto& orb = root.addComponent<OrdEnergyObject>();
    auto& body = root.createChild("Orb");
    // The orders stack the layers: skin glow 20, orb 21, shot picture 22, so a glow stays behind
    // the orb and the shot picture lies over it.
    auto& renderer = picture(body, "OrdEnergy_Normal", engine::Color{0.7f, 0.8f, 1.0f, 1.0f}, 21);
    orb.ordEnergySpriteRendererList.emplace_back(&renderer);
    auto& fade = body.addComponent<FadeUI>();
    fade.targetSpriteRenderer = &renderer;
    orb.cachedFadeUI = &fade;

    auto& shot = root.createChild("ShootImage");
    auto& shotRenderer = picture(shot, "OrdEnergy_Normal", engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 22);
    auto& shotFade = shot.addComponent<FadeUI>();
    shotFade.targetSpriteRenderer = &shotRenderer;
    orb.shootImageFadeUI = &shotFade;

    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    clips.useGameTime = true;
    clips.playOnActivate = true;
    clips.defaultClip = OrdEnergyObject::clipName;
    engine::ui::Clip bob(OrdEnergyObject::clipName, 1.6f, true);
    // The track finds its child by the name given to createChild, so the two strings must change
    // together. The first and last keys share the height 0.0 and the last sits at the clip's full
    // 1.6, so the loop restarts without a jump.
    bob.track("Orb", engine::ui::ClipProperty::LocalY, {{0.0f, 0.0f}, {0.8f, 0.08f}, {1.6f, 0.0f}});
    clips.addClip(std::move(bob));
    orb.ordAnimation = &clips;
}

engine::TemplateBuilder glow(const char* spriteName, engine::Color color) {
    // Captures by value because the builder runs after glow has returned. Only the pointer to the
    // name is copied, so callers pass string literals.
    return [=](engine::GameObject& root) { picture(root, spriteName, color, 20); };
}

// The && chain stops at the first call that gives false, which leaves the names after it
// unregistered.
const bool registered =
    engine::Templates::add("Ingame/@OrdEnergyObject", ordEnergy) && ResourcesManager::registerPooledClass<OrdEnergyObject>() &&
    engine::Templates::add("Ingame/Effects/@OrdEnergyEffect_Zeus", glow("OrdEnergyEffect_Zeus", engine::Color{1.0f, 0.95f, 0.4f, 0.7f})) &&
    engine::Templates::add("Ingame/Effects/@OrdEnergyEffect_SnowKnight",
                           glow("OrdEnergyEffect_SnowKnight", engine::Color{0.75f, 0.95f, 1.0f, 0.7f}));

}  // namespace
