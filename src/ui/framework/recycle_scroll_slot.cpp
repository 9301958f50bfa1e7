/*
 * Reads a row's place along its list's scroll axis and switches the row on or off by whether its
 * data index exists in the parent list.
 */
#include "ui/framework/recycle_scroll_slot.h"

#include "core/util/util_scene.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/recycle_scroll.h"

float RecycleScrollSlot::currentSlotPosition() {
    engine::ui::RectTransform* rect = cachedRectTransform();
    if (rect == nullptr) return 0;
    const RecycleScroll* scroll = parentScroll.get();
    // A row without a parent list is measured along y.
    const bool horizontal = scroll != nullptr && scroll->horizontal;
    return horizontal ? rect->anchoredPosition().x : rect->anchoredPosition().y;
}

void RecycleScrollSlot::initSlot(int slotIndex) {
    currentSlotIndex = slotIndex;
    const RecycleScroll* scroll = parentScroll.get();
    const bool shown = scroll != nullptr && slotIndex >= 0 && slotIndex < scroll->slotMaxCount();
    Util::SetActiveSelf(&gameObject(), shown);
}
