#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"

class RecycleScroll;

// One row of a recycled list. The list moves its rows from one end to the other as the content
// scrolls and calls initSlot with the data index that now belongs at the row's place.
class RecycleScrollSlot : public ObjectBase {
    VELOR_CLASS(RecycleScrollSlot)
public:
    // The list that spawned the row.
    engine::Ref<RecycleScroll> parentScroll;
    // The data row shown, -1 until the row shows data.
    int currentSlotIndex = -1;

    // The row's anchored position along its list's axis (x for horizontal lists, y for vertical).
    float currentSlotPosition();

    // Stores the index and shows the row only for an index inside the list's data; row classes
    // call this first, then fill themselves when the index is valid.
    virtual void initSlot(int slotIndex);
    // Redraws the row for currentSlotIndex; the base does nothing.
    virtual void refreshSlot() {}
};
