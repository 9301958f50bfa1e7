#pragma once

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/framework/recycle_scroll_slot.h"

class RecycleScroll;

// A row of the desktop demonstration list: a striped bar that names its data row.
class DemoListRow : public RecycleScrollSlot {
    VELOR_CLASS(DemoListRow)
public:
    static constexpr const char* kTemplateName = "UI/@DemoListRow";
    static constexpr const char* kPoolName = "@DemoListRow";
    static constexpr float kRowHeight = 64.0f;
    static constexpr int kDemoRowCount = 1000;

    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> label;

    void initSlot(int slotIndex) override;

    // Adds the demonstration list of kDemoRowCount rows under the canvas (an ObjectPool must be in
    // the scene); nullptr when its rows cannot be pooled.
    static RecycleScroll* addDemoList(engine::GameObject& canvas);
};
