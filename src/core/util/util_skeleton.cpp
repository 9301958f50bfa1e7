/*
 * Puts skeleton data, and optionally a skin, on UI and world views and rebuilds a view when what
 * it shows has to change. The overloads that take a character and skin type look up the skin's
 * name and try to change the skin on the live skeleton; when that fails they pass the name to the
 * string overloads. Those write the view's settings first and call reinitialize last, because the
 * rebuild reads them.
 */
#include "core/util/util_skeleton.h"

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/animation_manager.h"

namespace Util {

namespace {

std::string idleAnimationName() { return AnimationManager::getAnimationName(StateManager::State::Idle, 0); }

void reinitialize(engine::SkeletonView& view) {
    view.initialize(true);
    view.setEnabled(false);
    view.setEnabled(true);
}

// Switches a view that shows this data to the skin in place; false when it shows other data.
bool switchSkinInPlace(engine::SkeletonView& view, const SkeletonDataAsset& data, const std::string& skinName) {
    engine::Skeleton* skeleton = view.skeleton();
    // Data is compared by pointer, so an equal copy counts as other data. A view without a built
    // skeleton reports false as well.
    if (skeleton == nullptr || skeleton->data() != data) return false;
    skeleton->setSkin(skinName);
    // Slots keep the attachments of the old skin until they are reset. The current animation is
    // applied afterwards, since the reset would otherwise wipe the pose it gives the slots.
    skeleton->setSlotsToSetupPose();
    view.animationState()->apply(*skeleton);
    return true;
}

}  // namespace

void SetSkeletonDataAsset(engine::UISkeleton* view, const SkeletonDataAsset& data) {
    if (view == nullptr || !data) return;
    const std::string idle = idleAnimationName();
    if (view->skeletonDataAsset() == data && view->startingAnimation == idle) return;
    view->setSkeletonDataAsset(data);
    view->startingAnimation = idle;
    reinitialize(*view);
}

void SetSkeletonDataAsset(engine::WorldSkeleton* view, const SkeletonDataAsset& data) {
    if (view == nullptr || !data || view->skeletonDataAsset() == data) return;
    view->setSkeletonDataAsset(data);
    reinitialize(*view);
}

void SetSkeletonDataAsset(engine::UISkeleton* view, const SkeletonDataAsset& data, const std::string& skinName) {
    if (view == nullptr || !data) return;
    const std::string idle = idleAnimationName();
    // Already showing this data in this skin and the idle animation.
    if (view->startingAnimation == idle && view->skeletonDataAsset() == data && view->initialSkinName == skinName) return;
    view->startingAnimation = idle;
    view->setSkeletonDataAsset(data);
    view->initialSkinName = skinName;
    reinitialize(*view);
}

void SetSkeletonDataAsset(engine::WorldSkeleton* view, const SkeletonDataAsset& data, const std::string& skinName) {
    if (view == nullptr || !data || view->skeletonDataAsset() == data) return;
    view->setSkeletonDataAsset(data);
    view->initialSkinName = skinName;
    reinitialize(*view);
}

void SetSkeletonDataAsset(engine::UISkeleton* view, const SkeletonDataAsset& data,
                          CharacterManager::CharacterType characterType,
                          CharacterSkinManager::CharacterSkinType skinType) {
    if (view == nullptr || !data) return;
    const std::string skin = CharacterSkinManager::getCharacterSkinNameForSpine(characterType, skinType);
    if (switchSkinInPlace(*view, data, skin)) return;
    // An emptied animation name differs from the idle name, so the early return in the string
    // overload does not trigger and the view is rebuilt; that overload then sets the idle name
    // again.
    view->startingAnimation.clear();
    SetSkeletonDataAsset(view, data, skin);
}

void SetSkeletonDataAsset(engine::WorldSkeleton* view, const SkeletonDataAsset& data,
                          CharacterManager::CharacterType characterType,
                          CharacterSkinManager::CharacterSkinType skinType) {
    if (view == nullptr || !data) return;
    const std::string skin = CharacterSkinManager::getCharacterSkinNameForSpine(characterType, skinType);
    if (switchSkinInPlace(*view, data, skin)) return;
    SetSkeletonDataAsset(view, data, skin);
}

}  // namespace Util
