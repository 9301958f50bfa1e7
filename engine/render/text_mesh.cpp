/*
 * Estimates a label's box from its byte count: four bytes at size 0.1 give half sizes (1, 0.5).
 */
#include "engine/render/text_mesh.h"

#include "engine/scene/game_object.h"

namespace engine {

Bounds TextMesh::bounds() const {
    const float h = characterSize * 10.0f;
    const float w = h * static_cast<float>(text.size()) * 0.5f;
    return {transform().position(), {w * 0.5f, h * 0.5f, 0}};
}

}  // namespace engine
