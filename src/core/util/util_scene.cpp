/*
 * Gathers free functions over scene objects, pointer input, cameras and plane geometry. The
 * component getters resolve an object or one of its behaviours to the scene object and remember
 * the outcome, found or not, in maps that a handler registered with StaticReset empties. The
 * pointer conversions take their camera from CachedManager on each call and give a zero vector
 * when there is none. The other functions keep no state between calls.
 */
#include "core/util/util_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/cached_manager.h"
#include "core/velor_canvas_scaler.h"
#include "engine/app/screen.h"
#include "engine/core/static_reset.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"

namespace Util {

namespace {
// The identity of an object: its handle slot and generation, so a later object never matches.
using Key = std::pair<std::uint32_t, std::uint32_t>;

// Decides by dynamic type: a scene object is its own answer, a behaviour leads to its owner, and
// any other Object gives null.
engine::GameObject* sceneObjectOf(engine::Object& target) {
    if (auto* go = dynamic_cast<engine::GameObject*>(&target)) return go;
    if (auto* b = dynamic_cast<engine::Behaviour*>(&target)) return &b->gameObject();
    return nullptr;
}

// Entries are keyed by the target itself, so a scene object and one of its behaviours fill
// separate entries for the same component. A miss is final until clear(): a component added after
// a failed lookup is not seen. Nothing locks the maps, so calls must not overlap between threads.
template <class T>
struct Cache {
    std::map<Key, engine::Ref<T>> entries;
    std::map<Key, bool> misses;

    T* get(engine::Object& target) {
        const Key key{target.handleSlot(), target.handleGeneration()};
        // A hit returns whatever the reference yields now, without a second lookup.
        if (auto it = entries.find(key); it != entries.end()) return it->second.get();
        if (misses.count(key) != 0) return nullptr;
        engine::GameObject* go = sceneObjectOf(target);
        // A target without a scene object is recorded as a miss too, so the type test is not
        // repeated for it.
        T* found = go == nullptr ? nullptr : go->getComponent<T>();
        if (found != nullptr)
            entries.emplace(key, engine::Ref<T>(found));
        else
            misses.emplace(key, true);
        return found;
    }
    void clear() {
        entries.clear();
        misses.clear();
    }
};

// The caches are function-local statics, built on first use, so a caller running during static
// initialisation still finds a constructed map.
Cache<engine::ui::RectTransform>& rectCache() {
    static Cache<engine::ui::RectTransform> c;
    return c;
}
Cache<engine::ui::ClipPlayer>& animationCache() {
    static Cache<engine::ui::ClipPlayer> c;
    return c;
}
Cache<engine::ui::Image>& imageCache() {
    static Cache<engine::ui::Image> c;
    return c;
}
Cache<engine::Renderer>& rendererCache() {
    static Cache<engine::Renderer> c;
    return c;
}

// The initialiser does the work: it registers the handler while the program's statics are set up.
// A further cache needs its own clear() here, or its entries would survive a reset.
const bool registered = engine::StaticReset::add([] {
    rectCache().clear();
    animationCache().clear();
    imageCache().clear();
    rendererCache().clear();
});

// The member pointer picks which camera of the manager to read, so the check for a missing manager
// stands in one place.
engine::Camera* cameraOf(engine::Ref<engine::Camera> CachedManager::*field) {
    CachedManager* cached = CachedManager::instance();
    return cached == nullptr ? nullptr : (cached->*field).get();
}

// The zero vector for a missing camera looks the same to the caller as a real hit on the world
// origin.
engine::Vector2 convert(engine::Camera* camera, engine::Vector2 screen) {
    if (camera == nullptr) return {};
    return camera->screenToWorld({screen.x, screen.y, 0}).xy();
}
}  // namespace

// The scene object and its transform need no cache: they are fields of the object itself.
engine::Transform* cachedTransform(engine::Object& target) {
    engine::GameObject* go = sceneObjectOf(target);
    return go == nullptr ? nullptr : &go->transform();
}
engine::GameObject* cachedSceneObject(engine::Object& target) { return sceneObjectOf(target); }
engine::ui::RectTransform* cachedRectTransform(engine::Object& target) { return rectCache().get(target); }
engine::ui::ClipPlayer* cachedAnimation(engine::Object& target) { return animationCache().get(target); }
engine::ui::Image* cachedImage(engine::Object& target) { return imageCache().get(target); }
engine::Renderer* cachedRenderer(engine::Object& target) { return rendererCache().get(target); }

void SetActiveSelf(engine::GameObject* object, bool active) {
    // The object's own flag is compared, not its state in the hierarchy, so an object under an
    // inactive parent is still switched.
    if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}

void SetActiveSelf(const std::vector<engine::GameObject*>& objects, bool active) {
    for (engine::GameObject* o : objects) SetActiveSelf(o, active);
}

bool isActive(const engine::GameObject& object) { return object.activeSelf() && object.activeInHierarchy(); }

void SetTexts(const std::vector<engine::ui::Text*>& texts, const std::string& text) {
    for (engine::ui::Text* t : texts)
        if (t != nullptr && t->text() != text) t->setText(text);
}

void setSprite(engine::ui::Image& image, std::shared_ptr<const engine::Sprite> sprite, bool setNative) {
    // The sprite must be in place before setNativeSize, which is given no sprite and has to work
    // from the image's own.
    image.setSprite(std::move(sprite));
    if (setNative) image.setNativeSize();
}

void changeSpriteColor(engine::SpriteRenderer& renderer, engine::Color color) { renderer.color = color; }

void changeSpritesColor(const std::vector<engine::SpriteRenderer*>& renderers, engine::Color color) {
    for (engine::SpriteRenderer* r : renderers)
        if (r != nullptr) r->color = color;
}

engine::Touch getTouch(int fingerId) {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == fingerId) return t;
    engine::Touch zero;
    // Set explicitly, so the fallback is finger 0 in phase Began at the origin whatever a new
    // Touch starts with.
    zero.fingerId = 0;
    zero.phase = engine::TouchPhase::Began;
    zero.position = {};
    return zero;
}

bool isPointerOverUI() {
    // The first touch in phase Began decides alone, even when it is off the UI and a later one is
    // on it. Fingers already held down do not count and fall through to the mouse query with id
    // -1.
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Began) return engine::ui::EventSystem::isPointerOverUI(t.fingerId);
    return engine::ui::EventSystem::isPointerOverUI(-1);
}

engine::Vector2 getMousePositionScreenToWorldPointForUI() {
    return getMousePositionScreenToWorldPointForUI(engine::Input::mousePosition());
}
engine::Vector2 getMousePositionScreenToWorldPointForUI(engine::Vector2 screen) {
    return convert(cameraOf(&CachedManager::uiCamera), screen);
}
engine::Vector2 getMousePositionScreenToWorldPoint() { return getMousePositionScreenToWorldPoint(engine::Input::mousePosition()); }
engine::Vector2 getMousePositionScreenToWorldPoint(engine::Vector2 screen) {
    return convert(cameraOf(&CachedManager::ingameCamera), screen);
}

engine::Vector2 canvasMousePosition() {
    engine::Vector2 reference = engine::ui::kReferenceResolution;
    // The scaler's own resolution replaces the default only when both manager and scaler exist.
    if (CachedManager* cached = CachedManager::instance())
        if (Velor::UI::VelorCanvasScaler* scaler = cached->mainUICnavasScaler.get()) reference = scaler->m_referenceResolution;
    const engine::Vector2 p = engine::Input::mousePosition();
    // Each axis is scaled by itself: with a reference width of 1280 on a screen 1920 wide, a
    // pointer at x 960 gives 640.
    return {p.x * reference.x / static_cast<float>(engine::Screen::width()), p.y * reference.y / static_cast<float>(engine::Screen::height())};
}

engine::Vector2 WorldToCanvasPosition(engine::Vector3 world) {
    CachedManager* cached = CachedManager::instance();
    engine::Camera* camera = cameraOf(&CachedManager::ingameCamera);
    engine::ui::RectTransform* canvas = cached == nullptr ? nullptr : cached->mainUICanvasRectTransform.get();
    if (camera == nullptr || canvas == nullptr) return {};
    const engine::Vector3 v = camera->worldToViewport(world);
    const engine::Vector2 size = canvas->size();
    const engine::Vector2 pivot = canvas->pivot();
    // The viewport fraction is scaled to the canvas and then measured from its pivot: with width
    // 1000, pivot 0.5 and v.x 0.75 the result is 750 - 500 = 250.
    return {v.x * size.x - size.x * pivot.x, v.y * size.y - size.y * pivot.y};
}

bool isCollideRect(const Rect& a, const Rect& b) {
    return b.y < a.y + a.height && b.x < a.x + a.width && a.x < b.x + b.width && a.y < b.y + b.height;
}

bool isCollideRect(engine::Vector2 p, const Rect& r) { return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height; }

float DistancePointToRectangle(engine::Vector2 p, const Rect& r) {
    // Each axis yields its gap to the nearer side, or 0 within the span. For a rectangle at (0, 0)
    // sized 10 by 10, the point (13, 14) gives 3 and 4, hence 5.
    const float dx = p.x < r.x ? r.x - p.x : (p.x > r.x + r.width ? p.x - (r.x + r.width) : 0.0f);
    const float dy = p.y < r.y ? r.y - p.y : (p.y > r.y + r.height ? p.y - (r.y + r.height) : 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

// The width is the reach to either side and the limit counts as inside: 2 accepts differences from
// -2 to 2.
bool checkInXRange(engine::Vector2 p1, engine::Vector2 p2, float width) { return std::fabs(p1.x - p2.x) <= width; }

bool checkInRect(engine::Vector2 p1, engine::Vector2 p2, float width, float height) {
    return std::fabs(p1.x - p2.x) <= width && std::fabs(p1.y - p2.y) <= height;
}

engine::Transform* getNearTransform(engine::Vector3 base, const std::vector<engine::Transform*>& transforms) {
    engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::Transform* t : transforms) {
        if (t == nullptr) continue;
        const float d = engine::Vector2::distance(base.xy(), t->position().xy());
        // The null test admits the first candidate, so the starting 0 in bestDistance is never
        // compared. Using "<" instead of "<=" would hand ties to the earlier transform.
        if (best == nullptr || d <= bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

float calculateAngle(engine::Vector3 start, engine::Vector3 target) {
    // The direction's sign along x: +1 when target lies to the right, else -1.
    const engine::Vector2 delta = (target - start).xy();
    const float length = delta.magnitude();
    const float d = length > 0.0f && delta.x / length > 0.0f ? 1.0f : -1.0f;
    // Turning a leftward direction around makes left and right mirror images give the same angle;
    // the sign then comes from the heights alone. From (0, 0) to (-1, 1), d is -1 and v is (1,
    // -1), so a is 45 and the result 45; to (-1, -1) it is -45.
    const engine::Vector2 v = delta * d;
    const float a = std::fabs(std::atan2(v.y, v.x)) * 57.29578f;
    return start.y > target.y ? -a : a;
}

engine::Vector3 calculateRandomPosition(engine::Vector2 minimum, engine::Vector2 maximum) {
    // x is drawn before y; swapping the two would change the positions that a given generator
    // state yields.
    const float x = engine::Random::range(minimum.x, maximum.x);
    const float y = engine::Random::range(minimum.y, maximum.y);
    return {x, y, 0};
}

Rect getWorldRect(const engine::ui::RectTransform& rectTransform, float /*scale*/) {
    const auto c = rectTransform.worldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float w = maxX - minX;
    const float h = maxY - minY;
    // The mean of the corners is also the middle of the bounds when the rectangle is rotated,
    // since opposite corners lie symmetrically about it.
    const float cx = (c[0].x + c[1].x + c[2].x + c[3].x) / 4.0f;
    const float cy = (c[0].y + c[1].y + c[2].y + c[3].y) / 4.0f;
    // Unity-style rectangle "position" is its centre here, as the helper's callers expect.
    return {cx, cy, w, h};
}

double Clamp(double value, double min, double max) {
    // The order lets min win when the bounds are crossed: Clamp(5, 10, 0) first drops to 0 and
    // then rises to 10.
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

// t is not limited, so values outside 0 to 1 extrapolate: from 10 to 20 with t 1.5 gives 25.
double Lerp(double start, double end, double t) { return (end - start) * t + start; }

}  // namespace Util
