/*
 * Keeps the fill amount within 0 to 1; setNativeSize leaves the rectangle alone without a sprite.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine::ui {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::setNativeSize() {
    if (!sprite_) return;
    RectTransform& r = rectTransform();
    r.setWidth(sprite_->width);
    r.setHeight(sprite_->height);
}

}  // namespace engine::ui
