#pragma once

#include <cstdint>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Base of everything a handle can point at (scene objects and their components). Each live object
// owns one slot of the handle table; the slot's generation changes when the object goes away.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The stable class name (see VELOR_CLASS).
    virtual std::string_view className() const { return "Object"; }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }
    // True once the object has been destroyed (it may still be waiting to be freed).
    bool isDestroyed() const { return destroyed_; }

protected:
    // Cuts every handle to this object; called when it is destroyed, before it is freed.
    void invalidateHandles();

private:
    friend class HandleTable;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroyed_ = false;
};

// The table behind Ref<T>: slot -> (object, generation).
class HandleTable {
public:
    static Object* resolve(std::uint32_t slot, std::uint32_t generation);
    static std::size_t liveCount();

private:
    friend class Object;
    static void acquire(Object& o);
    static void release(Object& o);
};

// A weak handle with a generation: reads as null once its object is destroyed and never points at a
// later object that happens to reuse the same memory or slot.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr && !static_cast<const Object*>(object)->isDestroyed()) {
            slot_ = object->handleSlot();
            generation_ = object->handleGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = HandleTable::resolve(slot_, generation_);
        return o == nullptr ? nullptr : static_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = 0; generation_ = 0; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
