// The effects of the worn skins' hits: the broken robot's explosion, the paparazzi's flash, the
// shark's water pillar and Zeus's lightning. Each flashes its picture and goes back by itself.
#include "engine/render/color.h"
#include "engine/scene/templates.h"
#include "units/flash_effect.h"

namespace {

const bool registered =
    engine::Templates::add("Ingame/Effects/@Effect_BrokenRobotExplosion",
                           FlashEffect::builder("Effect_BrokenRobotExplosion", engine::Color{1.0f, 0.8f, 0.5f, 0.9f}, 0.4f, 1.5f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_PaparazziFlash",
                           FlashEffect::builder("Effect_PaparazziFlash", engine::Color{1.0f, 1.0f, 1.0f, 0.95f}, 0.35f, 1.4f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_SharkWaterPillar",
                           FlashEffect::builder("Effect_SharkWaterPillar", engine::Color{0.8f, 0.9f, 1.0f, 0.9f}, 0.6f, 1.3f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_ZeusLightningBolt",
                           FlashEffect::builder("Effect_ZeusLightningBolt", engine::Color{1.0f, 1.0f, 0.9f, 1.0f}, 0.5f, 1.0f));

}  // namespace
