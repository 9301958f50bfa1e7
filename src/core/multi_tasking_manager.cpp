/*
 * Keeps tasks in one static queue and runs the oldest on each frame.
 */
#include "core/multi_tasking_manager.h"

#include "engine/core/static_reset.h"

namespace {
const bool registered = engine::StaticReset::add([] { MultiTaskingManager::totalTaskList().clear(); });
}  // namespace

std::deque<std::function<void()>>& MultiTaskingManager::totalTaskList() {
    static std::deque<std::function<void()>> list;
    return list;
}

void MultiTaskingManager::addTask(std::function<void()> task) { totalTaskList().push_back(std::move(task)); }

void MultiTaskingManager::onFrame() {
    auto& list = totalTaskList();
    if (list.empty()) return;
    // Taken off the queue before it runs, because the task may call addTask and change the list
    // under a live reference.
    std::function<void()> task = std::move(list.front());
    list.pop_front();
    if (task) task();
}
