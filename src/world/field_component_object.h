#pragma once

#include <string_view>

#include "core/culling_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "world/world_manager_types.h"

namespace engine {
struct Material;
}
class FieldObject;

// One scenery piece of a field (sky, backgrounds, ground strips, houses, props): takes its sprite
// from the loaded world's art when the field is set up, and scrolls the backgrounds with the camera.
class FieldComponentObject : public CullingObject {
    VELOR_CLASS(FieldComponentObject)
public:
    engine::Ref<FieldObject> parentField;
    WorldManagerTypes::WorldComponentType currentWorldComponentType = WorldManagerTypes::WorldComponentType::None;
    // Width to stretch to; -1 or less: the field's width.
    float fixedWidth = -1.0f;
    // The sprite renderer's own material, fetched on the first frame.
    engine::Material* m_spriteRendererMaterial = nullptr;
    // Its draw order has been set.
    bool m_isSortedLayer = false;
    // Given to the "Left" and "Right" children by the two authoring tools.
    engine::Vector2 size{};

    void onCreate() override;
    void Reset() override;
    // The type from the references already cached.
    void refreshComponent() override;
    // Sets the piece up for its field, or clears it.
    void refreshComponent(bool isClear);
    void onFrame() override;

    // Authoring tools: place the "Left" (dd) or "Right" (dd1) child at size.
    void dd();
    void dd1();

    // The parallax factors (vertical, scroll) of a world's back background.
    static engine::Vector2 parallaxFactors(WorldManagerTypes::WorldType worldType);

private:
    void placeChild(std::string_view name);
};
