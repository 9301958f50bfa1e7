#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

namespace Velor::Utils {

// A wait condition for a routine that runs a job on its own worker thread, given up after
// abordTime seconds of unscaled time. The worker starts at the first poll; an abandoned worker's
// result is discarded.
class ThreadedWait {
public:
    virtual ~ThreadedWait() = default;

    float abordTime = 5.0f;
    float endTime = 0.0f;
    bool started = false;
    bool isSuccess = false;

    // Polled once per frame by the routine that waits on it.
    bool keepWaiting();
    // True once the wait gave up on its worker.
    bool isAbandoned() const { return m_abandoned; }

protected:
    // Starts the worker; false when no thread could be started.
    virtual bool startWorker() = 0;
    virtual bool workerFinished() const = 0;
    // Copies the finished worker's results (main thread).
    virtual void collect() = 0;

private:
    bool m_done = false;
    bool m_abandoned = false;
};

// A job for ThreatedJob: clears its flag on failure and, for a T, returns a value.
template <class T = void>
using ThreatedEvent = std::function<T(bool&)>;

// The same wait for any job; `data` holds the job's value when T is not void.
template <class T = void>
class ThreatedJob : public ThreadedWait {
    struct Shared {
        ThreatedEvent<T> job;
        bool isSuccess = true;
        std::conditional_t<std::is_void_v<T>, bool, T> data{};
        std::atomic<bool> finished{false};
    };

public:
    explicit ThreatedJob(ThreatedEvent<T> job, float abordTime = 5.0f) : m_shared(std::make_shared<Shared>()) {
        m_shared->job = std::move(job);
        this->abordTime = abordTime;
    }

    std::conditional_t<std::is_void_v<T>, bool, T> data{};

protected:
    bool startWorker() override;
    bool workerFinished() const override { return m_shared->finished.load(std::memory_order_acquire); }
    void collect() override {
        isSuccess = m_shared->isSuccess;
        data = m_shared->data;
    }

private:
    std::shared_ptr<Shared> m_shared;
};

// Starts `work` on a detached thread; false when no thread could be started.
bool startDetachedWorker(std::function<void()> work);

template <class T>
bool ThreatedJob<T>::startWorker() {
    std::shared_ptr<Shared> shared = m_shared;
    return startDetachedWorker([shared] {
        if (shared->job) {
            if constexpr (std::is_void_v<T>) {
                shared->job(shared->isSuccess);
            } else {
                shared->data = shared->job(shared->isSuccess);
            }
        }
        shared->finished.store(true, std::memory_order_release);
    });
}

}  // namespace Velor::Utils
