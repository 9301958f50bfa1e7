#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "engine/routine/routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

// Base of every component. The engine calls the hooks below; a component overrides the ones it
// needs (publicly, so the engine can tell which ones it has). An object under an inactive parent,
// or a disabled component, gets none of the per-frame hooks.
class Behaviour : public Object {
    VELOR_CLASS(Behaviour)
public:
    Behaviour() = default;
    ~Behaviour() override;

    // Called once, the first time the component is active in the hierarchy (before onActivate).
    virtual void onCreate() {}
    // Called once, before the component's first onFrame or onFixedStep.
    virtual void onStart() {}
    // Called every time the component becomes active in the hierarchy and enabled.
    virtual void onActivate() {}
    // Called every time it stops being active and enabled, and when it is destroyed while active.
    virtual void onDeactivate() {}
    // Called once per frame. Do not free other objects' memory here; destroy them instead.
    virtual void onFrame() {}
    // Called once per frame after every component's onFrame.
    virtual void onLateFrame() {}
    // Called once per fixed step (zero or more times per frame).
    virtual void onFixedStep() {}
    // Called when the application gains (true) or loses (false) the focus.
    virtual void onFocus(bool /*hasFocus*/) {}
    // Called once when the application quits, on every active component.
    virtual void onQuit() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // True between onActivate and onDeactivate.
    bool isActiveAndEnabled() const { return live_; }

    // Starts a routine hosted on this component; its first step runs inside this call. Returns a
    // null handle (and runs nothing) when the component is not active and enabled.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    template <class T>
    T* getComponent() const;

    // Which per-frame hooks a class overrides, worked out when the component is added.
    enum Hook : std::uint8_t { kFrameHook = 1, kLateFrameHook = 2, kFixedStepHook = 4 };
    template <class T>
    static constexpr std::uint8_t hookMaskOf() {
        std::uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Behaviour::*)()>) mask |= kFrameHook;
        if constexpr (!std::is_same_v<decltype(&T::onLateFrame), void (Behaviour::*)()>) mask |= kLateFrameHook;
        if constexpr (!std::is_same_v<decltype(&T::onFixedStep), void (Behaviour::*)()>) mask |= kFixedStepHook;
        return mask;
    }

    // Every component that exists, in creation order, in the scene or not.
    static const std::vector<Behaviour*>& all();

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    void attach(GameObject& owner, std::uint8_t hookMask);
    // Brings the hook state in line with "active in hierarchy and enabled".
    void sync();
    void detachForDestroy();

    GameObject* owner_ = nullptr;
    std::uint8_t hookMask_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool startQueued_ = false;
    std::int32_t listIndex_[3] = {-1, -1, -1};
    std::int32_t routineCount_ = 0;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
