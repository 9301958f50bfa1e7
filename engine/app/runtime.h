#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/backend.h"
#include "engine/scene/scene.h"

namespace engine {

// Owns the loaded scene and the backend and runs frames in the engine's fixed order:
//   1. input, then input systems (UI pointer dispatch)
//   2. fixed steps (0..n): onFixedStep, then routines waiting for a fixed step
//   3. onFrame of every active component
//   4. routines waiting for a frame, for seconds or on a condition
//   5. animation systems (skeletons, clips) with their notifications
//   6. onLateFrame
//   7. drawing
// Components activated since the last pass get onStart before steps 2 and 3.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Backend> backend, std::string sceneName = "Main");
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running now, or nullptr.
    static Runtime* current();

    Scene& scene() { return *scene_; }
    Backend& backend() { return *backend_; }

    // Runs one frame.
    void step();
    // Runs up to `frames` frames, stopping early when the application quits; returns frames run.
    std::uint64_t run(std::uint64_t frames);
    // Sends onQuit to every active component once, saves the preferences and stops running.
    void quit();
    bool isRunning() const { return running_; }
    // Sends onFocus; losing the focus also saves the preferences.
    void setFocus(bool hasFocus);

    // Registers work that runs right after the input of step 1 (UI pointer dispatch).
    int addInputSystem(std::function<void()> work);
    void removeInputSystem(int id);
    // Registers work for step 5; returns an id for removal.
    int addAnimationSystem(std::function<void()> advance);
    void removeAnimationSystem(int id);
    // Registers work that runs after drawing, at the very end of the frame.
    int addEndOfFrame(std::function<void()> work);
    void removeEndOfFrame(int id);

    // Fixed steps never catch up more than this much frame time in one frame.
    static constexpr float kMaxCatchUp = 1.0f / 3.0f;

private:
    struct System {
        int id;
        std::function<void()> work;
    };
    static void runSystems(std::vector<System>& systems);

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Scene> scene_;
    std::vector<System> input_;
    std::vector<System> animation_;
    std::vector<System> endOfFrame_;
    int nextSystemId_ = 1;
    double fixedAccumulator_ = 0.0;
    bool running_ = true;
    bool quitSent_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
