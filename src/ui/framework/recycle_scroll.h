#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/scroll_rect.h"

class RecycleScrollSlot;

// The list view of every long list: it holds only as many rows as fit in its view plus two, and
// while the content moves it takes the rows that leave one end to the other end, where they show
// the data row that now belongs there. Rows come from the pool slotPoolName; row i sits at anchored
// x = i x slotSize (horizontal) or y = -(i x slotSize) (vertical) from the content's start.
class RecycleScroll : public engine::ui::ScrollRect {
    VELOR_CLASS(RecycleScroll)
public:
    // When above -1, the visible length that counts the rows instead of the scroll's own size.
    float fixedContentSize = -1;
    // Scroll back to the start whenever the list becomes active.
    bool isResetContentsPosition = true;
    // The pool of the row template.
    std::string slotPoolName;

    // The row size along the axis, -1 while no row exists.
    float slotSize() const;
    // How many rows fit the view plus two; 0 while the row size is unknown or not above 0.
    int totalSlotSpawnCount();
    int slotMaxCount() const { return m_slotMaxCount; }
    const std::vector<engine::Ref<RecycleScrollSlot>>& totalSlotList() const { return m_totalSlotList; }
    bool isSpawnedSlots() const { return m_isSpawnedSlots; }
    engine::ui::RectTransform* cachedRectTransform();

    // Sets the number of data rows (the first call spawns the rows) and redraws every row.
    void refreshSlotMaxCount(int maxCount);
    // Redraws every row: with sync each row takes the data index of its place (initSlot), without
    // it keeps its index (refreshSlot). The content becomes slotSize x slotMaxCount long.
    void refreshScroll(bool syncSlotIndexWithPosition);
    // Scrolls to an anchored content position at once; the rows follow in the next frame.
    virtual void setContentPosition(engine::Vector2 position);

    // Spawns the rows, once per list; a missing pool or a row size of 0 or less spawns nothing.
    void spawnAllSlots(int slotMaxCount);
    // Makes the row span the content across the axis, keeping its offsets along it.
    void resetSlotOffset(RecycleScrollSlot& slot);
    // The data index at an anchored row position: -1 before the start, else the nearest row.
    int calculateSlotIndex(float slotPosition) const;

    void onActivate() override;
    void onFrame() override;

private:
    // The row's anchored position for data index i.
    engine::Vector2 layoutPosition(int index) const;
    void placeAt(RecycleScrollSlot& slot, float axisPosition);
    // Moves the first row behind the last one (advance) or the last row before the first.
    void moveFirstToEnd();
    void moveLastToFront();

    int m_slotMaxCount = 0;
    float m_totalMovePosition = 0;
    float m_lastInitSlotPosition = 0;
    std::vector<engine::Ref<RecycleScrollSlot>> m_totalSlotList;
    std::vector<engine::Ref<RecycleScrollSlot>> m_sortedSlotList;
    engine::Ref<RecycleScrollSlot> m_baseSlot;
    bool m_isSpawnedSlots = false;
    engine::Ref<engine::ui::RectTransform> m_cachedRectTransform;
};
