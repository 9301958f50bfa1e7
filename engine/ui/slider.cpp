/*
 * Pointer positions become a fraction of the rectangle's width, then a value. Changes to the
 * value, including those caused by a new range or rounding mode, go through setValue(), which
 * stores before it notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void Slider::setRange(float min, float max) {
    min_ = min;
    // A max below min is raised to min, since std::clamp needs ordered bounds.
    max_ = std::max(min, max);
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    whole_ = whole;
    setValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setValue(float value) {
    float v = std::clamp(value, min_, max_);
    if (whole_) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(v);
}

void Slider::setFromScreen(Vector2 screen) {
    if (!isInteractable()) return;
    Canvas* canvas = canvasOf(gameObject());
    if (canvas == nullptr) return;
    auto& r = rectOf(gameObject());
    const Vector3 local = transform().inverseTransformPoint(canvas->screenToWorld(screen));
    const Rect rect = r.rect();
    // With left edge -50 and width 100, local x 25 gives 0.75; a range of 0 to 10 makes that 7.5,
    // or 8 in whole numbers.
    const float t = rect.width > 0 ? std::clamp((local.x - rect.x) / rect.width, 0.0f, 1.0f) : 0.0f;
    setValue(min_ + (max_ - min_) * t);
}

void Slider::onPointerDown(PointerEventData& data) { setFromScreen(data.position); }
void Slider::onDrag(PointerEventData& data) { setFromScreen(data.position); }

}  // namespace engine::ui
