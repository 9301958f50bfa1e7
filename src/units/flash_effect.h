#pragma once

#include "engine/render/color.h"
#include "engine/scene/templates.h"

// The pooled effects that flash a picture once: it holds its colour for the first half, fades out
// while it grows to `grow` times its height, and the effect goes back to its pool at the end.
class FlashEffect {
public:
    FlashEffect() = delete;

    static engine::TemplateBuilder builder(const char* spriteName, engine::Color color, float seconds, float grow);
};
