#include "core/threaded_wait.h"

#include <system_error>
#include <thread>
#include <utility>

#include "engine/time/time.h"

namespace Velor::Utils {

bool startDetachedWorker(std::function<void()> work) {
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool ThreadedWait::keepWaiting() {
    if (m_done) return false;
    const float now = engine::Time::realtimeSinceStartup();
    if (!started) {
        endTime = now + abordTime;
        started = true;
        if (!startWorker()) {
            started = false;
            isSuccess = false;
            m_done = true;
            return false;
        }
    }
    if (now >= endTime) {
        started = false;
        isSuccess = false;
        m_abandoned = true;
        m_done = true;
        return false;
    }
    if (!workerFinished()) return true;
    collect();
    m_done = true;
    return false;
}

}  // namespace Velor::Utils
