#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"

class SnapScrollRect;

// One page of a snapping carousel.
class SnapScrollSlot : public ObjectBase {
    VELOR_CLASS(SnapScrollSlot)
public:
    engine::Ref<SnapScrollRect> parentScroll;
    int currentSlotIndex = -1;

    // Stores the page's index.
    virtual void initSlot(int slotIndex) { currentSlotIndex = slotIndex; }
    // Redraws the page; the base does nothing.
    virtual void refreshSlot() {}
};
