/*
 * Shows a long list with a few pooled rows by moving rows from one end to the other as the content
 * scrolls. refreshSlotMaxCount spawns the rows on its first successful call and afterwards only
 * updates the count and redraws. onFrame turns content movement into whole row steps, and each
 * step places one row and gives it the data index computed from its position. m_sortedSlotList is
 * kept in order of position, while m_totalSlotList keeps spawn order.
 */
#include "ui/framework/recycle_scroll.h"

#include <algorithm>
#include <cmath>

#include "core/debug_manager.h"
#include "core/object_pool.h"
#include "engine/scene/game_object.h"
#include "ui/framework/recycle_scroll_slot.h"

engine::ui::RectTransform* RecycleScroll::cachedRectTransform() {
    if (engine::ui::RectTransform* r = m_cachedRectTransform.get()) return r;
    m_cachedRectTransform = gameObject().getComponent<engine::ui::RectTransform>();
    return m_cachedRectTransform.get();
}

float RecycleScroll::slotSize() const {
    RecycleScrollSlot* base = m_baseSlot.get();
    engine::ui::RectTransform* rect = base == nullptr ? nullptr : base->cachedRectTransform();
    // Callers test for a size above 0 before dividing by it, so -1 also stands for "not measurable
    // yet".
    if (rect == nullptr) return -1;
    return horizontal ? rect->size().x : rect->size().y;
}

int RecycleScroll::totalSlotSpawnCount() {
    const float size = slotSize();
    // Written as a negation so that NaN is refused too.
    if (!(size > 0)) return 0;
    // A fixed length of 448 with rows of 64 gives 7 + 2 = 9 rows. The two extra cover the partly
    // visible rows at the ends.
    if (fixedContentSize > -1) return static_cast<int>(std::floor(fixedContentSize / size)) + 2;
    engine::ui::RectTransform* own = cachedRectTransform();
    const float length = own == nullptr ? 0.0f : (horizontal ? own->size().x : own->size().y);
    return static_cast<int>(length / size + 2);
}

void RecycleScroll::refreshSlotMaxCount(int maxCount) {
    if (!m_isSpawnedSlots) {
        spawnAllSlots(maxCount);
        return;
    }
    m_slotMaxCount = maxCount;
    refreshScroll(true);
}

void RecycleScroll::spawnAllSlots(int maxCount) {
    if (m_isSpawnedSlots) return;
    // Without rows the list keeps its data count; the next refresh tries to spawn again.
    m_slotMaxCount = maxCount;
    engine::ui::RectTransform* parent = content.get();
    if (parent == nullptr) {
        DebugManager::LogError("RecycleScroll " + gameObject().name() + " has no content to spawn its rows under");
        return;
    }
    auto spawn = [&] { return ObjectPool::Spawn<RecycleScrollSlot>(slotPoolName, {0, 0, 0}, &parent->gameObject()); };
    // The row size is read from a live row, so one is spawned before the count can be worked out;
    // it becomes row 0 in the loop below.
    RecycleScrollSlot* first = spawn();
    if (first == nullptr) {
        DebugManager::LogError("RecycleScroll " + gameObject().name() + ": no row pool " + slotPoolName);
        return;
    }
    m_baseSlot = first;
    const int count = totalSlotSpawnCount();
    if (count <= 0) {
        // A row of no size would need endless rows to fill the view.
        DebugManager::LogError("RecycleScroll " + gameObject().name() + ": the row of " + slotPoolName + " has no size");
        // Forgetting the row before it is recycled puts slotSize back to -1, so the list does not
        // measure a row it no longer owns.
        m_baseSlot = {};
        ObjectPool::Recycle(first);
        return;
    }
    // Has to be true before the closing refreshSlotMaxCount call, which would otherwise come
    // straight back here and spawn again.
    m_isSpawnedSlots = true;
    m_totalSlotList.clear();
    m_sortedSlotList.clear();
    for (int i = 0; i < count; ++i) {
        RecycleScrollSlot* slot = i == 0 ? first : spawn();
        // When the pool yields no more rows, the list carries on with those it has.
        if (slot == nullptr) break;
        resetSlotOffset(*slot);
        if (engine::ui::RectTransform* r = slot->cachedRectTransform()) r->setAnchoredPosition(layoutPosition(i));
        // Placing the row also writes its position across the axis, so the offsets there are
        // zeroed again.
        resetSlotOffset(*slot);
        // Set before the closing refresh, so the link is there when initSlot first runs.
        slot->parentScroll = this;
        m_totalSlotList.emplace_back(slot);
        m_sortedSlotList.emplace_back(slot);
    }
    refreshSlotMaxCount(maxCount);
}

void RecycleScroll::refreshScroll(bool syncSlotIndexWithPosition) {
    if (!m_isSpawnedSlots) return;
    for (auto& ref : m_totalSlotList) {
        RecycleScrollSlot* slot = ref.get();
        if (slot == nullptr) continue;
        if (syncSlotIndexWithPosition)
            slot->initSlot(calculateSlotIndex(slot->currentSlotPosition()));
        else
            slot->refreshSlot();
    }
    const float size = slotSize();
    if (engine::ui::RectTransform* c = content.get(); c != nullptr && size > 0) {
        const float length = size * static_cast<float>(m_slotMaxCount);
        if (horizontal)
            c->setWidth(length);
        else
            c->setHeight(length);
    }
}

// Movement is stopped first, or leftover scroll speed would carry the content away from the
// requested position.
void RecycleScroll::setContentPosition(engine::Vector2 position) {
    stopMovement();
    if (engine::ui::RectTransform* c = content.get()) c->setAnchoredPosition(position);
    refreshScroll(true);
}

void RecycleScroll::resetSlotOffset(RecycleScrollSlot& slot) {
    engine::ui::RectTransform* r = slot.cachedRectTransform();
    if (r == nullptr) return;
    engine::Vector2 low = r->offsetMin();
    engine::Vector2 high = r->offsetMax();
    if (horizontal) {
        low.y = 0;
        high.y = 0;
    } else {
        low.x = 0;
        high.x = 0;
    }
    r->setOffsetMin(low);
    r->setOffsetMax(high);
}

int RecycleScroll::calculateSlotIndex(float slotPosition) const {
    const float size = slotSize();
    if (!(size > 0)) return -1;
    if (horizontal ? slotPosition < -0.1f : slotPosition > 0.1f) return -1;
    return static_cast<int>(std::fabs(slotPosition) / size + 0.5f);
}

engine::Vector2 RecycleScroll::layoutPosition(int index) const {
    const float at = static_cast<float>(index) * slotSize();
    return horizontal ? engine::Vector2{at, 0} : engine::Vector2{0, -at};
}

void RecycleScroll::placeAt(RecycleScrollSlot& slot, float axisPosition) {
    engine::ui::RectTransform* r = slot.cachedRectTransform();
    if (r == nullptr) return;
    engine::Vector2 p = r->anchoredPosition();
    (horizontal ? p.x : p.y) = axisPosition;
    r->setAnchoredPosition(p);
    resetSlotOffset(slot);
    // The index comes from the new position, so the row must be placed exactly on the grid of row
    // sizes.
    slot.initSlot(calculateSlotIndex(axisPosition));
}

// Needs a list that is not empty and has no destroyed rows; onFrame ensures both beforehand. The
// target is taken from the last row before the rotation changes which row is last.
void RecycleScroll::moveFirstToEnd() {
    RecycleScrollSlot* first = m_sortedSlotList.front().get();
    RecycleScrollSlot* last = m_sortedSlotList.back().get();
    const float step = horizontal ? slotSize() : -slotSize();
    const float to = last->currentSlotPosition() + step;
    std::rotate(m_sortedSlotList.begin(), m_sortedSlotList.begin() + 1, m_sortedSlotList.end());
    placeAt(*first, to);
}

void RecycleScroll::moveLastToFront() {
    RecycleScrollSlot* first = m_sortedSlotList.front().get();
    RecycleScrollSlot* last = m_sortedSlotList.back().get();
    const float step = horizontal ? -slotSize() : slotSize();
    const float to = first->currentSlotPosition() + step;
    // Rotating through reverse iterators shifts the order right by one: a, b, c becomes c, a, b.
    std::rotate(m_sortedSlotList.rbegin(), m_sortedSlotList.rbegin() + 1, m_sortedSlotList.rend());
    placeAt(*last, to);
}

void RecycleScroll::onActivate() {
    if (isResetContentsPosition) setContentPosition({0, 0});
}

void RecycleScroll::onFrame() {
    engine::ui::RectTransform* c = content.get();
    const float size = slotSize();
    if (c == nullptr || !(size > 0) || m_baseSlot.get() == nullptr) return;
    const float p = horizontal ? c->anchoredPosition().x : c->anchoredPosition().y;
    // m_totalMovePosition holds the movement not yet turned into row steps. It is updated even
    // while the list has no data, so the scroll distance is not lost.
    if (p != m_lastInitSlotPosition) {
        m_totalMovePosition += p - m_lastInitSlotPosition;
        m_lastInitSlotPosition = p;
    }
    if (m_slotMaxCount < 1) return;
    // A row destroyed from outside leaves the list rather than leaving a hole in it.
    std::erase_if(m_sortedSlotList, [](const engine::Ref<RecycleScrollSlot>& s) { return s.get() == nullptr; });
    if (m_sortedSlotList.empty()) return;
    // Advancing moves horizontal content towards negative x, so the signs mirror the vertical case
    // and the settled remainder lies above -size and up to 0.
    if (horizontal) {
        for (int n = 0; m_totalMovePosition <= -size && n < m_slotMaxCount; ++n) {
            m_totalMovePosition += size;
            moveFirstToEnd();
        }
        for (int n = 0; m_totalMovePosition > 0 && n < m_slotMaxCount; ++n) {
            m_totalMovePosition -= size;
            moveLastToFront();
        }
    } else {
        // With rows of 64, scrolling from 0 to 150 moves two rows and leaves 22. Scrolling back to
        // 100 makes that -28, so one row returns and 36 remains. The settled remainder is at least
        // 0 and below size. The cap on n limits the work of one frame; steps left over stay in the
        // remainder for the next frames.
        for (int n = 0; m_totalMovePosition >= size && n < m_slotMaxCount; ++n) {
            m_totalMovePosition -= size;
            moveFirstToEnd();
        }
        for (int n = 0; m_totalMovePosition < 0 && n < m_slotMaxCount; ++n) {
            m_totalMovePosition += size;
            moveLastToFront();
        }
    }
}
