/*
 * Tracks all attached behaviours in one registry and turns changes of enabled or active state into
 * lifecycle calls. sync compares the wanted state with live_ and acts only on a difference.
 * Routines can start only while a behaviour is live, and going inactive stops them.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
struct Registry {
    std::vector<Behaviour*> items;
    std::size_t holes = 0;
};

Registry& registry() {
    // Never destroyed: template trees held by other class-wide stores may outlive any static here.
    static Registry& r = *new Registry;
    return r;
}
}  // namespace

// The list may contain null holes left by destroyed behaviours, so callers must skip them.
const std::vector<Behaviour*>& Behaviour::all() { return registry().items; }

Behaviour::~Behaviour() {
    if (owner_ == nullptr) return;
    auto& r = registry();
    r.items[registryIndex_] = nullptr;
    ++r.holes;
    // Queries never run user code while they walk the registry, so it can be compacted here.
    if (r.holes > 64 && r.holes * 2 > r.items.size()) {
        // Closes the gaps in place, keeping the order and updating each stored index. With 65
        // holes this happens at 129 items, but not at 130.
        std::size_t out = 0;
        for (Behaviour* b : r.items) {
            if (b == nullptr) continue;
            b->registryIndex_ = out;
            r.items[out++] = b;
        }
        r.items.resize(out);
        r.holes = 0;
    }
}

Transform& Behaviour::transform() const { return owner_->transform(); }

Scene* Behaviour::scene() const { return owner_ == nullptr ? nullptr : owner_->scene(); }

void Behaviour::attach(GameObject& owner, std::uint8_t hookMask) {
    owner_ = &owner;
    hookMask_ = hookMask;
    auto& r = registry();
    registryIndex_ = r.items.size();
    r.items.push_back(this);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    sync();
}

void Behaviour::sync() {
    auto wanted = [this] { return owner_ != nullptr && owner_->activeInHierarchy() && enabled_ && !isDestroyed(); };
    const bool want = wanted();
    if (want == live_) return;
    Scene* s = scene();
    if (want) {
        if (!created_) {
            // Set before the call so that a nested sync cannot run onCreate twice.
            created_ = true;
            onCreate();
            // onCreate may have switched the object off (or on, through a nested call).
            if (!wanted() || live_) return;
        }
        // Set before the hooks, so a nested sync sees the new state and does not activate again.
        live_ = true;
        s->enlist(*this);
        if (!started_) s->queueStart(*this);
        onActivate();
    } else {
        // Cleared first, so startRoutine called from onDeactivate returns an empty handle.
        live_ = false;
        s->delist(*this);
        s->routines().stopAll(*this);
        onDeactivate();
    }
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!live_) return {};
    return scene()->routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    if (Scene* s = scene()) s->routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
    if (Scene* s = scene()) s->routines().stopAll(*this);
}

bool Behaviour::isRoutineRunning(RoutineHandle handle) const {
    Scene* s = scene();
    return s != nullptr && s->routines().isRunning(handle);
}

}  // namespace engine
