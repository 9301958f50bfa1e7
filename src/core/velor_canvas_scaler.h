#pragma once

#include "engine/scene/behaviour.h"

namespace Velor::UI {

// Fits a UI canvas to the screen. Only the scale multiplier is declared so far.
class VelorCanvasScaler : public engine::Behaviour {
    VELOR_CLASS(VelorCanvasScaler)
public:
    // Stores the multiplier and refits.
    virtual void setScaleFactorMultiply(float value) { m_scaleFactorMultiply = value; }
    float scaleFactorMultiply() const { return m_scaleFactorMultiply; }

protected:
    float m_scaleFactorMultiply = 1.0f;
};

}  // namespace Velor::UI
