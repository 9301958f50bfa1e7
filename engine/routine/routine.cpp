/*
 * Drives coroutines in start order: co_await leaves a RoutineWait in the promise, and resumeFrame
 * or resumeFixedStep continues the entries whose wait is met. entries_ owns the coroutine frames,
 * byId_ maps ids to positions in it, and the host counts its own routines. Within a pass, finish
 * may destroy a frame but leaves its entry in place; compact drops such entries and rebuilds the
 * map once the outermost pass ends.
 */
#include "engine/routine/routine.h"

#include <algorithm>

#include "engine/scene/behaviour.h"
#include "engine/time/time.h"

namespace engine {

namespace detail {
RoutineWait makeWait(RoutineWait::Kind kind) {
    RoutineWait w;
    w.kind = kind;
    // Both counters are stamped when the wait is made, so the scheduler can tell whether a new
    // frame or fixed step has begun since.
    w.frame = Time::frameCount();
    w.fixedStep = Time::fixedStepCount();
    return w;
}
}  // namespace detail

detail::WaitAwaiter nextFrame() { return {detail::makeWait(RoutineWait::Kind::Frame)}; }

detail::WaitAwaiter waitSeconds(double seconds) {
    RoutineWait w = detail::makeWait(RoutineWait::Kind::Seconds);
    // Fixed at the call: at time 12, waiting 1.5 seconds gives a deadline of 13.5.
    w.deadline = Time::time() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter nextFixedStep() { return {detail::makeWait(RoutineWait::Kind::FixedStep)}; }

detail::WaitAwaiter waitUntil(std::function<bool()> ready) {
    RoutineWait w = detail::makeWait(RoutineWait::Kind::Condition);
    w.ready = std::move(ready);
    return {std::move(w)};
}

detail::WaitAwaiter waitWhile(std::function<bool()> keepWaiting) {
    return waitUntil([k = std::move(keepWaiting)] { return !k(); });
}

// Counts nested passes so that removal waits until the outermost one has finished.
struct RoutineScheduler::PassGuard {
    RoutineScheduler& s;
    explicit PassGuard(RoutineScheduler& scheduler) : s(scheduler) { ++s.passDepth_; }
    ~PassGuard() {
        // A routine may start or stop others while it runs, which nests passes; compacting in an
        // inner one would shift the indexes the outer ones still use.
        if (--s.passDepth_ == 0 && s.needsCompact_) s.compact();
    }
};

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineHandle RoutineScheduler::start(Behaviour& host, Routine routine) {
    // The scheduler owns the coroutine frame from here on, and an empty routine yields a handle
    // that names nothing.
    Routine::Handle h = routine.release();
    if (!h) return {};
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{h, &host, id});
    byId_.emplace(id, entries_.size() - 1);
    ++host.routineCount_;
    // The first step runs inside the start call.
    PassGuard pass(*this);
    // A routine that never suspends is already finished when start returns, so its handle then
    // names nothing. An exception from this first step reaches the caller of start.
    resume(entries_.size() - 1);
    return RoutineHandle{id};
}

void RoutineScheduler::resume(std::size_t index) {
    Entry& e = entries_[index];
    if (e.stopped || !e.handle) return;
    e.running = true;
    // The handle is copied because the reference e may dangle once the routine has started others
    // and entries_ has grown.
    Routine::Handle h = e.handle;
    h.resume();
    // Entries may have grown while it ran; index is still valid because nothing is removed mid-pass.
    Entry& after = entries_[index];
    after.running = false;
    // Taken out before finish, which destroys the promise that holds it.
    std::exception_ptr failure = h.promise().exception;
    if (h.done() || after.stopped) finish(index);
    if (failure) std::rethrow_exception(failure);
}

void RoutineScheduler::finish(std::size_t index) {
    Entry& e = entries_[index];
    if (e.running) {
        // It is stopping itself; the frame is destroyed once it has suspended.
        e.stopped = true;
        return;
    }
    if (e.handle) {
        // Emptying the entry's handle first makes a second finish on it harmless, and the host's
        // count drops just once.
        Routine::Handle h = std::exchange(e.handle, {});
        byId_.erase(e.id);
        if (e.host != nullptr) --e.host->routineCount_;
        e.host = nullptr;
        e.stopped = true;
        h.destroy();
    }
    needsCompact_ = true;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end()) return;
    const std::size_t index = it->second;
    PassGuard pass(*this);
    // Marked before finish, so that a routine stopping itself is ended by resume after it next
    // suspends.
    entries_[index].stopped = true;
    finish(index);
}

void RoutineScheduler::stopAll(const Behaviour& host) {
    // The host's own count spares the scan when it has no routines.
    if (host.routineCount_ == 0) return;
    PassGuard pass(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].host == &host && !entries_[i].stopped) {
            entries_[i].stopped = true;
            finish(i);
        }
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    auto it = byId_.find(handle.id);
    // False as soon as a stop is requested, even if the routine has yet to suspend.
    return it != byId_.end() && !entries_[it->second].stopped;
}

template <class Ready>
void RoutineScheduler::resumeWhere(Ready ready) {
    PassGuard pass(*this);
    // Routines started during this pass are not resumed by it.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        // A running entry is skipped because resuming a coroutine that is not suspended is
        // undefined behaviour.
        if (e.stopped || !e.handle || e.running) continue;
        if (!ready(e.handle.promise().wait)) continue;
        // Cleared before resuming so that the next co_await can store a new wait; kind None
        // matches neither pass.
        e.handle.promise().wait = RoutineWait{};
        resume(i);
    }
}

void RoutineScheduler::resumeFixedStep(std::uint64_t fixedStepCount) {
    resumeWhere([&](const RoutineWait& w) {
        return w.kind == RoutineWait::Kind::FixedStep && fixedStepCount > w.fixedStep;
    });
}

void RoutineScheduler::resumeFrame(std::uint64_t frame, double now) {
    resumeWhere([&](RoutineWait& w) {
        // A wait made in frame 10 is first tested in frame 11, so even waitSeconds(0) lasts until
        // the next frame.
        if (frame <= w.frame) return false;
        switch (w.kind) {
            case RoutineWait::Kind::Frame: return true;
            case RoutineWait::Kind::Seconds: return now >= w.deadline;
            // An empty condition counts as met, so it cannot block its routine forever.
            case RoutineWait::Kind::Condition: return !w.ready || w.ready();
            default: return false;
        }
    });
}

void RoutineScheduler::compact() {
    needsCompact_ = false;
    std::vector<Entry> kept;
    kept.reserve(entries_.size());
    for (auto& e : entries_) {
        // Entries already ended by finish have no handle and are simply left out below.
        if (e.stopped && e.handle && !e.running) {
            // Stopped while it was running: destroy now that it has suspended.
            byId_.erase(e.id);
            if (e.host != nullptr) --e.host->routineCount_;
            e.handle.destroy();
            e.handle = {};
        }
        if (e.handle) kept.push_back(e);
    }
    entries_ = std::move(kept);
    byId_.clear();
    // Positions have shifted, so the map is rebuilt; ids stay the same and handles remain valid.
    for (std::size_t i = 0; i < entries_.size(); ++i) byId_[entries_[i].id] = i;
}

void RoutineScheduler::clear() {
    for (auto& e : entries_) {
        if (e.handle) {
            // Hosts are still accessed here, so they must outlive this call or have had their
            // routines stopped earlier.
            if (e.host != nullptr) --e.host->routineCount_;
            e.handle.destroy();
        }
    }
    entries_.clear();
    byId_.clear();
}

}  // namespace engine
