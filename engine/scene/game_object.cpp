/*
 * Builds and reshapes a tree of named objects in which a parent's list owns its children and the
 * scene's root list owns the top ones. Child creation, reparenting, setActive and destruction all
 * go through refreshActive, which caches whether the object is active through its whole ancestry
 * and passes a change on to its components, then its children. Moving an object relies on
 * siblings(), which picks the owning list from parent_ and scene_. Destruction deactivates first,
 * then invalidates handles, then gives the detached subtree to its scene to be freed later.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

namespace {
std::uint64_t setActiveCallCount = 0;
}  // namespace

std::uint64_t GameObject::setActiveCalls() { return setActiveCallCount; }

void GameObject::setActive(bool active) {
    ++setActiveCallCount;
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    // The parent's cached flag already sums up every ancestor, so one level is enough. An object
    // with no scene is never active, which keeps hooks out of detached trees.
    const bool want = scene_ != nullptr && !dying_ && activeSelf_ &&
                      (parent_ == nullptr || parent_->activeInHierarchy_);
    if (want == activeInHierarchy_) return;
    // Stored before the hooks run, because the children's own refreshActive reads this flag
    // through parent_.
    activeInHierarchy_ = want;
    // Hooks may add components; indices stay valid because components are only appended.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sync();
    // Hooks may also move or destroy children, so walk a snapshot of handles.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids) {
        GameObject* c = k.get();
        // A hook may have destroyed this child (null handle) or moved it; a moved child was
        // already refreshed by setParent.
        if (c != nullptr && c->parent_ == this) c->refreshActive();
    }
}

void GameObject::attachComponent(std::unique_ptr<Behaviour> component, std::uint8_t hookMask) {
    Behaviour* raw = component.get();
    raw->attach(*this, hookMask);
    // In the list before sync(), so an onCreate or onActivate run from there can already find the
    // component through getComponent.
    components_.push_back(std::move(component));
    raw->sync();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() {
    // Stands in for the list of a detached root, which no list owns.
    static std::vector<std::unique_ptr<GameObject>> none;
    if (parent_ != nullptr) return parent_->children_;
    return scene_ != nullptr ? scene_->roots_ : none;
}

GameObject& GameObject::createChild(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(scene_, std::move(name)));
    GameObject& ref = *object;
    ref.parent_ = this;
    children_.push_back(std::move(object));
    ref.refreshActive();
    return ref;
}

std::unique_ptr<GameObject> GameObject::createDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(nullptr, std::move(name)));
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::detachFromParent() {
    if (parent_ == nullptr && scene_ == nullptr) return nullptr;  // a detached root has no holder
    auto& list = siblings();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // isChildOf starts at the parent and so never matches the object itself, hence the separate
    // test. Either case would make a cycle.
    if (newParent == this || (newParent != nullptr && newParent->isChildOf(*this))) return;
    if (newParent != nullptr && newParent->scene_ != scene_) return;
    if (newParent == nullptr && scene_ == nullptr) return;  // a detached tree keeps one root
    // Read while parent_ still names the old parent, since these values are computed by walking up
    // the ancestors.
    const Vector3 worldPos = transform_.position();
    const Quaternion worldRot = transform_.rotation();
    const Vector3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self = detachFromParent();
    // Must come before siblings(), which would otherwise return the old parent's list.
    parent_ = newParent;
    siblings().push_back(std::move(self));

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        if (parent_ == nullptr) {
            transform_.setLocalEulerAngles(worldRot.toEuler());
            transform_.setLocalScale(worldScale);
        } else {
            const Transform& pt = parent_->transform();
            transform_.setLocalEulerAngles((pt.rotation().inverse() * worldRot).toEuler());
            const Vector3 ps = pt.lossyScale();
            auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            // A world scale of 6 under a parent scale of 2 is stored as 3; a parent scale of 0
            // gives 0 instead of a division by zero.
            transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        }
    }
    // Comes last, so hooks triggered by the new parent's active state see the final transform.
    refreshActive();
}

std::size_t GameObject::siblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& list = siblings();
    const std::size_t from = siblingIndex();
    const std::size_t to = std::min(index, list.size() - 1);
    if (from == to) return;
    // With A B C D, moving A from 0 to 2 rotates the first three entries and gives B C A D; the
    // others keep their relative order.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

void GameObject::setAsLastSibling() { setSiblingIndex(siblings().size() - 1); }

// For "a/b" the first pass steps to child "a" and leaves "b" for the second. An empty path returns
// this object. Only the first child with a matching name is followed, so a later namesake is not
// tried.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == head) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

void GameObject::invalidateTree() {
    for (auto& c : components_) c->invalidateHandles();
    for (auto& c : children_) c->invalidateTree();
    invalidateHandles();
}

void GameObject::destroy(GameObject* object) {
    if (object == nullptr || object->dying_ || object->isDestroyed()) return;
    // Forces refreshActive to compute false, and makes a second destroy of this object from one of
    // its onDeactivate hooks return at once.
    object->dying_ = true;
    // onDeactivate runs for every live component below, and their routines stop.
    object->refreshActive();
    // Done after the hooks, so handles into the tree are not yet invalidated while onDeactivate
    // runs.
    object->invalidateTree();
    Scene* s = object->scene_;
    std::unique_ptr<GameObject> self = object->detachFromParent();
    // Nothing runs inside a detached tree, so its pieces can go at once.
    if (s != nullptr) s->bury(std::move(self));
}

}  // namespace engine
