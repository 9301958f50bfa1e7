#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/vector.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Renderer;
class SpriteRenderer;
namespace ui {
class ClipPlayer;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Util {

// A rectangle in the plane: its lower-left corner and its size.
using Rect = engine::ui::Rect;

// Component caches: the component of the target's scene object (the target is the object or one of
// its components), looked up once per target and kept, also when there is none. An entry belongs
// to one object and never answers for a later object.
engine::Transform* cachedTransform(engine::Object& target);
engine::ui::RectTransform* cachedRectTransform(engine::Object& target);
engine::GameObject* cachedSceneObject(engine::Object& target);
engine::ui::ClipPlayer* cachedAnimation(engine::Object& target);
engine::ui::Image* cachedImage(engine::Object& target);
engine::Renderer* cachedRenderer(engine::Object& target);

// Sets the object's own flag only when it differs (a missing object is skipped).
void SetActiveSelf(engine::GameObject* object, bool active);
void SetActiveSelf(const std::vector<engine::GameObject*>& objects, bool active);
// True when the object is active itself and in the hierarchy.
bool isActive(const engine::GameObject& object);
// Sets the text of every label whose text differs.
void SetTexts(const std::vector<engine::ui::Text*>& texts, const std::string& text);
// Sets the image's sprite, and with setNative its native size.
void setSprite(engine::ui::Image& image, std::shared_ptr<const engine::Sprite> sprite, bool setNative);
void changeSpriteColor(engine::SpriteRenderer& renderer, engine::Color color);
void changeSpritesColor(const std::vector<engine::SpriteRenderer*>& renderers, engine::Color color);

// The current touch of the finger, or an all-zero touch.
engine::Touch getTouch(int fingerId);
// Whether the first touch that just began is over the UI; without one, whether the mouse is.
bool isPointerOverUI();
// Screen positions to world space through the UI camera or the in-game camera, as (x, y).
engine::Vector2 getMousePositionScreenToWorldPointForUI();
engine::Vector2 getMousePositionScreenToWorldPointForUI(engine::Vector2 screenPosition);
engine::Vector2 getMousePositionScreenToWorldPoint();
engine::Vector2 getMousePositionScreenToWorldPoint(engine::Vector2 screenPosition);
// The pointer in the main canvas scaler's reference units.
engine::Vector2 canvasMousePosition();
// A world position mapped onto the main UI canvas through the in-game camera's viewport.
engine::Vector2 WorldToCanvasPosition(engine::Vector3 worldPosition);

// Overlap with positive area; rectangles that only touch do not collide.
bool isCollideRect(const Rect& a, const Rect& b);
// The point strictly inside the rectangle.
bool isCollideRect(engine::Vector2 point, const Rect& rect);
// 0 inside or on the edge, else the gap or the distance to the nearest corner.
float DistancePointToRectangle(engine::Vector2 point, const Rect& rect);
bool checkInXRange(engine::Vector2 p1, engine::Vector2 p2, float width);
bool checkInRect(engine::Vector2 p1, engine::Vector2 p2, float width, float height);
// The given transform nearest to the base in the plane; the later one on a tie; none without any.
engine::Transform* getNearTransform(engine::Vector3 basePosition, const std::vector<engine::Transform*>& transforms);
// The slope angle from start to target in degrees, from -90 to 90.
float calculateAngle(engine::Vector3 start, engine::Vector3 target);
// A point with engine-random x and y in the given bounds (both ends included), z 0.
engine::Vector3 calculateRandomPosition(engine::Vector2 minimum, engine::Vector2 maximum);
// The rectangle around the four world corners of a layout rectangle (the scale plays no part).
Rect getWorldRect(const engine::ui::RectTransform& rectTransform, float scale);
// The value limited to max, then raised to min: min when min > max.
double Clamp(double value, double min, double max);
double Lerp(double start, double end, double t);

}  // namespace Util
