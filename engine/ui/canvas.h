#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Canvas units per UI world unit: a canvas root is scaled by 1 / kCanvasUnitsPerWorldUnit.
inline constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
// The reference resolution every layout number is authored in (landscape).
inline constexpr Vector2 kReferenceResolution{1280.0f, 720.0f};

// The root of a UI tree. Canvases draw, and take pointer hits, in ascending sort order; the scaler
// fits the reference resolution to the screen, matching width and height halfway.
class Canvas : public Behaviour {
    VELOR_CLASS(Canvas)
public:
    // A screen canvas covers the screen; a world canvas stands in the world where its transform puts
    // it and is seen through its camera (the main camera when none is set), drawn over the world.
    enum class RenderMode { ScreenSpace, WorldSpace };

    int sortOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpace;
    // The camera that shows the canvas (the UI camera); none for a plain screen overlay.
    Ref<Camera> worldCamera;
    // Canvas units per sprite pixel reference (100 by default).
    float referencePixelsPerUnit = 100.0f;

    void onCreate() override;
    // Sizes the canvas to the screen in reference units (call after a screen size change); a canvas
    // whose scale factor was set by a scaler keeps that factor. A world canvas keeps its layout.
    void fitToScreen();
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Fixes the scale factor (a canvas scaler does); 0 goes back to fitting the screen.
    void setScaleFactor(float factor) { scaleFactor_ = factor; }
    // Conversions between screen pixels (origin bottom left), canvas units and UI world units.
    Vector2 screenToCanvas(Vector2 screen) const;
    Vector2 canvasToScreen(Vector2 canvas) const;
    Vector3 screenToWorld(Vector2 screen) const;
    Vector2 worldToScreen(Vector3 world) const;
    RectTransform& rectTransform() const { return rectOf(gameObject()); }

private:
    float scaleFactor_ = 0.0f;

public:
    // Every active canvas of the loaded scene, in draw order (back to front).
    static std::vector<Canvas*> activeInDrawOrder();
};

// Fades and blocks a subtree: alpha multiplies down the tree; with blocksRaycasts off nothing in
// the subtree takes pointer hits; with interactable off its controls ignore the pointer.
class CanvasGroup : public Behaviour {
    VELOR_CLASS(CanvasGroup)
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// The product of the canvas-group alphas from the object up to its canvas.
float effectiveAlpha(const GameObject& object);
// False when a canvas group above the object turns raycasts off.
bool raycastsAllowed(const GameObject& object);
// False when a canvas group above the object turns interaction off.
bool interactionAllowed(const GameObject& object);
// The canvas the object belongs to (itself or the nearest ancestor with one).
Canvas* canvasOf(const GameObject& object);

}  // namespace engine::ui
