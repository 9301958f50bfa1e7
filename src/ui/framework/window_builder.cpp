/*
 * Assembles window hierarchies in code from small steps that each create a node or add a component
 * and return a reference to it for further setup. The larger helpers are built from the smaller
 * ones: button uses node, image, stretched and label, and recycleList uses node and image. The
 * builder itself holds only the window's root, where the bindings live.
 */
#include "ui/framework/window_builder.h"

#include "core/i18n_text.h"
#include "engine/ui/mask.h"
#include "ui/framework/button.h"
#include "ui/framework/recycle_scroll.h"

WindowBuilder::WindowBuilder(engine::GameObject& root) : root_(root) { engine::ui::rectOf(root); }

UIBindings& WindowBuilder::bindings() {
    // Looked up before being added, so repeated calls share one UIBindings on the root.
    if (auto* b = root_.getComponent<UIBindings>()) return *b;
    return root_.addComponent<UIBindings>();
}

engine::GameObject& WindowBuilder::node(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size) {
    auto& n = parent.createChild(std::move(name));
    auto& r = engine::ui::rectOf(n);
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return n;
}

engine::GameObject& WindowBuilder::stretched(engine::GameObject& parent, std::string name) {
    auto& n = parent.createChild(std::move(name));
    engine::ui::rectOf(n).stretchToParent();
    return n;
}

engine::ui::Image& WindowBuilder::image(engine::GameObject& node, engine::Color color) {
    auto& img = node.addComponent<engine::ui::Image>();
    img.color = color;
    return img;
}

engine::ui::Text& WindowBuilder::label(engine::GameObject& node, const std::string& textOrKey, int fontSize, bool isKey) {
    auto& text = node.addComponent<engine::ui::Text>();
    text.fontSize = fontSize;
    // A key is only stored on an I18NText beside the Text; the Text itself receives no string
    // here. Plain text is written straight away.
    if (isKey)
        node.addComponent<I18NText>().id = textOrKey;
    else
        text.setText(textOrKey);
    return text;
}

Button& WindowBuilder::button(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                              const std::string& labelKey) {
    auto& n = node(parent, std::move(name), position, size);
    image(n, engine::Color::bytes(70, 110, 190));
    auto& b = n.addComponent<Button>();
    auto& text = stretched(n, "Label");
    // The label is always treated as a key, so callers pass something like "UI_OK" and not
    // finished wording.
    label(text, labelKey, 26, true);
    return b;
}

RecycleScroll& WindowBuilder::recycleList(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                                          std::string rowPool, bool horizontal, engine::Color background) {
    auto& view = node(parent, std::move(name), position, size);
    image(view, background);
    view.addComponent<engine::ui::Mask>();
    auto& content = view.createChild("Content");
    auto& r = engine::ui::rectOf(content);
    // The content starts at the view's top edge (vertical) or left edge (horizontal).
    r.setAnchorMin(horizontal ? engine::Vector2{0, 0} : engine::Vector2{0, 1});
    r.setAnchorMax(horizontal ? engine::Vector2{0, 1} : engine::Vector2{1, 1});
    // The pivot sits on the same edge as the anchors, so a growing content extends away from it:
    // downward when vertical, to the right when horizontal.
    r.setPivot(horizontal ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 1});
    // Across the scroll direction the anchors span the view, so a zero delta means exactly its
    // width or height. Along the scroll direction it means zero length until a size is set.
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
    auto& scroll = view.addComponent<RecycleScroll>();
    scroll.horizontal = horizontal;
    scroll.vertical = !horizontal;
    scroll.content = &r;
    scroll.slotPoolName = std::move(rowPool);
    return scroll;
}

// Anchors a row to the leading edge of its parent in the same way as recycleList's content, so
// both must use the same direction.
void WindowBuilder::layoutRow(engine::GameObject& row, float rowSize, bool horizontal) {
    auto& r = engine::ui::rectOf(row);
    r.setAnchorMin(horizontal ? engine::Vector2{0, 0} : engine::Vector2{0, 1});
    r.setAnchorMax(horizontal ? engine::Vector2{0, 1} : engine::Vector2{1, 1});
    r.setPivot(horizontal ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 1});
    // rowSize applies along the scroll direction only: 80 gives a vertical row {0, 80}, full width
    // and 80 high, and a horizontal row {80, 0}, 80 wide and full height.
    r.setSizeDelta(horizontal ? engine::Vector2{rowSize, 0} : engine::Vector2{0, rowSize});
    r.setAnchoredPosition({0, 0});
}
