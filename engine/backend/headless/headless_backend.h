#pragma once

#include <deque>

#include "engine/app/backend.h"

namespace engine {

// A backend without a display: fixed frame time and scripted input, one entry per frame.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {}

    void setFrameTime(float seconds) { frameTime_ = seconds; }
    // Queues the input of a future frame; frames with nothing queued keep keys and touches held.
    void queueInput(Input::FrameState state) { queued_.push_back(std::move(state)); }
    void queueFocusChange(bool hasFocus) { focusChange_ = hasFocus ? 1 : -1; }
    void requestQuit() { quit_ = true; }
    int framesDrawn() const { return framesDrawn_; }

    float nextFrameTime() override { return frameTime_; }
    Input::FrameState pollInput() override;
    void draw(Scene&) override { ++framesDrawn_; }
    bool quitRequested() override { return quit_; }
    int takeFocusChange() override;
    void inject(Input::FrameState state) override { queueInput(std::move(state)); }
    const char* name() const override { return "headless"; }

private:
    float frameTime_;
    std::deque<Input::FrameState> queued_;
    Input::FrameState held_;
    int focusChange_ = 0;
    bool quit_ = false;
    int framesDrawn_ = 0;
};

}  // namespace engine
