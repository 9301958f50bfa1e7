#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/color.h"

namespace engine {

// A bone in its set-up pose, relative to its parent (or to the skeleton's origin).
struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, -1 for a root bone
    Vector2 position;
    float length = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    Vector2 scale{1.0f, 1.0f};
};

// A slot shows one attachment on a bone; skins may put another attachment in it.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // set-up attachment, may be empty
    Color color;             // multiplied into what the slot shows
};

enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse, Polygon, Capsule };

// A filled shape in the frame of its slot's bone: x runs along the bone, y across it.
struct ShapeData {
    ShapeKind kind = ShapeKind::Rectangle;
    Vector2 offset;
    float rotation = 0.0f;  // degrees
    Vector2 size;           // width along x, height along y (not for polygons)
    float radius = 0.0f;    // corner radius of a rounded rectangle
    std::vector<Vector2> points;  // a polygon's corners, star-shaped around their average
    Color fill;
    bool hasGradient = false;
    Color gradient;  // the fill at the shape's top (largest y) when hasGradient; fill at its bottom
    float outlineWidth = 0.0f;  // 0: no outline
    Color outline = Color::black();

    // The shape's boundary in bone space, counter-clockwise before flipping (curves in short segments).
    void boundary(std::vector<Vector2>& out) const;
};

// An attachment a skin holds for a slot, drawn as a shape.
struct ShapedAttachment {
    int slot = 0;
    std::string name;
    ShapeData shape;
};

struct SkinData {
    std::string name;
    Color color;
    // Attachments the skin puts into slots: (slot index, attachment name).
    std::vector<std::pair<int, std::string>> attachments;
    // The shapes of the skin's attachments, the shown ones and the ones animations switch to.
    std::vector<ShapedAttachment> shapes;

    const ShapedAttachment* findShape(int slot, std::string_view attachment) const;
};

// A named event at a time of an animation.
struct EventKey {
    std::string name;
    float time = 0.0f;
};

// A key holds from its time to the next key's; a linear one slides to the next key's value.
enum class KeyCurve { Linear, Stepped };

struct BoneKey {
    float time = 0.0f;
    Vector2 value;  // rotation: degrees in x; translation: added to the set-up position; scale: factors
    KeyCurve curve = KeyCurve::Linear;
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    Kind kind = Kind::Rotate;
    int bone = 0;
    std::vector<BoneKey> keys;  // sorted by time

    // The keyed value at a time (the first key's before it, the last key's after it).
    Vector2 valueAt(float time) const;
};

struct ColorKey {
    float time = 0.0f;
    Color color;
    KeyCurve curve = KeyCurve::Linear;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;  // sorted by time

    Color valueAt(float time) const;
};

struct AttachmentKey {
    float time = 0.0f;
    std::string attachment;  // empty: the slot shows nothing
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;  // sorted by time

    // The attachment at a time, or null before the first key.
    const std::string* valueAt(float time) const;
};

struct AnimationData {
    std::string name;
    float duration = 0.0f;
    bool loop = false;  // how the data means it to play; callers pass their own flag
    std::vector<EventKey> events;  // sorted by time; equal times keep file order
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
};

// How long the pose of one animation blends into the next when the second replaces the first.
struct MixData {
    std::string from;
    std::string to;
    float duration = 0.0f;
};

// Raised for a skeleton file that cannot be read: file, 1-based line (0 for the whole file) and reason.
class SkeletonFormatError : public std::runtime_error {
public:
    SkeletonFormatError(std::string file, int line, std::string reason);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    int line_;
    std::string reason_;
};

// Immutable skeleton data: bones, slots, skins with shapes, animations with their keys and events, mixes.
class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    std::vector<MixData> mixes;

    const BoneData* findBone(std::string_view boneName) const;
    int findBoneIndex(std::string_view boneName) const;
    int findSlotIndex(std::string_view slotName) const;
    const SkinData* findSkin(std::string_view skinName) const;
    const AnimationData* findAnimation(std::string_view animationName) const;
    // The mix time from one animation to another, 0 when none is given.
    float mixDuration(std::string_view from, std::string_view to) const;
    // Every distinct event name used by the animations, in order of first use.
    std::vector<std::string> eventNames() const;

    // Parses the text format (docs/skeleton_format.md); `file` names the source in errors.
    static std::shared_ptr<const SkeletonData> parse(std::string_view text, std::string_view file);

    // The resource name of a skeleton: "skeletons/" + name + ".skel".
    static std::string resourceName(std::string_view name);
    // Loads the named skeleton through Resources, once: later calls return the same data. Null when
    // the resource is missing or the name is unsafe; a bad file raises SkeletonFormatError.
    static std::shared_ptr<const SkeletonData> load(std::string_view name);
};

}  // namespace engine
