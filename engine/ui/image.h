#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// A sprite in a rectangle, drawn whole or filled part way (gauges, cool-downs).
class Image : public Graphic {
    VELOR_CLASS(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0 starts a horizontal fill at the left (a vertical one at the bottom, a radial one at the top).
    int fillOrigin = 0;
    bool fillClockwise = true;
    // A named material ("Blur", "Grey"); empty draws plainly.
    std::string material;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size (one pixel per canvas unit).
    void setNativeSize();

private:
    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
