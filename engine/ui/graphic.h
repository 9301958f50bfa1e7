#pragma once

#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Something drawn in a layout rectangle; with raycastTarget it also takes pointer hits.
class Graphic : public Behaviour {
    VELOR_CLASS(Graphic)
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const { return rectOf(gameObject()); }
};

}  // namespace engine::ui
