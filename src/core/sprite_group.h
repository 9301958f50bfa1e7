#pragma once

#include <vector>

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/render/color.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

// One alpha over the sprites and 3D texts below an object, each kept at its own colour times it.
class SpriteGroup : public ObjectBase {
    VELOR_CLASS(SpriteGroup)
public:
    struct SpriteRendererColorData {
        engine::Ref<engine::SpriteRenderer> spriteRenderer;
        engine::Ref<engine::TextMesh> textMesh;
        engine::Color originColor = engine::Color::white();
    };

    float alpha = 1.0f;
    // Set when the component is added (resetData) and kept in the scene.
    std::vector<SpriteRendererColorData> spriteRendererDataList;

    // alpha = max(targetValue, 0); every entry's alpha becomes its stored alpha times it.
    void setAlpha(float targetValue);
    // What adding the component in the editor does: lists every sprite renderer below the object
    // (inactive ones too), then every 3D text, each with its current colour.
    void resetData();
};
