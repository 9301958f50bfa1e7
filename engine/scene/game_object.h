#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

// A named node of the scene tree with a transform, ordered children and components.
class GameObject : public Object {
    VELOR_CLASS(GameObject)
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    // True when the object and all its parents are active (and it lives in a scene).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // How many times setActive was called since start (tests check that helpers skip needless calls).
    static std::uint64_t setActiveCalls();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves the object under newParent (nullptr: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return children_[index].get(); }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // A descendant by a path of names separated by '/', or nullptr.
    GameObject* find(std::string_view path) const;
    bool isChildOf(const GameObject& ancestor) const;

    Scene* scene() const { return scene_; }

    // Creates an active, empty child (in the same scene, or in the same detached tree).
    GameObject& createChild(std::string name);
    // Creates an object outside any scene (a template or resource): it gets no hooks until a
    // scene adopts it (Scene::adopt).
    static std::unique_ptr<GameObject> createDetached(std::string name);

    // Adds a component; on an active object its onCreate and onActivate run inside this call.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attachComponent(std::move(component), Behaviour::hookMaskOf<T>());
        return ref;
    }
    // The first component of class T (derived classes accepted), or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Components of class T on this object and its descendants, depth first in child order.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    // Destroys the object and its descendants at once: their hooks stop, onDeactivate runs for
    // the active ones, every handle to them reads null. The memory is freed at the end of the frame.
    // A child in a detached tree is freed at once; a detached root only loses its handles (its
    // owner frees it).
    static void destroy(GameObject* object);

private:
    friend class Scene;
    GameObject(Scene* scene, std::string name);

    void attachComponent(std::unique_ptr<Behaviour> component, std::uint8_t hookMask);
    void refreshActive();
    void invalidateTree();
    std::unique_ptr<GameObject> detachFromParent();
    std::vector<std::unique_ptr<GameObject>>& siblings();
    void setSceneRecursive(Scene* scene);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_ = nullptr;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dying_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    Transform transform_{*this};
};

template <class T>
T* Behaviour::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace engine
