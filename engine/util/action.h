#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// A lock that does nothing, for actions used from one thread only.
struct NoLock {
    void lock() {}
    void unlock() {}
};

// The multicast action shared by Action and SyncAction; `Mutex` guards the handler list.
template <class Mutex, class... Args>
class BasicAction {
public:
    // Adds a handler that calls `method` on `object` (a member function, const or not).
    template <class T, class M>
        requires std::is_member_function_pointer_v<M> && std::invocable<M, T*, Args...>
    void add(T* object, M method) {
        push(identity(object, method), [object, method](Args... args) {
            std::invoke(method, object, std::forward<Args>(args)...);
        });
    }

    // Adds a handler that calls a free function.
    void add(void (*function)(Args...)) {
        push(identity(nullptr, function), [function](Args... args) { function(std::forward<Args>(args)...); });
    }

    // Adds a callable (for example a lambda) that can later be removed by its owner key.
    template <class F>
        requires std::invocable<F&, Args...>
    void add(const void* key, F&& callable) {
        push(Identity{key, nullptr, {}}, Handler(std::forward<F>(callable)));
    }

    // Removes the last added handler bound to `object` and `method`; false when there is none.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    bool remove(T* object, M method) {
        return eraseLast(identity(object, method));
    }

    // Removes the last added handler of a free function; false when there is none.
    bool remove(void (*function)(Args...)) { return eraseLast(identity(nullptr, function)); }

    // Removes the last callable added with `key`; false when there is none.
    bool remove(const void* key) { return eraseLast(Identity{key, nullptr, {}}); }

    // Removes every handler.
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

    // The number of handlers, counting duplicates.
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    // True when there is no handler.
    bool empty() const { return count() == 0; }

    // Calls, in order, every handler present when the call starts; the list is not locked meanwhile.
    void invoke(Args... args) const {
        std::vector<std::shared_ptr<const Handler>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers.reserve(entries_.size());
            for (const auto& entry : entries_) handlers.push_back(entry.handler);
        }
        for (const auto& handler : handlers) (*handler)(args...);
    }

private:
    using Handler = std::function<void(Args...)>;

    // What a handler was bound to: owner object or key, the type of the bound function and its bytes.
    struct Identity {
        const void* owner = nullptr;
        const void* type = nullptr;
        std::array<unsigned char, 4 * sizeof(void*)> bytes{};
        bool operator==(const Identity&) const = default;
    };

    struct Entry {
        Identity identity;
        std::shared_ptr<const Handler> handler;
    };

    // One distinct address per function type, so that equal bytes of unrelated types never match.
    template <class F>
    static const void* typeTag() {
        static char tag;
        return &tag;
    }

    template <class F>
    static Identity identity(const void* owner, F function) {
        static_assert(sizeof(F) <= sizeof(Identity::bytes), "function pointer too large");
        Identity id{owner, typeTag<F>(), {}};
        std::memcpy(id.bytes.data(), &function, sizeof(F));
        return id;
    }

    void push(Identity id, Handler handler) {
        auto shared = std::make_shared<const Handler>(std::move(handler));
        std::lock_guard lock(mutex_);
        entries_.push_back(Entry{id, std::move(shared)});
    }

    bool eraseLast(const Identity& id) {
        std::lock_guard lock(mutex_);
        auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                  [&](const Entry& e) { return e.identity == id; });
        if (found == entries_.rend()) return false;
        entries_.erase(std::next(found).base());
        return true;
    }

    mutable Mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace detail

// An ordered multicast action: handlers run in the order they were added, and adding the same
// handler twice runs it twice. Handlers may add or remove handlers while it is invoked; such a
// change takes effect from the next invocation.
template <class... Args>
class Action : public detail::BasicAction<detail::NoLock, Args...> {};

// An Action whose handlers may be added and removed from another thread while it is invoked;
// handlers run outside the lock, on the invoking thread.
template <class... Args>
class SyncAction : public detail::BasicAction<std::mutex, Args...> {};

}  // namespace engine
