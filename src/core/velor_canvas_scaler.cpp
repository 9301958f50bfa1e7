/*
 * Sizes and scales a canvas so that it fills its camera's view, and repeats this on activation, on
 * each frame and after a multiplier changes. Values are written only where they differ, so a frame
 * with nothing new leaves the canvas alone.
 */
#include "core/velor_canvas_scaler.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace Velor::UI {

void VelorCanvasScaler::setScaleFactorMultiply(float value) {
    m_scaleFactorMultiply = value;
    refreshResolution();
}

void VelorCanvasScaler::setPixelPerUnitMultiply(float value) {
    m_pixelPerUnitMultiply = value;
    refreshResolution();
}

void VelorCanvasScaler::onActivate() {
    m_canvas = gameObject().getComponent<engine::ui::Canvas>();
    refreshResolution();
}

void VelorCanvasScaler::refreshResolution() {
    engine::ui::Canvas* canvas = m_canvas.get();
    // A setter can run before onActivate has stored the canvas, hence the direct lookup.
    if (canvas == nullptr) canvas = gameObject().getComponent<engine::ui::Canvas>();
    engine::Camera* camera = canvas == nullptr ? nullptr : canvas->worldCamera.get();
    if (canvas == nullptr || camera == nullptr) return;
    const engine::Vector3 corner = camera->viewportToScreen({1, 1, 0});
    const float sw = corner.x;
    const float sh = corner.y;
    const float fx = sw / m_referenceResolution.x;
    const float fy = sh / m_referenceResolution.y;
    const engine::Vector3 lo = camera->viewportToWorld({0, 0, 0});
    const engine::Vector3 hi = camera->viewportToWorld({1, 1, 0});
    engine::Vector2 size;
    float f;
    float u;
    // The smaller ratio decides which side keeps the reference size. With the default reference, a
    // 2400 x 1080 screen gives ratios 1.875 and 1.5, so the height stays 720 and the width becomes
    // 2400 / 1.5 = 1600.
    if (fx < fy) {
        size = {std::max(sw * 0.5f, m_referenceResolution.x), sh / fx};
        f = fx;
        // World units per canvas unit along the kept side.
        u = (hi.x - lo.x) / size.x;
    } else {
        size = {sw / fy, std::max(sh * 0.5f, m_referenceResolution.y)};
        f = fy;
        u = (hi.y - lo.y) / size.y;
    }
    engine::ui::RectTransform& rect = canvas->rectTransform();
    if (canvas->transform().localScale().x != u) canvas->transform().setLocalScale({u, u, u});
    const engine::Vector2 now = rect.size();
    if (now.x != size.x) rect.setWidth(size.x);
    if (now.y != size.y) rect.setHeight(size.y);
    if (canvas->scaleFactor() != f * m_scaleFactorMultiply) canvas->setScaleFactor(f * m_scaleFactorMultiply);
    if (canvas->referencePixelsPerUnit != m_pixelPerUnitMultiply * 100.0f) canvas->referencePixelsPerUnit = m_pixelPerUnitMultiply * 100.0f;
}

}  // namespace Velor::UI
