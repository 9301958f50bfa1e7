#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

// Something drawn in a layout rectangle; with raycastTarget it also takes pointer hits.
class Graphic : public Behaviour {
    VELOR_CLASS(Graphic)
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const { return rectOf(gameObject()); }
};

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

// A label. Its text may carry rich-text tags (see rich_text.h).
class Text : public Graphic {
    VELOR_CLASS(Text)
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    int fontSize = 24;
    Alignment alignment = Alignment::MiddleCenter;
    bool richText = true;

    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    // Stores the text when it differs from the current one (the drawing is then rebuilt).
    void setText(std::string text);
    // How many times the text really changed.
    int revision() const { return revision_; }
    // The runs to draw, and the text as the player reads it.
    std::vector<TextRun> runs() const;
    std::string displayedText() const;

private:
    std::string text_;
    int revision_ = 0;
};

// Clips what its subtree draws, and where it takes hits, to its own rectangle.
class Mask : public Behaviour {
    VELOR_CLASS(Mask)
};

}  // namespace engine::ui
