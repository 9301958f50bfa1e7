#pragma once

#include "core/object_base.h"
#include "engine/core/static_reset.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

// The base of every other single-instance object T: found in the loaded scene on the first read of
// instance, or as soon as its object is active.
template <class T>
class Singleton : public ObjectBase {
public:
    // The single instance: the first active T of the loaded scene, or nullptr (silently).
    static T* instance() {
        static const bool reset = engine::StaticReset::add([] { m_instance.reset(); });
        (void)reset;
        if (!m_instance) {
            if (engine::Scene* scene = engine::Scene::current()) m_instance = scene->findFirst<T>();
            if (T* found = m_instance.get()) found->init();
        }
        return m_instance.get();
    }

    // Runs once when the instance is first resolved; empty.
    virtual void init() {}
    // Does nothing; reading instance is what resolves it.
    void getInstance() {}
    // Resolves the instance as soon as the object is active; overrides call this base version.
    void onActivate() override {
        if (T* self = instance()) self->getInstance();
    }

private:
    static inline engine::Ref<T> m_instance;
};
