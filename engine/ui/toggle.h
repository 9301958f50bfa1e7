#pragma once

#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/util/action.h"

namespace engine::ui {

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

}  // namespace engine::ui
