// The monster's pooled templates: "@Monster", one unit for every kind (initUnit puts the kind's
// skeleton on its child "Skeleton", drawn among the units, and fades it in), and "@OrbMarkObject",
// the wizard's orb glowing over a marked monster, and the flashes of a boss's blow, of the two
// cast warnings, of KingScorpion's blast and KingSlime's roar.
#include "core/fade_ui.h"
#include "core/resources_manager.h"
#include "units/flash_effect.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton_view.h"
#include "monsters/monster_object.h"

namespace {

void buildMonster(engine::GameObject& root) {
    auto& unit = root.addComponent<MonsterObject>();
    unit.currentUnitType = UnitManager::UnitType::Monster;
    unit.m_unitBaseRectSize = {0.6f, 0.95f};
    engine::GameObject& node = root.createChild("Skeleton");
    auto& view = node.addComponent<engine::WorldSkeleton>();
    view.sortingOrder = -10;
    view.startingAnimation = "idle";
    view.clearStateOnDeactivate = true;
    unit.cachedSkeleton = &view;
    unit.cachedSkeletonTransform = &node;
    auto& fade = root.addComponent<FadeUI>();
    fade.targetSkeleton = &view;
    unit.cachedFadeUI = &fade;
}

void buildOrbMark(engine::GameObject& root) {
    auto& glow = root.createChild("Orb");
    glow.transform().setLocalPosition({0.0f, 0.45f, 0.0f});
    auto& renderer = glow.addComponent<engine::SpriteRenderer>();
    renderer.setSprite(engine::Sprites::find("OrdEnergy_Normal"));
    renderer.color = engine::Color{0.75f, 0.45f, 1.0f, 0.8f};
    renderer.sortingOrder = 25;
}

const bool registered = engine::Templates::add("Ingame/@Monster", buildMonster) && ResourcesManager::registerPooledClass<MonsterObject>() &&
                        engine::Templates::add("Ingame/@OrbMarkObject", buildOrbMark) &&
                        engine::Templates::add("Ingame/Effects/@Effect_KingMushroomAttackEffect",
                                               FlashEffect::builder("Effect_KingMushroomAttackEffect", engine::Color{0.85f, 0.6f, 0.35f, 0.9f},
                                                                    0.5f, 1.4f)) &&
                        // The warnings last the wind-up.
                        engine::Templates::add("Ingame/Effects/@Effect_BossSkill_1",
                                               FlashEffect::builder("Effect_BossSkill_1", engine::Color{1.0f, 0.85f, 0.2f, 0.9f},
                                                                    MonsterObject::windUpDuration, 1.3f)) &&
                        engine::Templates::add("Ingame/Effects/@Effect_BossSkill_2",
                                               FlashEffect::builder("Effect_BossSkill_2", engine::Color{1.0f, 0.25f, 0.2f, 0.9f},
                                                                    MonsterObject::windUpDuration, 1.3f)) &&
                        // The scorpion's warning stands through its 1.05 s to the blast.
                        engine::Templates::add("Ingame/Effects/@Effect_KingScorpionExplosion",
                                               FlashEffect::builder("Effect_KingScorpionExplosion", engine::Color{1.0f, 0.45f, 0.3f, 0.9f},
                                                                    1.4f, 1.8f)) &&
                        engine::Templates::add("Ingame/Effects/@Effect_Roar",
                                               FlashEffect::builder("Effect_Roar", engine::Color{0.7f, 1.0f, 0.6f, 0.8f}, 0.8f, 1.6f));

}  // namespace
