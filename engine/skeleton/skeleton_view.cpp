/*
 * Keeps a list of live views and moves them forward together once per frame. Creating a view hooks
 * the shared advance into the current runtime and builds its skeleton and animation state. Each
 * advance then updates the state, writes it onto the skeleton and delivers notifications, while
 * drawing reads a tinted copy of the pose. A token shared by the installation record and the
 * registered function decides which registration is live.
 */
#include "engine/skeleton/skeleton_view.h"

#include <limits>

#include "engine/app/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"

namespace engine {

namespace {

std::vector<SkeletonView*>& registry() {
    static std::vector<SkeletonView*> views;
    return views;
}

// Which runtime the advance is registered with. The registered function holds a Guard; when the
// runtime drops it, the record is cleared, so a later runtime at the same address installs anew.
struct Installation {
    Runtime* runtime = nullptr;
    std::uint64_t token = 0;
};

Installation& installation() {
    static Installation i;
    return i;
}

struct Guard {
    std::uint64_t token = 0;
    // A guard from an older registration finds a different token here and leaves the newer record
    // alone.
    ~Guard() {
        if (installation().token == token) installation().runtime = nullptr;
    }
};

// Raising the token also silences functions registered before the reset, even if their runtime
// still calls them.
const bool registered = StaticReset::add([] {
    installation().runtime = nullptr;
    ++installation().token;
});

}  // namespace

SkeletonView::SkeletonView() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

SkeletonView::~SkeletonView() {
    auto& views = registry();
    // Erasing rather than swapping with the last view keeps creation order, so every later index
    // must be renumbered.
    views.erase(views.begin() + static_cast<std::ptrdiff_t>(registryIndex_));
    for (std::size_t i = registryIndex_; i < views.size(); ++i) views[i]->registryIndex_ = i;
}

const std::vector<SkeletonView*>& SkeletonView::all() { return registry(); }

void SkeletonView::initialize(bool overwrite) {
    if (!overwrite && isValid()) return;
    if (state_) {
        // What the view showed stops being applied now.
        state_->rebind(data_);
        state_->deliver();
    }
    if (!data_) {
        // The state is kept, so its pointer and subscribers survive until data is set again.
        skeleton_.reset();
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    if (!state_) state_ = std::make_unique<AnimationState>(data_);
    skeleton_->setSkin(initialSkinName.empty() ? std::string_view("default") : std::string_view(initialSkinName));
    skeleton_->setSlotsToSetupPose();
    skeleton_->setFlipX(initialFlipX);
    if (!startingAnimation.empty()) state_->setAnimation(startingAnimation, startingLoop);
    state_->apply(*skeleton_);
}

SkeletonPose SkeletonView::pose() const {
    if (!isValid()) return {};
    SkeletonPose p = skeleton_->pose();
    auto tinted = [this](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; };
    p.color = tinted(p.color);
    for (PosedShape& s : p.shapes) s.color = tinted(s.color);
    return p;
}

void SkeletonView::onCreate() {
    SkeletonSystem::ensureInstalled();
    initialize(false);
}

void SkeletonView::onDeactivate() {
    // A built skeleton implies a state, since initialize makes both.
    if (!clearStateOnDeactivate || !skeleton_) return;
    // Reported at once: the view gets no advance while it is inactive.
    state_->clearTrack();
    state_->deliver();
    state_->apply(*skeleton_);
}

void SkeletonSystem::install(Runtime& runtime) {
    Installation& i = installation();
    if (i.runtime == &runtime) return;
    // If runtime A took token 1 and B now takes 2, A's function returns early from then on.
    const std::uint64_t token = ++i.token;
    i.runtime = &runtime;
    auto guard = std::make_shared<Guard>();
    guard->token = token;
    runtime.addAnimationSystem([guard] {
        if (installation().token != guard->token) return;
        advance(Time::unscaledDeltaTime());
    });
}

void SkeletonSystem::ensureInstalled() {
    if (Runtime* r = Runtime::current()) install(*r);
}

void SkeletonSystem::advance(float delta) {
    // Iterates over a snapshot because callbacks may create or destroy views; new ones wait for
    // the next advance.
    std::vector<Ref<SkeletonView>> views;
    views.reserve(registry().size());
    for (SkeletonView* v : registry()) views.emplace_back(v);
    for (const auto& ref : views) {
        SkeletonView* v = ref.get();
        if (v == nullptr || !v->isActiveAndEnabled() || !v->isValid()) continue;
        v->state_->update(delta);
        v->state_->apply(*v->skeleton_);
        // Delivered last, so subscribers see the pose already applied.
        v->state_->deliver();
    }
}

}  // namespace engine
