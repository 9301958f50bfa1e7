#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

// A bone's place relative to its parent: what animations key.
struct BoneLocal {
    Vector2 position;
    float rotation = 0.0f;  // degrees
    Vector2 scale{1.0f, 1.0f};
};

// A bone's transform in skeleton space: a point p of the bone goes to (a px + b py + x, c px + d py + y).
struct BoneTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    Vector2 position;

    Vector2 apply(Vector2 p) const { return {a * p.x + b * p.y + position.x, c * p.x + d * p.y + position.y}; }
    // The direction of the bone's x axis, in degrees.
    float rotation() const;
};

// One shape to draw: its data, the transform of its slot's bone and its colour (slot colour, alpha).
struct PosedShape {
    const ShapeData* shape = nullptr;
    BoneTransform bone;
    Color color;
};

// What a renderer reads of a skeleton: the animation shown and where in it, flip, colour, the
// bones in skeleton space (x already mirrored when flipped) and the shapes in slot order.
struct SkeletonPose {
    std::string animation;
    float time = 0.0f;
    bool flipX = false;
    Color color;  // the skin's colour with the skeleton's alpha
    std::vector<std::pair<std::string, Vector2>> bones;
    std::vector<BoneTransform> transforms;  // per bone, as bones
    std::vector<std::pair<std::string, std::string>> slots;  // slot -> attachment shown
    std::vector<PosedShape> shapes;
};

// One skeleton instance built from skeleton data: skin, slot attachments and colours, bone poses,
// flip and alpha. An animation state writes the bones' local poses; updateWorldTransform turns
// them into skeleton space.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // The current skin, or null for none.
    const SkinData* skin() const { return skin_; }
    // Switches to the named skin; an empty name removes the skin. False (and no change) when the
    // data has no such skin. Slots show the new skin's attachments after setSlotsToSetupPose.
    bool setSkin(std::string_view skinName);
    // Every slot shows its set-up attachment, or the current skin's one for that slot, in its set-up colour.
    void setSlotsToSetupPose();
    const std::string& slotAttachment(int slot) const { return slotAttachments_.at(static_cast<std::size_t>(slot)); }
    // Shows the named attachment in the slot (empty: nothing).
    void setSlotAttachment(int slot, const std::string& attachment);
    // Every slot back to the attachment its set-up pose shows, when an animation switched one.
    void restoreSlotAttachments();
    Color slotColor(int slot) const { return slotColors_.at(static_cast<std::size_t>(slot)); }
    void setSlotColor(int slot, Color color) { slotColors_.at(static_cast<std::size_t>(slot)) = color; }

    // Local poses, written by an animation state; updateWorldTransform makes them count.
    std::vector<BoneLocal>& boneLocals() { return locals_; }
    const std::vector<BoneLocal>& boneLocals() const { return locals_; }
    void setBonesToSetupPose();
    // World transforms of every bone from the local poses, mirrored when flipped.
    void updateWorldTransform();
    const BoneTransform& boneTransform(int bone) const { return world_.at(static_cast<std::size_t>(bone)); }

    bool flipX() const { return flipX_; }
    void setFlipX(bool flip);
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }

    // The bone's position in skeleton space (its pose, x mirrored when flipped), or nothing.
    std::optional<Vector2> bonePosition(std::string_view boneName) const;

    // Written by AnimationState::apply.
    void setPoseAnimation(std::string name, float time);
    const std::string& poseAnimation() const { return poseAnimation_; }
    float poseTime() const { return poseTime_; }

    SkeletonPose pose() const;

private:
    const ShapeData* findShape(int slot) const;

    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<std::string> slotAttachments_;
    std::vector<std::string> setupAttachments_;
    std::vector<const ShapeData*> slotShapes_;
    std::vector<Color> slotColors_;
    bool attachmentsSwitched_ = false;
    std::vector<BoneLocal> locals_;
    std::vector<BoneTransform> world_;
    bool flipX_ = false;
    float alpha_ = 1.0f;
    std::string poseAnimation_;
    float poseTime_ = 0.0f;
};

}  // namespace engine
