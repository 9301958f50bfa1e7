#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

class SnapScrollSlot;

// A horizontal carousel of pages that snaps to whole pages: a drag moves the content with the
// pointer, a release eases it to the nearest page, a quick flick to the next or previous one.
class SnapScrollRect : public engine::ui::Selectable, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
    VELOR_CLASS(SnapScrollRect)
public:
    // A flick at least this fast (canvas units per frame) turns one page.
    static constexpr float kFlickVelocity = 15.0f;
    // Share of the remaining distance eased per second.
    static constexpr float kSnapSpeed = 11.0f;

    // The pool of the page template.
    std::string slotPoolName;
    // The number of pages.
    int totalSlotSpawnCount = 0;
    engine::Ref<engine::ui::RectTransform> content;

    // The content's child count, counted on first use and then kept.
    int totalSlotCount();
    // The page the carousel moves to.
    int currentTargetIndex() const { return m_targetIndex; }
    bool isDragging() const { return m_isDragging; }
    const std::vector<engine::Ref<SnapScrollSlot>>& totalSlotList() const { return m_slotList; }

    // Spawns the pages once (the argument is not used) and shows page 0.
    void spawnAllSlots(int slotMaxCount);
    // Lays the pages side by side around the content's centre and numbers them.
    void refreshSlots();
    // Makes the page the target (clamped to the pages); without isLerp the content jumps to it.
    void setViewToSlot(int slotIndex, bool isLerp);

    void onPointerDown(engine::ui::PointerEventData& data) override;
    void onPointerUp(engine::ui::PointerEventData& data) override;
    void onActivate() override;
    void onFrame() override;

private:
    float pageSize() const;
    // The content position that shows the page; nothing when there is no such page.
    std::optional<float> pagePosition(int index) const;
    // The page nearest to a content position.
    int pageAt(float contentX) const;
    // The pointer in canvas units.
    engine::Vector2 pointerPosition() const;

    std::vector<engine::Ref<SnapScrollSlot>> m_slotList;
    engine::Ref<SnapScrollSlot> m_baseSlot;
    bool m_isSpawned = false;
    std::optional<int> m_totalSlotCount;
    int m_targetIndex = 0;
    bool m_isDragging = false;
    int m_pointerId = 0;
    engine::Vector2 m_velocity{};
    engine::Vector2 m_bestVelocity{};
    engine::Vector2 m_previousPosition{};
    engine::Vector2 m_currentPosition{};
};
