#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/object_base.h"
#include "core/singleton.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"

// The object pools keyed by "@" names: copies of a template are made ahead, handed out by Spawn and
// given back by Recycle (parked at (1000, 1000, 0) under an inactive holder) instead of being created
// and destroyed during play.
class ObjectPool : public Singleton<ObjectPool> {
    VELOR_CLASS(ObjectPool)
public:
    // The record on every pooled copy.
    class PoolObject : public ObjectBase {
        VELOR_CLASS(PoolObject)
    public:
        // What Spawn hands out: the copy's scene object, or its component of the pool's class.
        engine::Ref<engine::Object> cachedObject;
        bool isDynamicPoolObject = false;
        // Changes at every spawn and every recycle of the copy, so a handle taken to one spawn of
        // it can tell that the copy has since gone back or come out again (PooledRef).
        std::uint64_t spawnSerial = 0;
    };

    // The pool record on the object's scene object (the object itself or a component of it), or
    // nullptr when the object is not a pooled copy.
    static PoolObject* poolRecordOf(engine::Object* object);

    // Creates or tops up the pool named after the template; T is what Spawn hands out
    // (engine::GameObject for plain scene objects). The template must be a registered template
    // object (engine::Templates::base), because copies are built from its builder.
    template <class T>
    static void CreatePool(engine::GameObject& poolTemplate, int poolCount, bool isDynamicPool) {
        if (ObjectPool* pool = instance()) pool->createPool(poolTemplate, poolCount, isDynamicPool, picker<T>());
    }

    // Hands out a copy placed under parent (nullptr: the scene root) at the given local position,
    // Euler angles and scale; nullptr, with an error naming the pool, when no pool has that name or
    // its copies are not a T (the pool is then left as it was).
    template <class T>
    static T* Spawn(std::string_view poolName, engine::Vector3 localPosition, engine::Vector3 localRotation,
                    engine::Vector3 localScale, engine::GameObject* parent) {
        ObjectPool* pool = instance();
        if (pool == nullptr) return nullptr;
        return dynamic_cast<T*>(pool->spawn(poolName, localPosition, localRotation, localScale, parent,
                                            [](engine::Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
    }
    template <class T>
    static T* Spawn(std::string_view poolName) {
        return Spawn<T>(poolName, {}, {}, engine::Vector3::one(), nullptr);
    }
    template <class T>
    static T* Spawn(std::string_view poolName, engine::Vector3 localPosition) {
        return Spawn<T>(poolName, localPosition, {}, engine::Vector3::one(), nullptr);
    }
    template <class T>
    static T* Spawn(std::string_view poolName, engine::Vector3 localPosition, engine::GameObject* parent) {
        return Spawn<T>(poolName, localPosition, {}, engine::Vector3::one(), parent);
    }
    template <class T>
    static T* Spawn(std::string_view poolName, engine::Vector3 localPosition, engine::Vector3 localRotation) {
        return Spawn<T>(poolName, localPosition, localRotation, engine::Vector3::one(), nullptr);
    }
    template <class T>
    static T* Spawn(std::string_view poolName, engine::Vector3 localPosition, engine::Vector3 localRotation,
                    engine::Vector3 localScale) {
        return Spawn<T>(poolName, localPosition, localRotation, localScale, nullptr);
    }

    // Gives a spawned copy back (the scene object or any component of it); anything else is ignored.
    static void Recycle(engine::Object* object) {
        if (ObjectPool* pool = instance()) pool->recycle(object);
    }
    // Recycles every copy in use in every pool not named in keepPoolNames.
    static void Clear(const std::vector<std::string>& keepPoolNames) {
        if (ObjectPool* pool = instance()) pool->clear(keepPoolNames);
    }
    // Recycles every copy in use in the pools with exactly these names.
    static void ClearTargetPools(const std::vector<std::string>& poolNames) {
        if (ObjectPool* pool = instance()) pool->clearTargetPools(poolNames);
    }
    // Recycles every copy in use in the pools whose name contains one of the substrings.
    static void ClearContainPools(const std::vector<std::string>& containNames) {
        if (ObjectPool* pool = instance()) pool->clearContainPools(containNames);
    }
    // Destroys every copy of every dynamic pool and forgets those pools (their templates stay).
    static void DestroyDynamicPools() {
        if (ObjectPool* pool = instance()) pool->destroyDynamicPools();
    }
    // True when the object is a copy that is in use now.
    static bool IsExistCurrentPool(engine::Object* object) {
        ObjectPool* pool = instance();
        return pool != nullptr && pool->isExistCurrentPool(object);
    }
    // True when a template is registered under the name.
    static bool IsExistCreatedPool(std::string_view poolName) {
        ObjectPool* pool = instance();
        return pool != nullptr && pool->isExistCreatedPool(poolName);
    }
    // The T of the pool's template itself (not a copy), or nullptr with a developer log.
    template <class T>
    static T* GetBaseTemplate(std::string_view poolName) {
        ObjectPool* pool = instance();
        engine::GameObject* base = pool == nullptr ? nullptr : pool->baseTemplate(poolName);
        if (base == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return base;
        else
            return base->getComponent<T>();
    }

    // How many copies a pool has in all, free and in use (tests, tools).
    std::size_t copyCount(std::string_view poolName) const;
    std::size_t freeCount(std::string_view poolName) const;
    std::size_t usingCount(std::string_view poolName) const;

    // The holders for parked copies, created inactive under the pool's object on first need.
    engine::Transform& cachedObjectRecycleTargetTransform();
    engine::Transform& cachedObjectRecycleTargetTransformForDynamicCreatedObject();

    // Instance forms of the operations above.
    using Picker = std::function<engine::Object*(engine::GameObject&)>;
    void createPool(engine::GameObject& poolTemplate, int poolCount, bool isDynamicPool, Picker pick);
    engine::Object* spawn(std::string_view poolName, engine::Vector3 localPosition, engine::Vector3 localRotation,
                          engine::Vector3 localScale, engine::GameObject* parent,
                          const std::function<bool(engine::Object*)>& isWanted);
    void recycle(engine::Object* object);
    void clear(const std::vector<std::string>& keepPoolNames);
    void clearTargetPools(const std::vector<std::string>& poolNames);
    virtual void clearContainPools(const std::vector<std::string>& containNames);
    void destroyDynamicPools();
    bool isExistCurrentPool(engine::Object* object) const;
    bool isExistCreatedPool(std::string_view poolName) const;
    engine::GameObject* baseTemplate(std::string_view poolName) const;

private:
    struct Pool {
        Picker pick;
        std::vector<engine::Ref<PoolObject>> total;
        std::deque<engine::Ref<PoolObject>> free;
        std::vector<engine::Ref<PoolObject>> inUse;
    };
    struct Template {
        engine::Ref<engine::GameObject> object;
        std::string builder;
    };

    template <class T>
    static Picker picker() {
        return [](engine::GameObject& copy) -> engine::Object* {
            if constexpr (std::is_same_v<T, engine::GameObject>)
                return &copy;
            else
                return copy.getComponent<T>();
        };
    }
    PoolObject* makeCopy(const std::string& poolName, Pool& pool, bool isDynamic);
    static engine::GameObject* sceneObjectOf(engine::Object* object);
    template <class Match>
    void clearWhere(Match match);

    // The last spawn serial handed out, over every pool.
    static inline std::uint64_t s_lastSpawnSerial = 0;

    engine::Ref<engine::GameObject> m_holder;
    engine::Ref<engine::GameObject> m_dynamicHolder;
    std::unordered_map<std::string, Template> m_templates;
    std::unordered_map<std::string, Pool> m_pools;
    std::vector<std::string> m_poolOrder;
    std::vector<std::string> m_totalDynamicCreatedPoolNameList;
};
