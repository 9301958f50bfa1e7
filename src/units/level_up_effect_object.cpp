#include "units/level_up_effect_object.h"

#include "core/auto_recycle_object.h"
#include "core/resources_manager.h"
#include "core/util/util_scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/templates.h"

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
    effect.titleObject = &title;
}

const bool registered = engine::Templates::add("Ingame/Effects/@Effect_LevelUp", buildLevelUpEffect) &&
                        ResourcesManager::registerPooledClass<LevelUpEffectObject>();

}  // namespace

void LevelUpEffectObject::initLevelUpText(bool isMine) { Util::SetActiveSelf(titleObject.get(), !isMine); }
