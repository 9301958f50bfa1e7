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

// What a renderer reads of a skeleton: the animation shown and where in it, flip, colour and the
// bones' positions in skeleton space (x already mirrored when flipped).
struct SkeletonPose {
    std::string animation;
    float time = 0.0f;
    bool flipX = false;
    Color color;  // the skin's colour with the skeleton's alpha
    std::vector<std::pair<std::string, Vector2>> bones;
    std::vector<std::pair<std::string, std::string>> slots;  // slot -> attachment shown
};

// One skeleton instance built from skeleton data: skin, slot attachments, flip, alpha and the pose
// last applied by an animation state. Bones keep their set-up positions.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // The current skin, or null for none.
    const SkinData* skin() const { return skin_; }
    // Switches to the named skin; an empty name removes the skin. False (and no change) when the
    // data has no such skin. Slots show the new skin's attachments after setSlotsToSetupPose.
    bool setSkin(std::string_view skinName);
    // Every slot shows its set-up attachment, or the current skin's one for that slot.
    void setSlotsToSetupPose();
    const std::string& slotAttachment(int slot) const { return slotAttachments_.at(static_cast<std::size_t>(slot)); }

    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }

    // The bone's position in skeleton space (parents added, x mirrored when flipped), or nothing.
    std::optional<Vector2> bonePosition(std::string_view boneName) const;

    // Written by AnimationState::apply.
    void setPoseAnimation(std::string name, float time);
    const std::string& poseAnimation() const { return poseAnimation_; }
    float poseTime() const { return poseTime_; }

    SkeletonPose pose() const;

private:
    Vector2 boneSetupPosition(int bone) const;

    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<std::string> slotAttachments_;
    bool flipX_ = false;
    float alpha_ = 1.0f;
    std::string poseAnimation_;
    float poseTime_ = 0.0f;
};

}  // namespace engine
