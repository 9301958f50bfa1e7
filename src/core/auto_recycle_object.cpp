/*
 * Adds up unpaused game time in a routine and recycles the object at `duration`; a reset stops the
 * running routine first.
 */
#include "core/auto_recycle_object.h"

#include "core/game_manager.h"
#include "core/object_pool.h"

void AutoRecycleObject::resetTimer() {
    if (m_timerRoutine) stopRoutine(m_timerRoutine);
    m_timerRoutine = startRoutine(timer());
}

engine::Routine AutoRecycleObject::timer() {
    // Waiting first keeps even a duration of 0 from recycling the object during its activation.
    co_await engine::nextFrame();
    float elapsed = 0.0f;
    for (;;) {
        if (!GameManager::isPause) {
            elapsed += GameManager::deltaTime();
            if (elapsed >= duration) {
                ObjectPool::Recycle(&gameObject());
                co_return;
            }
        }
        co_await engine::nextFrame();
    }
}
