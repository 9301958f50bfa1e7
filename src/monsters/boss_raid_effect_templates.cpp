// The flashes of the raid boss's Heal: the glow of each heal tick and the roar that ends it.
#include "engine/render/color.h"
#include "engine/scene/templates.h"
#include "units/flash_effect.h"

namespace {

const bool registered = engine::Templates::add("Ingame/Effects/@Effect_BossHealEffect",
                                               FlashEffect::builder("Effect_BossHealEffect", engine::Color{0.55f, 1.0f, 0.55f, 0.85f},
                                                                    0.6f, 1.5f)) &&
                        engine::Templates::add("Ingame/Effects/@Effect_BossHealRoar",
                                               FlashEffect::builder("Effect_BossHealRoar", engine::Color{1.0f, 0.3f, 0.25f, 0.9f}, 1.2f,
                                                                    2.2f));

}  // namespace
