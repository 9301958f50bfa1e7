#pragma once

#include <vector>

#include "core/culling_manager.h"
#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
class UnitObject;

// Switches its object's renderer off while its world rectangle is outside the camera's view, and on
// again when it comes back.
class CullingObject : public ObjectBase {
    VELOR_CLASS(CullingObject)
public:
    // True: the rectangle is computed once, at creation; false: every frame.
    bool isStaticObject = true;
    CullingManager::CullingObjectType currentCullingType = CullingManager::CullingObjectType::None;
    engine::Ref<engine::SpriteRenderer> cachedSpriteRenderer;
    engine::Ref<UnitObject> cachedUnit;
    std::vector<engine::Ref<engine::ParticleSystem>> cachedParticleSystems;
    engine::Ref<engine::TextMesh> cachedTextMesh;
    engine::Vector2 objectRectSize{};
    // Lower-left and upper-right world corners.
    engine::Vector2 minPosition{};
    engine::Vector2 maxPosition{};

    void onCreate() override;
    // What the editor does on adding it: fetches the components and sets the type.
    virtual void Reset();
    virtual void refreshComponent();
    void onFrame() override;

    void refreshObjectSize();

    // A unit's rectangle (width, height) before its scale.
    static engine::Vector2 unitBaseSize(const UnitObject& unit);

protected:
    // The per-frame culling step; subclasses run it from their own onFrame.
    void cull();
};
