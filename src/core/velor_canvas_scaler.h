#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas.h"

namespace Velor::UI {

// Fits its UI canvas to the screen through the canvas's camera: the canvas keeps the reference
// resolution along the screen's relatively shorter side, and the low-graphics mode scales it down.
class VelorCanvasScaler : public engine::Behaviour {
    VELOR_CLASS(VelorCanvasScaler)
public:
    // Stores the multiplier and refits at once.
    virtual void setScaleFactorMultiply(float value);
    float scaleFactorMultiply() const { return m_scaleFactorMultiply; }
    // Stores the pixels-per-unit multiplier and refits at once.
    void setPixelPerUnitMultiply(float value);
    // The refit.
    void refreshResolution();

    engine::Vector2 m_referenceResolution{1280.0f, 720.0f};

    void onActivate() override;
    void onFrame() override { refreshResolution(); }

protected:
    float m_scaleFactorMultiply = 1.0f;
    float m_pixelPerUnitMultiply = 1.0f;
    engine::Ref<engine::ui::Canvas> m_canvas;
};

}  // namespace Velor::UI
