/*
 * Runs a horizontal pager: pages taken from a pool are laid out evenly around the content's
 * centre, and after that scrolling moves only the content. Pointer events just set the drag state;
 * onFrame does the movement, following the pointer during a drag and easing towards the target
 * page otherwise. spawnAllSlots has to fill the page list first, since onFrame does nothing while
 * it is empty. Layout and page lookup both use the first page's width as their unit.
 */
#include "ui/framework/snap_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "core/debug_manager.h"
#include "core/object_pool.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "ui/framework/snap_scroll_slot.h"

int SnapScrollRect::totalSlotCount() {
    // A missing content counts as an answer too: the 0 is kept even if content is assigned later.
    if (!m_totalSlotCount) {
        engine::ui::RectTransform* c = content.get();
        m_totalSlotCount = c == nullptr ? 0 : static_cast<int>(c->gameObject().childCount());
    }
    return *m_totalSlotCount;
}

float SnapScrollRect::pageSize() const {
    SnapScrollSlot* base = m_baseSlot.get();
    engine::ui::RectTransform* rect = base == nullptr ? nullptr : base->cachedRectTransform();
    // -1 stands for no usable first page; callers test for a size above 0, which also rejects a
    // zero width.
    return rect == nullptr ? -1.0f : rect->size().x;
}

std::optional<float> SnapScrollRect::pagePosition(int index) const {
    if (index < 0 || index >= static_cast<int>(m_slotList.size())) return std::nullopt;
    SnapScrollSlot* page = m_slotList[static_cast<std::size_t>(index)].get();
    engine::ui::RectTransform* rect = page == nullptr ? nullptr : page->cachedRectTransform();
    if (rect == nullptr) return std::nullopt;
    // The content moves opposite to the page: with three pages 100 wide at -100, 0 and 100, page 0
    // is shown at content x 100 and page 2 at -100.
    return -rect->anchoredPosition().x;
}

int SnapScrollRect::pageAt(float contentX) const {
    const float size = pageSize();
    const int count = static_cast<int>(m_slotList.size());
    if (!(size > 0) || count == 0) return 0;
    const float firstX = -(size * static_cast<float>(count - 1) * 0.5f);
    // The inverse of pagePosition, rounded: with three pages of 100, firstX is -100, so content x
    // 60 gives 0.4 and page 0, while 40 gives 0.6 and page 1. The clamp covers content dragged
    // past either end.
    const int index = static_cast<int>(std::lround((-contentX - firstX) / size));
    return std::clamp(index, 0, count - 1);
}

engine::Vector2 SnapScrollRect::pointerPosition() const {
    engine::Vector2 screen = m_currentPosition;
    bool found = false;
    // Matching the id keeps other fingers from moving the content; the mouse is read only when no
    // touch matches.
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.fingerId != m_pointerId) continue;
        screen = t.position;
        found = true;
    }
    if (!found && engine::Input::mouseButton(0)) {
        screen = engine::Input::mousePosition();
        found = true;
    }
    // With no pointer to read, the last position makes dx 0. It is in canvas units already and
    // must not be converted again.
    if (!found) return m_currentPosition;
    engine::ui::Canvas* canvas = engine::ui::canvasOf(gameObject());
    return canvas == nullptr ? screen : canvas->screenToCanvas(screen);
}

void SnapScrollRect::spawnAllSlots(int /*slotMaxCount*/) {
    if (m_isSpawned) return;
    engine::ui::RectTransform* parent = content.get();
    if (parent == nullptr) {
        DebugManager::LogError("SnapScrollRect " + gameObject().name() + " has no content to spawn its pages under");
        return;
    }
    m_slotList.clear();
    for (int i = 0; i < totalSlotSpawnCount; ++i) {
        auto* page = ObjectPool::Spawn<SnapScrollSlot>(slotPoolName, {0, 0, 0}, &parent->gameObject());
        if (page == nullptr) {
            DebugManager::LogError("SnapScrollRect " + gameObject().name() + ": no page pool " + slotPoolName);
            break;
        }
        page->parentScroll = this;
        if (i == 0) m_baseSlot = page;
        m_slotList.emplace_back(page);
        if (i == 0 && !(pageSize() > 0)) {
            // Pages of no width cannot be told apart.
            DebugManager::LogError("SnapScrollRect " + gameObject().name() + ": the page of " + slotPoolName + " has no width");
            break;
        }
    }
    if (!(pageSize() > 0)) {
        // Nothing is kept; the next call tries again.
        for (auto& page : m_slotList) ObjectPool::Recycle(page.get());
        m_slotList.clear();
        m_baseSlot = {};
        return;
    }
    m_isSpawned = true;
    // The pages must be placed first, because setViewToSlot reads its target from the page's
    // position.
    refreshSlots();
    setViewToSlot(0, false);
}

void SnapScrollRect::refreshSlots() {
    const float size = pageSize();
    if (!(size > 0)) return;
    const int count = static_cast<int>(m_slotList.size());
    const float firstX = -(size * static_cast<float>(count - 1) * 0.5f);
    for (int i = 0; i < count; ++i) {
        SnapScrollSlot* page = m_slotList[static_cast<std::size_t>(i)].get();
        if (page == nullptr) continue;
        if (engine::ui::RectTransform* r = page->cachedRectTransform()) {
            // Four pages of 100 sit at -150, -50, 50 and 150.
            r->setAnchoredPosition({firstX + size * static_cast<float>(i), r->anchoredPosition().y});
        }
        page->initSlot(i);
    }
    if (engine::ui::RectTransform* c = content.get()) c->setWidth(size * static_cast<float>(count));
}

void SnapScrollRect::setViewToSlot(int slotIndex, bool isLerp) {
    const int count = static_cast<int>(m_slotList.size());
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs a low bound
    // no greater than the high one.
    m_targetIndex = std::clamp(slotIndex, 0, std::max(0, count - 1));
    if (isLerp) return;
    engine::ui::RectTransform* c = content.get();
    if (c == nullptr) return;
    const std::optional<float> x = pagePosition(m_targetIndex);
    if (!x) DebugManager::LogError("Slot index : " + std::to_string(slotIndex) + " is out of range");
    c->setAnchoredPosition({x.value_or(0.0f), 0});
}

void SnapScrollRect::onPointerDown(engine::ui::PointerEventData& data) {
    if (!isInteractable()) return;
    m_velocity = {};
    m_bestVelocity = {};
    m_pointerId = data.pointerId;
    engine::ui::Canvas* canvas = engine::ui::canvasOf(gameObject());
    m_currentPosition = canvas == nullptr ? data.position : canvas->screenToCanvas(data.position);
    // Both positions start at the pointer, so the first dragged frame does not jump by the
    // distance from an earlier drag.
    m_previousPosition = m_currentPosition;
    m_isDragging = true;
}

void SnapScrollRect::onPointerUp(engine::ui::PointerEventData&) { m_isDragging = false; }

void SnapScrollRect::onActivate() { m_isDragging = false; }

void SnapScrollRect::onFrame() {
    engine::ui::RectTransform* c = content.get();
    if (c == nullptr || m_slotList.empty()) return;
    engine::Vector2 position = c->anchoredPosition();
    if (m_isDragging) {
        m_currentPosition = pointerPosition();
        const float dx = m_currentPosition.x - m_previousPosition.x;
        m_velocity = {dx, 0};
        if (m_bestVelocity.x < std::fabs(dx)) m_bestVelocity = m_velocity;
        m_previousPosition = m_currentPosition;
        // Past the first or last page the content follows the pointer less the further it goes.
        const float first = pagePosition(0).value_or(0.0f);
        const float last = pagePosition(static_cast<int>(m_slotList.size()) - 1).value_or(0.0f);
        const float overshoot = position.x > first ? position.x - first : (position.x < last ? last - position.x : 0.0f);
        // At 20 units past the end the factor is 1 / 1.7, about 0.59, so a 10 unit move shifts the
        // content by about 5.9.
        if (overshoot > 0) m_velocity = m_velocity * (1.0f / (1.0f + 0.035f * overshoot));
        m_targetIndex = pageAt(position.x);
        c->setAnchoredPosition({position.x + m_velocity.x, position.y});
        return;
    }
    if (m_bestVelocity.x >= kFlickVelocity)
        setViewToSlot(m_targetIndex - 1, true);
    else if (m_bestVelocity.x <= -kFlickVelocity)
        setViewToSlot(m_targetIndex + 1, true);
    // Cleared so that one flick turns one page, not another on each following frame.
    m_bestVelocity = {};
    const float target = pagePosition(m_targetIndex).value_or(0.0f);
    // At 60 frames a second t is about 0.18; the cap at 1 keeps a long frame from passing the
    // target.
    const float t = std::min(1.0f, engine::Time::unscaledDeltaTime() * kSnapSpeed);
    c->setAnchoredPosition({position.x + (target - position.x) * t, position.y});
}
