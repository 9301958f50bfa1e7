#pragma once

#include <deque>
#include <functional>

#include "core/singleton.h"

// Runs one queued piece of heavy work per frame, first in first out.
class MultiTaskingManager : public Singleton<MultiTaskingManager> {
    VELOR_CLASS(MultiTaskingManager)
public:
    // Queues a task; tasks added while one runs wait for later frames.
    static void addTask(std::function<void()> task);
    static std::deque<std::function<void()>>& totalTaskList();

    void onFrame() override;
};
