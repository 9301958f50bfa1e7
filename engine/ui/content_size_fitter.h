#pragma once

#include "engine/scene/behaviour.h"

namespace engine::ui {

// Sizes its rectangle to the preferred size of the layout group on the same node.
class ContentSizeFitter : public Behaviour {
    VELOR_CLASS(ContentSizeFitter)
public:
    bool fitWidth = false;
    bool fitHeight = true;
    void fit();
    void onLateFrame() override { fit(); }
};

}  // namespace engine::ui
