#include "engine/skeleton/skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    slotAttachments_.resize(data_->slots.size());
    setSlotsToSetupPose();
}

bool Skeleton::setSkin(std::string_view skinName) {
    if (skinName.empty()) {
        skin_ = nullptr;
        return true;
    }
    const SkinData* found = data_->findSkin(skinName);
    if (found == nullptr) return false;
    skin_ = found;
    return true;
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < data_->slots.size(); ++i) slotAttachments_[i] = data_->slots[i].attachment;
    if (skin_ == nullptr) return;
    for (const auto& [slot, attachment] : skin_->attachments) slotAttachments_[static_cast<std::size_t>(slot)] = attachment;
}

Vector2 Skeleton::boneSetupPosition(int bone) const {
    Vector2 p;
    // Parents are declared before their children, so the walk always ends.
    for (int b = bone; b >= 0; b = data_->bones[static_cast<std::size_t>(b)].parent) {
        p += data_->bones[static_cast<std::size_t>(b)].position;
    }
    if (flipX_) p.x = -p.x;
    return p;
}

std::optional<Vector2> Skeleton::bonePosition(std::string_view boneName) const {
    const int bone = data_->findBoneIndex(boneName);
    if (bone < 0) return std::nullopt;
    return boneSetupPosition(bone);
}

void Skeleton::setPoseAnimation(std::string name, float time) {
    poseAnimation_ = std::move(name);
    poseTime_ = time;
}

SkeletonPose Skeleton::pose() const {
    SkeletonPose p;
    p.animation = poseAnimation_;
    p.time = poseTime_;
    p.flipX = flipX_;
    p.color = skin_ != nullptr ? skin_->color : Color{};
    p.color.a *= alpha_;
    p.bones.reserve(data_->bones.size());
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        p.bones.emplace_back(data_->bones[i].name, boneSetupPosition(static_cast<int>(i)));
    }
    for (std::size_t i = 0; i < data_->slots.size(); ++i) p.slots.emplace_back(data_->slots[i].name, slotAttachments_[i]);
    return p;
}

}  // namespace engine
