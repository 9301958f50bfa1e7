#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"
#include "world/world_manager_types.h"

namespace engine::ui {
class Image;
}

// A scenery piece shown on a window (the character-select backdrop): its image takes the piece's
// sprite from the loaded world's art.
class FieldComponentObjectForUI : public ObjectBase {
    VELOR_CLASS(FieldComponentObjectForUI)
public:
    WorldManagerTypes::WorldType targetWorldType = WorldManagerTypes::WorldType::None;
    WorldManagerTypes::WorldComponentType currentWorldComponentType = WorldManagerTypes::WorldComponentType::None;
    engine::Ref<engine::ui::Image> cachedImage;

    // What the editor does on adding it: the image becomes its own.
    void Reset();
    // Shows the piece of that world, or clears the image (a solid backdrop keeps its sprite).
    void refreshComponent(WorldManagerTypes::WorldType worldType, bool isClear);
};
