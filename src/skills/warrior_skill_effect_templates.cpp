// The free-standing effects of the warrior's skills: each flashes its placeholder picture and goes
// back by itself; the pillar of LightFalls stands for the skill's minute.
#include "engine/render/color.h"
#include "engine/scene/templates.h"
#include "units/flash_effect.h"

namespace {

const bool registered =
    engine::Templates::add("Ingame/Effects/@Effect_Counterattack",
                           FlashEffect::builder("Effect_Counterattack", engine::Color{1.0f, 0.9f, 0.4f, 0.85f}, 0.4f, 1.5f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_Earthquake",
                           FlashEffect::builder("Effect_Earthquake", engine::Color{0.7f, 0.5f, 0.3f, 0.85f}, 0.6f, 2.0f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_RoarOfAnger",
                           FlashEffect::builder("Effect_RoarOfAnger", engine::Color{1.0f, 0.35f, 0.25f, 0.6f}, 0.8f, 1.6f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_LightFalls",
                           FlashEffect::builder("Effect_LightFalls", engine::Color{1.0f, 0.95f, 0.6f, 0.55f}, 60.0f, 1.0f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_ChainExplosion",
                           FlashEffect::builder("Effect_ChainExplosion", engine::Color{1.0f, 0.55f, 0.15f, 0.85f}, 0.35f, 1.5f)) &&
    engine::Templates::add("Ingame/Effects/@Effect_MercyStroke",
                           FlashEffect::builder("Effect_MercyStroke", engine::Color{0.9f, 0.2f, 0.3f, 0.9f}, 0.5f, 1.8f));

}  // namespace
