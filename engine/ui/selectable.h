#pragma once

#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/util/action.h"

namespace engine::ui {

// Base of the controls the player operates. A control ignores the pointer while it, or a canvas
// group above it, is not interactable.
class Selectable : public Behaviour {
    VELOR_CLASS(Selectable)
public:
    bool interactable = true;
    bool isInteractable() const;
};

// An on/off switch toggled by a click.
class Toggle : public Selectable, public IPointerClickHandler {
    VELOR_CLASS(Toggle)
public:
    Action<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the state; the change event fires when it really changes.
    void setIsOn(bool on);
    void onPointerClick(PointerEventData& data) override;

private:
    bool isOn_ = false;
};

// A value between min and max set by dragging along its rectangle (left to right).
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
    VELOR_CLASS(Slider)
public:
    Action<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void setRange(float min, float max);
    void setWholeNumbers(bool whole);
    float value() const { return value_; }
    float normalizedValue() const;
    // Clamps (and rounds for whole numbers); a real change fires onValueChanged, from code too.
    void setValue(float value);

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;

private:
    void setFromScreen(Vector2 screen);
    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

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
