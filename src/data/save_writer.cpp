/*
 * Runs queued file writes one at a time on a background thread. Callers queue a write under a key;
 * the thread's loop picks the first job that is due, runs it with the mutex released and stores
 * the outcome, and takeOutcomes later hands outcomes and reports to the calling thread. The queue,
 * flags and failure records sit in one block guarded by one mutex and owned jointly by the writer
 * object and the thread, so a detached thread can still finish after the object is gone.
 */
#include "data/save_writer.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <list>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/nrbf/base64.h"
#include "data/save_store.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Job {
    std::string key;
    std::uint64_t ticket = 0;
    SaveWriter::Write write;
    SaveWriter::Report report;
    // When the first of the writes this job stands for came, and when it may begin.
    Clock::time_point heldSince;
    // Equal to heldSince for a write outside a burst, which is therefore due at once; a
    // replacement can move it later, up to heldSince plus longestHold.
    Clock::time_point notBefore;
};

struct Finished {
    SaveWriter::Outcome outcome;
    SaveWriter::Report report;
};

// The reasons told for a failing file since it was last written, and its failures in a row.
struct Failures {
    std::unordered_set<std::string> told;
    int inRow = 0;
};

}  // namespace

struct SaveWriter::Shared {
    Timing timing;
    mutable std::mutex mutex;
    std::condition_variable wake;  // a write came, a waiter came, or the writer is to stop
    std::condition_variable done;  // the writer went idle
    std::list<Job> queue;
    // The iterators stay valid while other jobs come and go, since a std::list keeps its nodes in
    // place; an entry has to leave this map together with its job.
    std::unordered_map<std::string, std::list<Job>::iterator> queued;
    std::unordered_map<std::string, Clock::time_point> lastSubmit;
    std::unordered_map<std::string, Failures> failures;
    // The key being written; empty while none is.
    std::string running;
    // The queue is already empty while its last job runs, so idle means an empty queue and this
    // flag false.
    bool busy = false;
    bool stop = false;
    // Callers in waitIdle: while any waits, no write is held.
    int waiters = 0;
    std::uint64_t nextTicket = 1;
    std::vector<Finished> finished;
};

SaveWriter::SaveWriter(std::shared_ptr<SaveStore> store) : SaveWriter(std::move(store), Timing{}) {}

SaveWriter::SaveWriter(std::shared_ptr<SaveStore> store, Timing timing)
    : m_store(std::move(store)), m_shared(std::make_shared<Shared>()) {
    m_shared->timing = timing;
    m_thread = std::thread(run, m_shared);
}

SaveWriter::~SaveWriter() {
    const bool finished = waitIdle(kQuitWait);
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->wake.notify_all();
    // A write stuck in the file system keeps its own share of the queue and ends by itself.
    if (finished) m_thread.join();
    else m_thread.detach();
}

// Needs a writer built with a store, whose save path serves as the key. The lambda holds its own
// reference to the store, so a write that outlives the writer still has it.
std::uint64_t SaveWriter::submit(std::vector<std::uint8_t> bytes, Report report) {
    std::shared_ptr<SaveStore> store = m_store;
    const std::string key = store->savePath();
    return submit(
        key, [store = std::move(store), bytes = std::move(bytes)](std::string& error) { return store->write(nrbf::toBase64(bytes), &error); },
        std::move(report));
}

std::uint64_t SaveWriter::submit(const std::string& key, Write write, Report report) {
    Shared& s = *m_shared;
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(s.mutex);
        const Clock::time_point now = Clock::now();
        ticket = s.nextTicket++;
        const auto last = s.lastSubmit.find(key);
        const bool burst = last != s.lastSubmit.end() && now - last->second < s.timing.quiet;
        s.lastSubmit[key] = now;
        if (const auto waiting = s.queued.find(key); waiting != s.queued.end()) {
            Job& job = *waiting->second;
            job.ticket = ticket;
            job.write = std::move(write);
            job.report = std::move(report);
            // With quiet 250 and longestHold 10000, a submit at 0 ms is due at once. If that write
            // has begun, one at 100 ms is due at 350, and a replacement at 200 ms moves it to 450;
            // later ones cannot push it past 10100.
            job.notBefore = std::min(now + s.timing.quiet, job.heldSince + s.timing.longestHold);
        } else {
            s.queue.push_back(Job{key, ticket, std::move(write), std::move(report), now, burst ? now + s.timing.quiet : now});
            s.queued[key] = std::prev(s.queue.end());
        }
    }
    s.wake.notify_one();
    return ticket;
}

bool SaveWriter::isPending(const std::string& key) const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->queued.contains(key) || m_shared->running == key;
}

bool SaveWriter::waitIdle(std::chrono::milliseconds timeout) {
    Shared& s = *m_shared;
    std::unique_lock lock(s.mutex);
    ++s.waiters;
    // Wakes a writer sleeping until a held job's time, so that it sees the new waiter count and
    // starts at once.
    s.wake.notify_all();
    const bool idle = s.done.wait_for(lock, timeout, [&] { return !s.busy && s.queue.empty(); });
    --s.waiters;
    return idle;
}

bool SaveWriter::idle() const {
    std::lock_guard lock(m_shared->mutex);
    return !m_shared->busy && m_shared->queue.empty();
}

std::vector<SaveWriter::Outcome> SaveWriter::takeOutcomes() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(m_shared->mutex);
        // The list is taken out under the lock and the reports run after its release, so a report
        // may submit a new write without deadlocking on this mutex.
        finished = std::exchange(m_shared->finished, {});
    }
    std::vector<Outcome> outcomes;
    outcomes.reserve(finished.size());
    for (Finished& f : finished) {
        if (f.report) f.report(f.outcome);
        outcomes.push_back(std::move(f.outcome));
    }
    return outcomes;
}

void SaveWriter::run(std::shared_ptr<Shared> shared) {
    Shared& s = *shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        // The first job in queue order whose time has come; every job is due while someone waits
        // or the writer stops.
        const bool flushing = s.waiters > 0 || s.stop;
        const Clock::time_point now = Clock::now();
        auto ready = s.queue.end();
        Clock::time_point earliest = Clock::time_point::max();
        for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
            if (flushing || it->notBefore <= now) {
                ready = it;
                break;
            }
            earliest = std::min(earliest, it->notBefore);
        }
        if (ready == s.queue.end()) {
            if (s.stop) return;  // stopping with nothing left to write
            if (s.queue.empty()) s.wake.wait(lock);
            else s.wake.wait_until(lock, earliest);
            continue;
        }
        Job job = std::move(*ready);
        // From here on a new submit of this key queues a second job instead of replacing the one
        // about to run.
        s.queued.erase(job.key);
        s.queue.erase(ready);
        s.busy = true;
        s.running = job.key;
        lock.unlock();
        Outcome outcome;
        outcome.ticket = job.ticket;
        outcome.key = job.key;
        try {
            outcome.written = job.write(outcome.error);
        } catch (const std::exception& e) {
            outcome.error = e.what();
        }
        lock.lock();
        s.busy = false;
        s.running.clear();
        if (outcome.written) {
            s.failures.erase(job.key);
        } else {
            Failures& failures = s.failures[job.key];
            outcome.failuresInRow = ++failures.inRow;
            // Failures with reasons A, A, B, A give true, false, true, false here while the count
            // goes 1, 2, 3, 4; a successful write erases both records.
            outcome.isNewFailure = failures.told.insert(outcome.error).second;
        }
        // Stored before the idle signal and under the same lock, so a caller returning from a
        // successful waitIdle finds the outcome ready to take.
        s.finished.push_back(Finished{std::move(outcome), std::move(job.report)});
        if (s.queue.empty()) s.done.notify_all();
    }
}
