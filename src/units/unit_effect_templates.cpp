// The pooled objects that sit on a unit: the crowd-control icons over its head and the effects that
// follow it (heals, smoke, the skill effects on a caster).
#include <memory>

#include "core/auto_recycle_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "units/unit_follow_object.h"

namespace {

// The atlas's sprite of that name, else a placeholder of the given size in pixels, pivot centred.
std::shared_ptr<const engine::Sprite> sprite(const char* name, float width, float height) {
    if (auto found = engine::Sprites::find(name)) return found;
    return engine::Sprites::add({name, "", 0, 0, width, height, {width / 2.0f, height / 2.0f}});
}

// A crowd-control icon: one picture, drawn in front of the unit.
engine::TemplateBuilder icon(const char* spriteName) {
    return [spriteName](engine::GameObject& root) {
        auto& renderer = root.addComponent<engine::SpriteRenderer>();
        renderer.setSprite(sprite(spriteName, 32.0f, 32.0f));
        renderer.sortingOrder = 10;
    };
}

// An effect that follows its unit at offset; with a lifetime it goes back by itself after it.
engine::TemplateBuilder followEffect(const char* spriteName, engine::Vector3 offset, float width, float height,
                                     float lifetime) {
    return [=](engine::GameObject& root) {
        root.addComponent<UnitFollowObject>().initOffset = offset;
        auto& particles = root.createChild("Particles").addComponent<engine::ParticleSystem>();
        particles.duration = lifetime > 0.0f ? lifetime : 1.0f;
        particles.loop = lifetime <= 0.0f;
        auto& picture = root.createChild("Picture").addComponent<engine::SpriteRenderer>();
        picture.setSprite(sprite(spriteName, width, height));
        picture.color.a = 0.7f;
        if (lifetime > 0.0f) root.addComponent<AutoRecycleObject>().duration = lifetime;
    };
}

const bool registered =
    engine::Templates::add("Ingame/CrowdControlEffect/@CC_Stun", icon("CC_Stun")) &&
    engine::Templates::add("Ingame/CrowdControlEffect/@CC_Slow", icon("CC_Slow")) &&
    engine::Templates::add("Ingame/CrowdControlEffect/@CC_Silence", icon("CC_Silence")) &&
    engine::Templates::add("Ingame/CrowdControlEffect/@CC_Fear", icon("CC_Fear")) &&
    engine::Templates::add("Ingame/Effects/@Effect_Heal", followEffect("Effect_Heal", {0.0f, 0.35f, 0.0f}, 80, 80, 1.0f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_Smoke", followEffect("Effect_Smoke", {0.0f, 0.1f, 0.0f}, 90, 40, 0.8f)) &&
    // The skill effects on a caster end with their skill, which gives them back.
    engine::Templates::add("Ingame/Skills/@Skill_Counterattack", followEffect("SkillEffect_Counterattack", {0.0f, 0.35f, 0.0f}, 110, 110, 0.0f)) &&
    engine::Templates::add("Ingame/Skills/@Skill_Slice", followEffect("SkillEffect_Slice", {0.5f, 0.35f, 0.0f}, 120, 60, 0.0f)) &&
    engine::Templates::add("Ingame/Skills/@Skill_Hack", followEffect("SkillEffect_Hack", {0.5f, 0.35f, 0.0f}, 120, 60, 0.0f)) &&
    engine::Templates::add("Ingame/Skills/@Skill_ChargedSmash", followEffect("SkillEffect_ChargedSmash", {0.6f, 0.3f, 0.0f}, 140, 80, 0.0f)) &&
    engine::Templates::add("Ingame/Skills/@Skill_ElectricField", followEffect("SkillEffect_ElectricField", {0.0f, 0.2f, 0.0f}, 260, 90, 0.0f));

}  // namespace
