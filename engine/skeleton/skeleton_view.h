#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

class Runtime;

// A component that shows one skeleton: its data, the settings it is initialised with, and the
// skeleton and animation state built from them. The skeleton system advances every active view once
// per frame (frame phase 5) and delivers its notifications there.
class SkeletonView : public Behaviour {
    VELOR_CLASS(SkeletonView)
public:
    SkeletonView();
    ~SkeletonView() override;

    virtual bool isUI() const = 0;

    // The data the view is initialised from; a change shows after initialize.
    const std::shared_ptr<const SkeletonData>& skeletonDataAsset() const { return data_; }
    void setSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }

    // Settings read by initialize.
    std::string initialSkinName;    // empty: the data's "default" skin, if it has one
    std::string startingAnimation;  // empty: nothing plays
    bool startingLoop = true;
    bool initialFlipX = false;
    // When set, deactivation clears track 0 (a pooled object starts clean on reuse).
    bool clearStateOnDeactivate = false;
    // Multiplied into the skeleton's colour when drawn (a hit flash, a fade to a colour).
    Color tint = Color::white();
    // The shader of its mesh: "Default", or the grey variant.
    std::string shader = "Default";
    // Whether it is drawn. A hidden view still animates and raises its events.
    bool visible = true;
    // Its place among the world's sprites, as a sprite renderer's sorting order.
    int sortingOrder = 0;

    // Builds the skeleton and the animation state from the data (nothing without data). Without
    // overwrite, a view that is already built stays as it is. Rebuilding ends what played (its end is
    // reported at once) and keeps the state's subscribers.
    void initialize(bool overwrite);
    // True when the view has a skeleton built from its current data.
    bool isValid() const { return skeleton_ != nullptr && skeleton_->data() == data_ && data_ != nullptr; }

    // The skeleton, or null while the view is not built.
    Skeleton* skeleton() const { return skeleton_.get(); }
    // The skeleton's pose with the tint multiplied into its colour and every shape's: what the
    // window draws (empty while the view is not built).
    SkeletonPose pose() const;
    // The animation state, from the first build on (the same object across rebuilds), else null.
    AnimationState* animationState() const { return state_.get(); }

    void onCreate() override;
    void onDeactivate() override;

    // Every view that exists, in creation order.
    static const std::vector<SkeletonView*>& all();

private:
    friend class SkeletonSystem;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::size_t registryIndex_ = 0;
};

// A skeleton drawn in the world.
class WorldSkeleton final : public SkeletonView {
    VELOR_CLASS(WorldSkeleton)
public:
    bool isUI() const override { return false; }
};

// A skeleton drawn on a window's canvas.
class UISkeleton final : public SkeletonView {
    VELOR_CLASS(UISkeleton)
public:
    bool isUI() const override { return true; }
};

// Advances the skeletons. Views install it into the running Runtime when they are created; advance
// can also be called directly (tools, tests without a runtime).
class SkeletonSystem {
public:
    // Registers the per-frame advance with the runtime once (Runtime::addAnimationSystem).
    static void install(Runtime& runtime);
    // install on Runtime::current(), if there is one.
    static void ensureInstalled();
    // For every active, enabled and built view, in creation order: update by delta, apply, deliver.
    static void advance(float delta);
};

}  // namespace engine
