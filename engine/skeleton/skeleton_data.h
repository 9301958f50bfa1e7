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

// A bone in its set-up pose: a position relative to its parent (or to the skeleton's origin).
struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, -1 for a root bone
    Vector2 position;
};

// A slot shows one attachment on a bone; skins may put another attachment in it.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // set-up attachment, may be empty
};

struct SkinData {
    std::string name;
    Color color;
    // Attachments the skin puts into slots: (slot index, attachment name).
    std::vector<std::pair<int, std::string>> attachments;
};

// A named event at a time of an animation.
struct EventKey {
    std::string name;
    float time = 0.0f;
};

struct AnimationData {
    std::string name;
    float duration = 0.0f;
    bool loop = false;  // how the data means it to play; callers pass their own flag
    std::vector<EventKey> events;  // sorted by time; equal times keep file order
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

// Immutable skeleton data: bones, slots, skins, animations with their events.
class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;

    const BoneData* findBone(std::string_view boneName) const;
    int findBoneIndex(std::string_view boneName) const;
    int findSlotIndex(std::string_view slotName) const;
    const SkinData* findSkin(std::string_view skinName) const;
    const AnimationData* findAnimation(std::string_view animationName) const;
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
