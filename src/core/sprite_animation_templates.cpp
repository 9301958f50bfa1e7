// The pooled effects that are one sprite-frame animation played once: the window's success burst
// and the world's teleport and monster-spawn effects.
#include <string>

#include "core/auto_recycle_object.h"
#include "core/object_pool.h"
#include "core/sprite_animation.h"
#include "core/sprite_animation_sheet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// The animation with the sheet's frame time and loop flag; the length of one play in seconds.
float setUpAnimation(SpriteAnimation& animation, const char* object, const char* name) {
    animation.resetTargets();
    animation.animationPrefix = object;
    animation.animationName = name;
    animation.isLoop = false;
    const SpriteAnimationSheet::Row* row = SpriteAnimationSheet::find(object, name);
    if (row == nullptr) return 0.0f;
    animation.duration = row->duration;
    animation.isLoop = row->loop;
    return row->duration * static_cast<float>(row->frames);
}

// A world effect: its frames on a sprite renderer in game time, back to its pool after one play.
engine::TemplateBuilder worldEffect(const char* object, const char* name) {
    return [object, name](engine::GameObject& root) {
        root.addComponent<engine::SpriteRenderer>();
        const float length = setUpAnimation(root.addComponent<SpriteAnimation>(), object, name);
        root.addComponent<AutoRecycleObject>().duration = length;
    };
}

// The success burst of windows: in real time, as windows keep working while the game is paused; its
// clip gives it back to its pool after one play.
void buildSuccessEffect(engine::GameObject& root) {
    engine::ui::rectOf(root).setSizeDelta({0, 0});
    root.addComponent<engine::ui::Image>().raycastTarget = false;
    auto& animation = root.addComponent<SpriteAnimation>();
    const float length = setUpAnimation(animation, "Success", "Burst");
    animation.setCalculateWithTimeScale(false);
    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    engine::ui::Clip clip("Success", length);
    engine::Ref<SpriteAnimation> self = &animation;
    clip.event(length, "deInit", [self] {
        if (SpriteAnimation* a = self.get()) ObjectPool::Recycle(&a->gameObject());
    });
    clips.addClip(std::move(clip));
    clips.defaultClip = "Success";
    clips.playOnActivate = true;
}

const bool registered = engine::Templates::add("UI/@UIEffect_Success", buildSuccessEffect) &&
                        engine::Templates::add("Ingame/Effects/@Effect_MonsterSpawn", worldEffect("MonsterSpawn", "Spawn")) &&
                        engine::Templates::add("Ingame/Effects/@Effect_Teleport_In", worldEffect("Teleport", "In")) &&
                        engine::Templates::add("Ingame/Effects/@Effect_Teleport_Out", worldEffect("Teleport", "Out"));

}  // namespace
