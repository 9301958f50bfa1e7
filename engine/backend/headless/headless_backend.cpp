#include "engine/backend/headless/headless_backend.h"

namespace engine {

Input::FrameState HeadlessBackend::pollInput() {
    if (!queued_.empty()) {
        held_ = std::move(queued_.front());
        queued_.pop_front();
    }
    return held_;
}

int HeadlessBackend::takeFocusChange() {
    const int change = focusChange_;
    focusChange_ = 0;
    return change;
}

}  // namespace engine
