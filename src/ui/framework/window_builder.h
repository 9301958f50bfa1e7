#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

class Button;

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
