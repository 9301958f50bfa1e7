/*
 * Owns the root objects and drives the hooks of their components. Components with per-frame hooks
 * sit in one list per hook, and each remembers its slot, so leaving is a matter of blanking that
 * slot; the holes are squeezed out once no pass over the list is running. Starts are queued
 * separately, and a component gets no per-frame hook until runStarts has handled it. Destroyed
 * objects wait in a graveyard until collectGarbage. Live scenes also form a chain through
 * previous_, which decides what current() returns.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
Scene*& currentScene() {
    static Scene* s = nullptr;
    return s;
}

// Every scene alive, so one that goes first is taken out of the others' chains.
std::vector<Scene*>& liveScenes() {
    static std::vector<Scene*> live;
    return live;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), previous_(currentScene()) {
    currentScene() = this;
    liveScenes().push_back(this);
}

Scene::~Scene() {
    // Routines are dropped before the objects that host them. Destroying a root only moves it to
    // the graveyard, so the collection below does the freeing.
    routines_.clear();
    while (!roots_.empty()) GameObject::destroy(roots_.back().get());
    collectGarbage();
    auto& live = liveScenes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // With scenes A, B, C created in that order, destroying B makes C point back to A, so
    // destroying C later restores A and not a dangling pointer.
    for (Scene* later : live)
        if (later->previous_ == this) later->previous_ = previous_;
    if (currentScene() == this) currentScene() = previous_;
}

Scene* Scene::current() { return currentScene(); }

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    // A parent from another scene, or one being destroyed, is ignored and the object becomes a
    // root.
    if (parent != nullptr && (parent->scene_ != this || parent->dying_)) parent = nullptr;
    std::unique_ptr<GameObject> object(new GameObject(this, std::move(name)));
    GameObject& ref = *object;
    ref.parent_ = parent;
    (parent != nullptr ? parent->children_ : roots_).push_back(std::move(object));
    ref.refreshActive();
    return ref;
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (parent != nullptr && (parent->scene_ != this || parent->dying_)) parent = nullptr;
    GameObject& ref = *tree;
    // Must precede refreshActive, which treats an object without a scene as inactive. The tree
    // must not be null.
    ref.setSceneRecursive(this);
    ref.parent_ = parent;
    (parent != nullptr ? parent->children_ : roots_).push_back(std::move(tree));
    ref.refreshActive();
    return ref;
}

GameObject* Scene::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // On a miss the loop goes on, so a later root with the same name can still supply the
        // path.
        if (GameObject* found = r->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::enlist(Behaviour& b) {
    static constexpr std::uint8_t bits[3] = {Behaviour::kFrameHook, Behaviour::kLateFrameHook, Behaviour::kFixedStepHook};
    for (int id = 0; id < 3; ++id) {
        if ((b.hookMask_ & bits[id]) == 0) continue;
        b.listIndex_[id] = static_cast<std::int32_t>(lists_[id].items.size());
        lists_[id].items.push_back(&b);
    }
}

void Scene::delist(Behaviour& b) {
    for (int id = 0; id < 3; ++id) {
        if (b.listIndex_[id] < 0) continue;
        // The slot is blanked, not erased, so a pass in progress and the indices stored in other
        // components stay valid.
        lists_[id].items[static_cast<std::size_t>(b.listIndex_[id])] = nullptr;
        lists_[id].hasHoles = true;
        b.listIndex_[id] = -1;
    }
}

void Scene::queueStart(Behaviour& b) {
    if (b.startQueued_) return;
    b.startQueued_ = true;
    pendingStarts_.emplace_back(&b);
}

void Scene::runStarts() {
    // Components activated by an onStart are started in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].get();
        if (b == nullptr) continue;
        // Cleared even when the start is skipped below, so a component deactivated before its
        // start can be queued again on reactivation.
        b->startQueued_ = false;
        if (!b->live_ || b->started_) continue;
        b->started_ = true;
        b->onStart();
    }
    pendingStarts_.clear();
}

template <class Call>
void Scene::runList(ListId id, Call call) {
    HookList& list = lists_[id];
    ++iterating_[id];
    // Components enlisted during this pass wait for the next one.
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh each time because a hook may enlist components and reallocate the vector.
        Behaviour* b = list.items[i];
        // A component activated after this frame's runStarts is enlisted but not started, so it is
        // passed over here.
        if (b != nullptr && b->started_) call(*b);
    }
    // The counter covers a pass nested inside another on the same list: only the outermost one may
    // compact, as shifting entries earlier would upset the outer loop.
    if (--iterating_[id] == 0 && list.hasHoles) compact(id);
}

void Scene::compact(ListId id) {
    HookList& list = lists_[id];
    std::size_t out = 0;
    for (Behaviour* b : list.items) {
        if (b == nullptr) continue;
        // For A, null, B the result is A, B, and B's stored index goes from 2 to 1, so a later
        // delist blanks the right slot.
        b->listIndex_[id] = static_cast<std::int32_t>(out);
        list.items[out++] = b;
    }
    list.items.resize(out);
    list.hasHoles = false;
}

void Scene::runFixedStep() {
    runList(kFixedList, [](Behaviour& b) { b.onFixedStep(); });
}

void Scene::runFrame() {
    runList(kFrameList, [](Behaviour& b) { b.onFrame(); });
}

void Scene::runLateFrame() {
    runList(kLateList, [](Behaviour& b) { b.onLateFrame(); });
}

namespace {
// Takes handles, not pointers, so a component destroyed by an earlier callback reads null; callers
// also recheck that it is still active.
std::vector<Ref<Behaviour>> liveIn(const Scene& scene) {
    std::vector<Ref<Behaviour>> out;
    for (Behaviour* b : Behaviour::all())
        if (b != nullptr && b->isActiveAndEnabled() && b->scene() == &scene) out.emplace_back(b);
    return out;
}
}  // namespace

void Scene::sendFocus(bool hasFocus) {
    for (auto& ref : liveIn(*this))
        if (Behaviour* b = ref.get(); b != nullptr && b->isActiveAndEnabled()) b->onFocus(hasFocus);
}

void Scene::sendQuit() {
    for (auto& ref : liveIn(*this))
        if (Behaviour* b = ref.get(); b != nullptr && b->isActiveAndEnabled()) b->onQuit();
}

void Scene::bury(std::unique_ptr<GameObject> object) { graveyard_.push_back(std::move(object)); }

void Scene::collectGarbage() {
    // Freeing may not run hooks, but loop in case a destructor destroys more.
    while (!graveyard_.empty()) {
        // Moved out first, so an object buried by a destructor lands in graveyard_ and not in the
        // vector being cleared; the loop then picks it up.
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
    }
}

}  // namespace engine
