#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, Frame, Seconds, FixedStep, Condition };
    Kind kind = Kind::None;
    std::uint64_t frame = 0;       // frame in which it suspended
    std::uint64_t fixedStep = 0;   // fixed step count when it suspended
    double deadline = 0.0;         // unscaled time to reach (Seconds)
    std::function<bool()> ready;   // polled once per frame (Condition)
};

// The return type of a routine: `engine::Routine MyComponent::blink() { co_await engine::nextFrame(); }`.
// A routine does nothing until it is started on a host with Behaviour::startRoutine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names one started routine; stays valid (and simply names nothing) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Records the wait in the suspended routine's promise; the scheduler resumes it.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
RoutineWait makeWait(RoutineWait::Kind kind);
}  // namespace detail

// Resumes in the next frame's routine phase.
detail::WaitAwaiter nextFrame();
// Resumes once `seconds` of unscaled time have passed, never in the frame it was called in.
detail::WaitAwaiter waitSeconds(double seconds);
// Resumes after the next fixed step's onFixedStep calls.
detail::WaitAwaiter nextFixedStep();
// Polls `ready` once per frame, from the next frame on, and resumes when it returns true.
detail::WaitAwaiter waitUntil(std::function<bool()> ready);
// Resumes when `keepWaiting` returns false (polled like waitUntil).
detail::WaitAwaiter waitWhile(std::function<bool()> keepWaiting);
// Waits on any object with `bool keepWaiting()`, polled once per frame.
template <class CustomWait>
detail::WaitAwaiter waitFor(CustomWait& custom) {
    return waitWhile([&custom] { return custom.keepWaiting(); });
}

// Runs the routines of one scene, in the order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Behaviour& host, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Behaviour& host);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount() const { return byId_.size(); }

    // Resumes routines waiting for a fixed step.
    void resumeFixedStep(std::uint64_t fixedStepCount);
    // Resumes routines waiting for a frame, for seconds or on a condition.
    void resumeFrame(std::uint64_t frame, double now);
    // Stops everything (scene unload).
    void clear();

private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* host = nullptr;
        std::uint64_t id = 0;
        bool stopped = false;
        bool running = false;
    };

    struct PassGuard;
    void resume(std::size_t index);
    void finish(std::size_t index);
    void compact();
    template <class Ready>
    void resumeWhere(Ready ready);

    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, std::size_t> byId_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
