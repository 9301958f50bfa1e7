#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"

namespace engine {

// The loaded scene: its root objects, the per-frame hook lists, the routines hosted on its
// components, and the objects destroyed this frame that wait to be freed.
class Scene {
public:
    explicit Scene(std::string name = "Main");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The scene that is loaded now (the last one created and not yet destroyed), or nullptr.
    static Scene* current();

    // Creates an active, empty object under parent (nullptr: a root).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Moves a detached tree into this scene under parent (nullptr: a root); its components get
    // their hooks from here on, as if just created.
    GameObject& adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t index) const { return roots_[index].get(); }
    // An object by path from the roots ("Canvas/Window"), or nullptr.
    GameObject* find(std::string_view path) const;

    // The first component of class T that is active and enabled, in creation order.
    template <class T>
    T* findFirst() const {
        for (Behaviour* b : Behaviour::all())
            if (b != nullptr && b->isActiveAndEnabled() && b->scene() == this)
                if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    // Every component of class T in this scene (or implementing interface T), active or not, in
    // creation order; includes components whose onCreate has not run yet.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = true) const {
        std::vector<T*> out;
        for (Behaviour* b : Behaviour::all())
            if (b != nullptr && !b->isDestroyed() && b->scene() == this && (includeInactive || b->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }

    RoutineScheduler& routines() { return routines_; }

    // Frame phases, called by the runtime in this order.
    void runStarts();
    void runFixedStep();
    void runFrame();
    void runLateFrame();
    void sendFocus(bool hasFocus);
    void sendQuit();
    // Frees the objects destroyed since the last call.
    void collectGarbage();

private:
    friend class GameObject;
    friend class Behaviour;

    enum ListId { kFrameList = 0, kLateList = 1, kFixedList = 2 };
    struct HookList {
        std::vector<Behaviour*> items;
        bool hasHoles = false;
    };

    void enlist(Behaviour& b);
    void delist(Behaviour& b);
    void queueStart(Behaviour& b);
    template <class Call>
    void runList(ListId id, Call call);
    void compact(ListId id);
    void bury(std::unique_ptr<GameObject> object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    HookList lists_[3];
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    RoutineScheduler routines_;
    Scene* previous_ = nullptr;
    int iterating_[3] = {0, 0, 0};
};

}  // namespace engine
