/*
 * Stores the new state before notifying, so listeners that read isOn() see it.
 */
#include "engine/ui/toggle.h"

namespace engine::ui {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(on);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace engine::ui
