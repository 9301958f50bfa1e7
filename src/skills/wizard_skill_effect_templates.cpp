// The free-standing effects of the wizard's skills: each flashes its picture and goes back by
// itself (the ThunderBolt stroke, whose cast waits for it, too).
#include "engine/render/color.h"
#include "engine/scene/templates.h"
#include "units/flash_effect.h"

namespace {

const bool registered =
    engine::Templates::add("Ingame/Skills/@Skill_ThunderBolt",
                           FlashEffect::builder("Effect_ZeusLightningBolt", engine::Color{0.75f, 0.85f, 1.0f, 0.95f}, 0.4f, 1.1f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_EneryBoltExplosion",
                           FlashEffect::builder("Effect_WizardExplosion", engine::Color{0.55f, 0.7f, 1.0f, 0.9f}, 0.35f, 1.4f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_ChargingFireBoltExplosion",
                           FlashEffect::builder("Effect_WizardExplosion", engine::Color{1.0f, 0.55f, 0.2f, 0.9f}, 0.35f, 1.4f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_Blizzard",
                           FlashEffect::builder("Effect_Blizzard", engine::Color{0.8f, 0.93f, 1.0f, 0.6f}, 0.9f, 1.2f));

}  // namespace
