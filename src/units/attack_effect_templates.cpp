// The effects of the basic attacks: the warrior's slash and charged smash, the archer's ground
// explosion and the broken mark, the wizard's explosions, a meteor's blast. Each flashes its picture and fades out, then goes back by itself.
#include "engine/render/color.h"
#include "engine/scene/templates.h"
#include "units/flash_effect.h"

namespace {

const bool registered =
    engine::Templates::add("Ingame/Effects/@Effect_WarriorRangedAttack",
                           FlashEffect::builder("Effect_WarriorRangedAttack", engine::Color{0.85f, 0.95f, 1.0f, 0.8f}, 0.25f, 1.2f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_ChargedSmashAttackEffect",
                           FlashEffect::builder("Effect_ChargedSmashAttackEffect", engine::Color{1.0f, 0.6f, 0.2f, 0.85f}, 0.5f, 1.5f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_GroundExplosion",
                           FlashEffect::builder("Effect_GroundExplosion", engine::Color{0.75f, 0.45f, 1.0f, 0.85f}, 0.4f, 1.6f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_TargetingMarkBrokenEffect",
                           FlashEffect::builder("Effect_TargetingMarkBrokenEffect", engine::Color{1.0f, 0.3f, 0.25f, 0.9f}, 0.35f, 1.8f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_WizardExplosion",
                           FlashEffect::builder("Effect_WizardExplosion", engine::Color{0.55f, 0.7f, 1.0f, 0.85f}, 0.4f, 1.4f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_WizardExplosion_2",
                           FlashEffect::builder("Effect_WizardExplosion_2", engine::Color{0.6f, 0.5f, 1.0f, 0.85f}, 0.45f, 1.6f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_WizardExplosion_3",
                           FlashEffect::builder("Effect_WizardExplosion_3", engine::Color{1.0f, 0.5f, 0.9f, 0.85f}, 0.35f, 1.5f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_MeteorExplosion",
                           FlashEffect::builder("Effect_MeteorExplosion", engine::Color{1.0f, 0.7f, 0.35f, 0.9f}, 0.45f, 1.5f));

}  // namespace
