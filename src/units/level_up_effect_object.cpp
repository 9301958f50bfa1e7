#include "units/level_up_effect_object.h"

#include "core/auto_recycle_object.h"
#include "core/resources_manager.h"
#include "core/util/util_scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"

namespace {

// A burst of sparks over the character and the "LEVEL UP" title above it, gone after 1.5 s of
// game time.
void buildLevelUpEffect(engine::GameObject& root) {
    auto& effect = root.addComponent<LevelUpEffectObject>();
    root.addComponent<AutoRecycleObject>().duration = 1.5f;
    auto& sparks = root.createChild("Sparks").addComponent<engine::ParticleSystem>();
    sparks.duration = 1.0f;
    auto& title = root.createChild("LevelUpTitle");
    title.transform().setLocalPosition({0.0f, 1.2f, 0.0f});
    auto& text = title.addComponent<engine::TextMesh>();
    text.text = "LEVEL UP";
    text.color = engine::Color::bytes(255, 214, 80);
    effect.levelUpTitleTextObject = &title;
    // The title rises a little and fades before the effect goes back to its pool.
    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    clips.useGameTime = true;
    clips.playOnActivate = true;
    clips.defaultClip = "LevelUp";
    engine::ui::Clip clip("LevelUp", 1.5f);
    clip.track("LevelUpTitle", engine::ui::ClipProperty::LocalY, {{0.0f, 1.0f}, {0.4f, 1.2f}, {1.5f, 1.35f}});
    clip.track("LevelUpTitle", engine::ui::ClipProperty::ColorA, {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.1f, 1.0f}, {1.5f, 0.0f}});
    clips.addClip(std::move(clip));
}

const bool registered = engine::Templates::add("Ingame/Effects/@Effect_LevelUp", buildLevelUpEffect) &&
                        ResourcesManager::registerPooledClass<LevelUpEffectObject>();

}  // namespace

void LevelUpEffectObject::initLevelUpText(bool isMine) { Util::SetActiveSelf(levelUpTitleTextObject.get(), !isMine); }
