#pragma once

#include <string>

#include "core/debug_manager.h"
#include "core/manager_registry.h"
#include "engine/app/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

// The part of every gameplay manager that does not depend on its class: registration and the
// chained start and end hooks.
class ManagerSingletonBase : public engine::Behaviour, public IManagerSingleton {
    VELOR_CLASS(ManagerSingletonBase)
public:
    // Registers the manager and chains its hooks; overrides call this base version.
    void onCreate() override;
    // Appends startGame and endGame to the two chains; the managers called by name override it
    // with an empty body.
    virtual void addManagerAction();
    // Runs when a game mode starts (through the chain).
    virtual void startGame() {}
    // Runs when a game mode ends (through the chain).
    virtual void endGame() {}

protected:
    // Resolves the class's single instance (ManagerSingleton<T>::instance).
    virtual void resolveInstance() = 0;
};

// The base of a gameplay manager T: one instance, found in the loaded scene, which joins the start
// and end chains when it is created.
template <class T>
class ManagerSingleton : public ManagerSingletonBase {
public:
    // The single instance: the first active T of the loaded scene, or nullptr (with a developer log
    // while the application runs).
    static T* instance() {
        static const bool reset = engine::StaticReset::add([] { m_instance.reset(); });
        (void)reset;
        if (!m_instance) {
            if (engine::Scene* scene = engine::Scene::current()) m_instance = scene->findFirst<T>();
            if (!m_instance && engine::Runtime::current() != nullptr && engine::Runtime::current()->isRunning())
                DebugManager::LogError(std::string(T::staticClassName()) + " isn't being in the Scene");
        }
        return m_instance.get();
    }

    // Does nothing; reading instance is what resolves it.
    void setInstance() {}

protected:
    // During its own creation hook a manager is not active yet, so the search falls back on itself.
    void resolveInstance() override {
        if (!m_instance) {
            if (engine::Scene* scene = engine::Scene::current()) m_instance = scene->findFirst<T>();
            if (!m_instance) m_instance = dynamic_cast<T*>(this);
        }
        if (T* self = instance()) self->setInstance();
    }

private:
    static inline engine::Ref<T> m_instance;
};
