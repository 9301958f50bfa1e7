#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class Button;
class RecycleScroll;

// The references a window template wired, by name, so one check over every template can tell that
// each is bound.
class UIBindings : public engine::Behaviour {
    VELOR_CLASS(UIBindings)
public:
    struct Binding {
        std::string name;
        std::function<bool()> isBound;
    };
    std::vector<Binding> bindings;
};

// Lays out a window template in code: nodes with layout rectangles, images, labels and buttons, and
// binds the window's references by pointer to member (each recorded in the root's UIBindings).
class WindowBuilder {
public:
    explicit WindowBuilder(engine::GameObject& root);

    engine::GameObject& root() { return root_; }
    // A child node of the given size at the given anchored position (anchors and pivot centred).
    engine::GameObject& node(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size);
    // A child node that covers its parent.
    engine::GameObject& stretched(engine::GameObject& parent, std::string name);
    engine::ui::Image& image(engine::GameObject& node, engine::Color color);
    // A label; with a text key it follows the language (I18NText).
    engine::ui::Text& label(engine::GameObject& node, const std::string& textOrKey, int fontSize, bool isKey);
    // A button with an image and a centred label bound to a text key.
    Button& button(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                   const std::string& labelKey);

    // A recycled list: a masked view of the given size that drags its content and takes the wheel,
    // with rows from the pool rowPool (see rowTemplate), vertical unless horizontal.
    RecycleScroll& recycleList(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                               std::string rowPool, bool horizontal, engine::Color background = engine::Color::bytes(20, 24, 36, 200));

    // Registers the template of a recycled list's row: a Row component on a root rowSize long along
    // the list's axis that spans the list across it, laid out so that anchored position 0 is the
    // first row's place; build adds the row's contents. Returns true to initialise a static.
    template <class Row>
    static bool rowTemplate(std::string name, float rowSize, bool horizontal, std::function<void(WindowBuilder&, Row&)> build) {
        return engine::Templates::add(std::move(name), [rowSize, horizontal, build](engine::GameObject& root) {
            WindowBuilder b(root);
            layoutRow(root, rowSize, horizontal);
            Row& row = root.addComponent<Row>();
            if (build) build(b, row);
        });
    }
    // Lays out a row root as rowTemplate does.
    static void layoutRow(engine::GameObject& row, float rowSize, bool horizontal);

    // Sets window.*member to value and records the binding under memberName.
    template <class W, class T>
    void bind(W& window, engine::Ref<T> W::*member, T* value, std::string memberName) {
        window.*member = value;
        engine::Ref<W> self(&window);
        bindings().bindings.push_back({std::move(memberName), [self, member] {
                                           W* w = self.get();
                                           return w != nullptr && static_cast<bool>(w->*member);
                                       }});
    }

private:
    UIBindings& bindings();
    engine::GameObject& root_;
};
