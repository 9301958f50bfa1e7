#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

// Base of everything drawn in the world (sprites, texts, meshes); switching it off hides it.
class Renderer : public Behaviour {
    VELOR_CLASS(Renderer)
};

}  // namespace engine
