#pragma once

#include <cstdint>
#include <type_traits>

#include "core/object_pool.h"
#include "engine/core/object.h"

// A handle to a scene object or component that may be a pooled copy. Like engine::Ref it reads null
// once its object is destroyed; for a pooled copy it also reads null once the copy has gone back to
// its pool, and stays null when the copy is spawned again for someone else. Keep one of these, not
// a Ref, to a unit or an effect across frames.
template <class T>
class PooledRef {
public:
    PooledRef() = default;
    PooledRef(std::nullptr_t) {}
    PooledRef(T* object) : ref_(object) {
        if (object == nullptr) return;
        if (ObjectPool::PoolObject* record = ObjectPool::poolRecordOf(object)) {
            record_ = record;
            serial_ = record->spawnSerial;
            isPooled_ = true;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    PooledRef(const PooledRef<U>& other) : PooledRef(other.get()) {}

    T* get() const {
        T* object = ref_.get();
        if (object == nullptr || !isPooled_) return object;
        const ObjectPool::PoolObject* record = record_.get();
        return record != nullptr && record->spawnSerial == serial_ ? object : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = PooledRef(); }
    // Whether both handles were taken of the same spawn of the same object, even after it has gone
    // back to its pool.
    bool isSameSpawn(const PooledRef& other) const {
        return ref_.get() != nullptr && ref_.get() == other.ref_.get() && isPooled_ == other.isPooled_ && serial_ == other.serial_;
    }

private:
    engine::Ref<T> ref_;
    engine::Ref<ObjectPool::PoolObject> record_;
    std::uint64_t serial_ = 0;
    bool isPooled_ = false;
};
