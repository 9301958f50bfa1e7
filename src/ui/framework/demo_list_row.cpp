/*
 * Supplies a demonstration list: it registers the row template, fills each row from its data index
 * and creates the pool and the scroll on demand. addDemoList must have the pool ready before the
 * list's first refresh, because that refresh spawns the rows, which then receive their indices
 * through initSlot.
 */
#include "ui/framework/demo_list_row.h"

#include <string>

#include "core/object_pool.h"
#include "engine/scene/templates.h"
#include "ui/framework/recycle_scroll.h"
#include "ui/framework/window_builder.h"

namespace {
const bool registered = WindowBuilder::rowTemplate<DemoListRow>(
    DemoListRow::kTemplateName, DemoListRow::kRowHeight, false, [](WindowBuilder& b, DemoListRow& row) {
        engine::GameObject& root = b.root();
        b.bind(row, &DemoListRow::background, &b.image(root, engine::Color::bytes(52, 60, 84)), "background");
        auto& text = b.stretched(root, "Label");
        b.bind(row, &DemoListRow::label, &b.label(text, "", 26, false), "label");
    });
}  // namespace

void DemoListRow::initSlot(int slotIndex) {
    RecycleScrollSlot::initSlot(slotIndex);
    // A negative index marks a place before the list's start; the row keeps its former text and
    // colour there.
    if (slotIndex < 0) return;
    if (auto* l = label.get()) l->setText("Row " + std::to_string(slotIndex) + " · 줄 " + std::to_string(slotIndex));
    if (auto* bg = background.get())
        bg->color = slotIndex % 2 == 0 ? engine::Color::bytes(52, 60, 84) : engine::Color::bytes(70, 82, 112);
}

RecycleScroll* DemoListRow::addDemoList(engine::GameObject& canvas) {
    // The pool is shared by name, so a second list reuses it.
    if (!ObjectPool::IsExistCreatedPool(kPoolName)) {
        engine::GameObject* base = engine::Templates::base(kTemplateName);
        if (base == nullptr) return nullptr;
        ObjectPool::CreatePool<DemoListRow>(*base, 8, false);
        // CreatePool's success is judged by looking the pool up again.
        if (!ObjectPool::IsExistCreatedPool(kPoolName)) return nullptr;
    }
    WindowBuilder b(canvas);
    RecycleScroll& list = b.recycleList(canvas, "DemoList", {440, -10}, {340, 448}, kPoolName, false);
    // 1000 rows of height 64 make the content 64000 long.
    list.refreshSlotMaxCount(kDemoRowCount);
    return &list;
}
