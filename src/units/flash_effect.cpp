/*
 * Makes a template builder for an effect that shows one sprite, fades and stretches it with a clip
 * and then goes back to its pool. The clip and the AutoRecycleObject get the same length, so the
 * fade is complete when the copy is due back.
 */
#include "units/flash_effect.h"

#include <utility>

#include "core/auto_recycle_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/clip_player.h"

engine::TemplateBuilder FlashEffect::builder(const char* spriteName, engine::Color color, float seconds, float grow) {
    // The captures are copies, but spriteName is copied as a pointer, so its text must outlive the
    // builder, as a string literal does.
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
