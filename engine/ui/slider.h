#pragma once

#include "engine/math/vector.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/util/action.h"

namespace engine::ui {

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

}  // namespace engine::ui
