/*
 * Sizes canvases and converts points between screen pixels, canvas units and world units. Screen
 * canvases work from a scale factor and the screen centre, while world canvases work through a
 * camera and their transform. The free functions walk from an object up through its parents to
 * combine group settings or find the owning canvas.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine::ui {

void Canvas::onCreate() { fitToScreen(); }

namespace {
Camera* viewOf(const Canvas& canvas) {
    if (Camera* c = canvas.worldCamera.get()) return c;
    return Camera::main();
}
}  // namespace

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) {
        const Camera* camera = viewOf(*this);
        if (camera == nullptr || camera->orthographicSize <= 0.0f) return 1.0f;
        // Pixels per world unit times the canvas's world scale: height 720, orthographic size 5
        // and scale 0.01 give 72 * 0.01 = 0.72.
        return static_cast<float>(Screen::height()) / (2.0f * camera->orthographicSize) * transform().lossyScale().y;
    }
    if (scaleFactor_ > 0.0f) return scaleFactor_;
    // Geometric mean of the width and height fits: neither axis dominates.
    const float w = static_cast<float>(Screen::width()) / kReferenceResolution.x;
    // On a 2560 by 720 screen the fits are 2 and 1, so the factor is about 1.41 and the canvas
    // measures about 1810 by 509 units.
    const float h = static_cast<float>(Screen::height()) / kReferenceResolution.y;
    return std::sqrt(w * h);
}

void Canvas::fitToScreen() {
    if (renderMode == RenderMode::WorldSpace) return;
    const float f = scaleFactor();
    RectTransform& r = rectTransform();
    r.setAnchors({0.5f, 0.5f});
    r.setPivot({0.5f, 0.5f});
    r.setSizeDelta({static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f});
    // Only a root canvas gets the world scale and origin; a nested one keeps its own scale and
    // position.
    if (gameObject().parent() == nullptr) {
        const float s = 1.0f / kCanvasUnitsPerWorldUnit;
        transform().setLocalScale({s, s, s});
        transform().setLocalPosition({0, 0, 0});
    }
}

Vector2 Canvas::screenToCanvas(Vector2 screen) const {
    // This calls screenToWorld in world mode, and screenToWorld calls back here only in screen
    // mode, so the two cannot recurse endlessly.
    if (renderMode == RenderMode::WorldSpace) return transform().inverseTransformPoint(screenToWorld(screen)).xy();
    const float f = scaleFactor();
    // Moves the origin from the bottom left corner to the screen centre: at 1280 by 720 with
    // factor 1, pixel (0, 0) becomes (-640, -360).
    return {(screen.x - Screen::width() * 0.5f) / f, (screen.y - Screen::height() * 0.5f) / f};
}

Vector2 Canvas::canvasToScreen(Vector2 canvas) const {
    if (renderMode == RenderMode::WorldSpace) return worldToScreen(transform().transformPoint({canvas.x, canvas.y, 0}));
    const float f = scaleFactor();
    return {canvas.x * f + Screen::width() * 0.5f, canvas.y * f + Screen::height() * 0.5f};
}

Vector3 Canvas::screenToWorld(Vector2 screen) const {
    if (renderMode == RenderMode::WorldSpace) {
        const Camera* camera = viewOf(*this);
        if (camera == nullptr) return {screen.x, screen.y, 0};
        Vector3 w = camera->screenToWorld({screen.x, screen.y, 0});
        // The camera's depth is replaced so that the point lies at the canvas's own z.
        w.z = transform().position().z;
        return w;
    }
    const Vector2 c = screenToCanvas(screen);
    return transform().transformPoint({c.x, c.y, 0});
}

Vector2 Canvas::worldToScreen(Vector3 world) const {
    if (renderMode == RenderMode::WorldSpace) {
        const Camera* camera = viewOf(*this);
        return camera == nullptr ? world.xy() : camera->worldToScreen(world).xy();
    }
    const Vector3 local = transform().inverseTransformPoint(world);
    return canvasToScreen(local.xy());
}

std::vector<Canvas*> Canvas::activeInDrawOrder() {
    Scene* scene = Scene::current();
    if (scene == nullptr) return {};
    std::vector<Canvas*> out;
    // Nested canvases are left out; only the topmost canvas of each tree is listed.
    for (Canvas* c : scene->findAll<Canvas>(false))
        if (canvasOf(c->gameObject()) == c && (c->gameObject().parent() == nullptr || canvasOf(*c->gameObject().parent()) == nullptr))
            out.push_back(c);
    // A stable sort keeps canvases of equal sort order in the order the scene returned them.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

float effectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g != nullptr && g->enabled()) a *= g->alpha;
    return a;
}

bool raycastsAllowed(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g != nullptr && g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

bool interactionAllowed(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g != nullptr && g->enabled() && !g->interactable) return false;
    return true;
}

// The walk starts at the object itself and does not test whether the canvas is enabled.
Canvas* canvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine::ui
