#include "engine/backend/headless/headless_backend.h"

namespace engine {

Input::FrameState HeadlessBackend::pollInput() {
    if (!queued_.empty()) {
        held_ = std::move(queued_.front());
        queued_.pop_front();
        return held_;
    }
    // Without a script the keys and touches stay held: began becomes stationary, ended goes away,
    // and typed text is not typed again.
    std::erase_if(held_.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : held_.touches) t.phase = TouchPhase::Stationary;
    held_.typed.clear();
    held_.backspaces = 0;
    held_.otherKeyDown = false;
    return held_;
}

int HeadlessBackend::takeFocusChange() {
    const int change = focusChange_;
    focusChange_ = 0;
    return change;
}

}  // namespace engine
