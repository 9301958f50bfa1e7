#pragma once

#include "engine/core/object.h"
#include "ui/hud/stand_in_window.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The loading screen's window; it is gone once the loading root is destroyed.
class UIWindowLoadingIngameScene : public StandInWindow<UIWindowLoadingIngameScene> {
    VELOR_CLASS(UIWindowLoadingIngameScene)
public:
    // The stage text with its percentage, and the progress bar (a horizontal fill of 0 to 1).
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Image> progressBar;
};
