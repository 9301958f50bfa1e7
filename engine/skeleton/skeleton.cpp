/*
 * Holds the changing state of one skeleton over shared, constant data. Local bone poses are
 * written from outside or reset to the set-up pose, updateWorldTransform turns them into skeleton
 * space, and pose copies the result out for drawing. Each slot keeps the attachment shown, the one
 * to go back to and the matching shape, and these have to change together. The skin and shape
 * pointers point into the data, which the skeleton keeps alive.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;
}

// The x axis maps to (a, c), so mirroring, which negates a, turns 30 degrees into 150.
float BoneTransform::rotation() const { return std::atan2(c, a) * kDegrees; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    slotAttachments_.resize(data_->slots.size());
    setupAttachments_.resize(data_->slots.size());
    slotShapes_.resize(data_->slots.size());
    slotColors_.resize(data_->slots.size());
    locals_.resize(data_->bones.size());
    world_.resize(data_->bones.size());
    setSlotsToSetupPose();
    setBonesToSetupPose();
    updateWorldTransform();
}

bool Skeleton::setSkin(std::string_view skinName) {
    if (skinName.empty()) {
        skin_ = nullptr;
        return true;
    }
    const SkinData* found = data_->findSkin(skinName);
    if (found == nullptr) return false;
    // The slots keep the old skin's attachments and shapes until setSlotsToSetupPose runs.
    skin_ = found;
    return true;
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < data_->slots.size(); ++i) {
        setupAttachments_[i] = data_->slots[i].attachment;
        slotColors_[i] = data_->slots[i].color;
    }
    // The skin's attachments go over the data's own before the next loop, because findShape looks
    // up the name already stored in slotAttachments_.
    if (skin_ != nullptr) {
        for (const auto& [slot, attachment] : skin_->attachments) setupAttachments_[static_cast<std::size_t>(slot)] = attachment;
    }
    for (std::size_t i = 0; i < data_->slots.size(); ++i) {
        slotAttachments_[i] = setupAttachments_[i];
        slotShapes_[i] = findShape(static_cast<int>(i));
    }
    attachmentsSwitched_ = false;
}

const ShapeData* Skeleton::findShape(int slot) const {
    if (skin_ == nullptr) return nullptr;
    const ShapedAttachment* found = skin_->findShape(slot, slotAttachments_[static_cast<std::size_t>(slot)]);
    return found != nullptr ? &found->shape : nullptr;
}

void Skeleton::setSlotAttachment(int slot, const std::string& attachment) {
    std::string& shown = slotAttachments_.at(static_cast<std::size_t>(slot));
    // Leaving early spares the shape lookup and keeps attachmentsSwitched_ unset when an animation
    // keys what is shown anyway.
    if (shown == attachment) return;
    shown = attachment;
    slotShapes_[static_cast<std::size_t>(slot)] = findShape(slot);
    attachmentsSwitched_ = true;
}

void Skeleton::restoreSlotAttachments() {
    if (!attachmentsSwitched_) return;
    for (std::size_t i = 0; i < slotAttachments_.size(); ++i) {
        if (slotAttachments_[i] == setupAttachments_[i]) continue;
        slotAttachments_[i] = setupAttachments_[i];
        slotShapes_[i] = findShape(static_cast<int>(i));
    }
    attachmentsSwitched_ = false;
}

void Skeleton::setBonesToSetupPose() {
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        const BoneData& b = data_->bones[i];
        locals_[i] = {b.position, b.rotation, b.scale};
    }
}

void Skeleton::updateWorldTransform() {
    // Parents are declared before their children, so one pass in order is enough.
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        const BoneLocal& l = locals_[i];
        const float r = l.rotation / kDegrees;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        // Scale acts before rotation: at 90 degrees and scale (2, 1) the x axis becomes (0, 2). A
        // child at (5, 0) of an unscaled parent at (10, 0) turned by 90 degrees lands at (10, 5).
        const BoneTransform local{cs * l.scale.x, -sn * l.scale.y, sn * l.scale.x, cs * l.scale.y, l.position};
        const int parent = data_->bones[i].parent;
        if (parent < 0) {
            world_[i] = local;
            continue;
        }
        const BoneTransform& p = world_[static_cast<std::size_t>(parent)];
        world_[i] = {p.a * local.a + p.b * local.c, p.a * local.b + p.b * local.d, p.c * local.a + p.d * local.c,
                     p.c * local.b + p.d * local.d, p.apply(local.position)};
    }
    // Mirroring waits until all bones are done, since children are built from their parents'
    // unmirrored transforms; otherwise a child would inherit the mirroring and then get it again.
    if (!flipX_) return;
    for (BoneTransform& w : world_) {
        w.a = -w.a;
        w.b = -w.b;
        w.position.x = -w.position.x;
    }
}

void Skeleton::setFlipX(bool flip) {
    // Without this check a repeated call would mirror the bones back while flipX_ still said
    // flipped.
    if (flip == flipX_) return;
    flipX_ = flip;
    // Mirroring twice gives back the unflipped transforms.
    for (BoneTransform& w : world_) {
        w.a = -w.a;
        w.b = -w.b;
        w.position.x = -w.position.x;
    }
}

std::optional<Vector2> Skeleton::bonePosition(std::string_view boneName) const {
    const int bone = data_->findBoneIndex(boneName);
    if (bone < 0) return std::nullopt;
    return world_[static_cast<std::size_t>(bone)].position;
}

void Skeleton::setPoseAnimation(std::string name, float time) {
    poseAnimation_ = std::move(name);
    poseTime_ = time;
}

// The skin's colour stays in p.color and isn't multiplied into the shapes' colours. Shapes are raw
// pointers into the skeleton data, so a pose must not be used after that data is gone.
SkeletonPose Skeleton::pose() const {
    SkeletonPose p;
    p.animation = poseAnimation_;
    p.time = poseTime_;
    p.flipX = flipX_;
    p.color = skin_ != nullptr ? skin_->color : Color{};
    p.color.a *= alpha_;
    p.bones.reserve(data_->bones.size());
    for (std::size_t i = 0; i < data_->bones.size(); ++i) p.bones.emplace_back(data_->bones[i].name, world_[i].position);
    p.transforms = world_;
    for (std::size_t i = 0; i < data_->slots.size(); ++i) {
        p.slots.emplace_back(data_->slots[i].name, slotAttachments_[i]);
        // Without a skin, or when the skin has no shape for the attachment, the slot is listed by
        // name but adds nothing to draw.
        if (slotShapes_[i] == nullptr) continue;
        Color c = slotColors_[i];
        c.a *= alpha_;
        p.shapes.push_back({slotShapes_[i], world_[static_cast<std::size_t>(data_->slots[i].bone)], c});
    }
    return p;
}

}  // namespace engine
