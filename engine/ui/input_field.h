#pragma once

#include <string>
#include <string_view>

#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/action.h"

namespace engine::ui {

// A one-line text field. A click focuses it; typed text (UTF-8) goes in at the end up to the
// character limit (counted in code points; 0 = none); Return or a click elsewhere ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
    VELOR_CLASS(InputField)
public:
    enum class ContentType { Standard, IntegerNumber };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    Action<const std::string&> onValueChanged;
    Action<const std::string&> onEndEdit;
    // The label that shows the text (optional).
    Ref<Text> textComponent;

    const std::string& text() const { return text_; }
    // Replaces the text, cut to the limit and the content type; fires onValueChanged on a change.
    void setText(std::string text);
    bool isFocused() const { return focused_; }
    void activateInputField();
    void deactivateInputField();

    void onPointerClick(PointerEventData& data) override;
    void onFrame() override;
    void onDeactivate() override;

    // The field that has the keyboard focus, or nullptr.
    static InputField* focused();

private:
    std::string filtered(std::string_view text) const;
    // Shows the text, and while focused the input method's composition after it.
    void showText();
    std::string text_;
    std::string shownComposition_;
    bool focused_ = false;
};

}  // namespace engine::ui
