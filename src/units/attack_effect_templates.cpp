// The effects of the basic attacks: the warrior's slash and charged smash, the archer's ground
// explosion and the broken mark, the wizard's explosions. Each flashes its picture and fades out, then goes back by itself.
#include <utility>

#include "core/auto_recycle_object.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"

namespace {

engine::TemplateBuilder flash(const char* spriteName, engine::Color color, float seconds, float grow) {
    return [=](engine::GameObject& root) {
        auto& picture = root.createChild("Picture");
        auto& renderer = picture.addComponent<engine::SpriteRenderer>();
        renderer.setSprite(engine::Sprites::find(spriteName));
        renderer.color = color;
        renderer.sortingOrder = 25;
        auto& clips = root.addComponent<engine::ui::ClipPlayer>();
        clips.useGameTime = true;
        clips.playOnActivate = true;
        clips.defaultClip = "Flash";
        engine::ui::Clip clip("Flash", seconds);
        clip.track("Picture", engine::ui::ClipProperty::ColorA, {{0.0f, color.a}, {seconds * 0.5f, color.a}, {seconds, 0.0f}});
        clip.track("Picture", engine::ui::ClipProperty::ScaleY, {{0.0f, 1.0f}, {seconds, grow}});
        clips.addClip(std::move(clip));
        root.addComponent<AutoRecycleObject>().duration = seconds;
    };
}

const bool registered =
    engine::Templates::add("Ingame/Effects/@Effect_WarriorRangedAttack",
                           flash("Effect_WarriorRangedAttack", engine::Color{0.85f, 0.95f, 1.0f, 0.8f}, 0.25f, 1.2f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_ChargedSmashAttackEffect",
                           flash("Effect_ChargedSmashAttackEffect", engine::Color{1.0f, 0.6f, 0.2f, 0.85f}, 0.5f, 1.5f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_GroundExplosion",
                           flash("Effect_GroundExplosion", engine::Color{0.75f, 0.45f, 1.0f, 0.85f}, 0.4f, 1.6f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_TargetingMarkBrokenEffect",
                           flash("Effect_TargetingMarkBrokenEffect", engine::Color{1.0f, 0.3f, 0.25f, 0.9f}, 0.35f, 1.8f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_WizardExplosion",
                           flash("Effect_WizardExplosion", engine::Color{0.55f, 0.7f, 1.0f, 0.85f}, 0.4f, 1.4f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_WizardExplosion_2",
                           flash("Effect_WizardExplosion_2", engine::Color{0.6f, 0.5f, 1.0f, 0.85f}, 0.45f, 1.6f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_WizardExplosion_3",
                           flash("Effect_WizardExplosion_3", engine::Color{1.0f, 0.5f, 0.9f, 0.85f}, 0.35f, 1.5f));

}  // namespace
