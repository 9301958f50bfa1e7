/*
 * Runs the frame loop and keeps a chain of live runtimes, so that the newest one is current and
 * its predecessor takes over when it goes. Each step moves time on, feeds input, runs the scene's
 * passes and the registered systems between them, then draws and collects garbage. The three
 * system lists share one id counter and one runner that tolerates changes during the run. Quitting
 * and losing focus both save the preferences.
 */
#include "engine/app/runtime.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/time/time.h"

namespace engine {

namespace {
Runtime*& currentRuntime() {
    static Runtime* r = nullptr;
    return r;
}

// Every runtime alive, so one that goes first is taken out of the others' chains.
std::vector<Runtime*>& liveRuntimes() {
    static std::vector<Runtime*> live;
    return live;
}

// A failed save is only reported on stderr, so quitting goes on regardless.
void savePreferences() {
    std::string error;
    if (!Prefs::save(&error)) std::fprintf(stderr, "velor: the preferences could not be saved: %s\n", error.c_str());
}
}  // namespace

// previous_ takes the current runtime here, before the body replaces it.
Runtime::Runtime(std::unique_ptr<Backend> backend, std::string sceneName)
    : backend_(std::move(backend)), scene_(std::make_unique<Scene>(std::move(sceneName))), previous_(currentRuntime()) {
    currentRuntime() = this;
    liveRuntimes().push_back(this);
}

Runtime::~Runtime() {
    // The scene goes while this runtime is still linked in, so teardown that asks for the current
    // runtime does not get an older one in its place.
    scene_.reset();
    auto& live = liveRuntimes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // With A, B and C made in that order, destroying B makes C point to A, so C never falls back
    // to a dead runtime.
    for (Runtime* later : live)
        if (later->previous_ == this) later->previous_ = previous_;
    if (currentRuntime() == this) currentRuntime() = previous_;
}

Runtime* Runtime::current() { return currentRuntime(); }

void Runtime::step() {
    if (!running_) return;
    const float dt = std::max(0.0f, backend_->nextFrameTime());
    Time::beginFrame(dt);

    // 1. input
    Input::beginFrame(backend_->pollInput());
    // Zero means no change, a positive value focus gained, a negative one focus lost.
    if (const int focus = backend_->takeFocusChange(); focus != 0) setFocus(focus > 0);
    runSystems(input_);

    // 2. fixed steps
    scene_->runStarts();
    // Only the fixed steps are capped; Time received the full dt. With a fixed step of 0.02, a
    // frame of 0.05 runs two steps and carries 0.01 over.
    fixedAccumulator_ += std::min(dt, kMaxCatchUp);
    const double fixed = Time::fixedDeltaTime();
    // The small tolerance keeps rounding in the sum from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        Time::beginFixedStep();
        scene_->runFixedStep();
        scene_->routines().resumeFixedStep(Time::fixedStepCount());
        // Components activated by this fixed step get onStart before the next one.
        scene_->runStarts();
    }
    Time::endFixedSteps();

    // 3. onFrame, 4. routines
    scene_->runStarts();
    scene_->runFrame();
    scene_->routines().resumeFrame(Time::frameCount(), Time::time());

    // 5. animation, 6. onLateFrame, 7. drawing
    runSystems(animation_);
    scene_->runLateFrame();
    backend_->draw(*scene_);
    runSystems(endOfFrame_);
    scene_->collectGarbage();

    if (backend_->quitRequested()) quit();
}

std::uint64_t Runtime::run(std::uint64_t frames) {
    std::uint64_t ran = 0;
    while (ran < frames && running_) {
        step();
        ++ran;
    }
    return ran;
}

void Runtime::quit() {
    // Set before sendQuit, so an onQuit handler that calls quit again does not send it twice.
    if (!quitSent_) {
        quitSent_ = true;
        scene_->sendQuit();
        savePreferences();
    }
    running_ = false;
}

void Runtime::setFocus(bool hasFocus) {
    scene_->sendFocus(hasFocus);
    // A phone may end the application while it is in the background.
    if (!hasFocus) savePreferences();
}

int Runtime::addInputSystem(std::function<void()> work) {
    input_.push_back({nextSystemId_, std::move(work)});
    return nextSystemId_++;
}

void Runtime::removeInputSystem(int id) {
    std::erase_if(input_, [id](const System& s) { return s.id == id; });
}

int Runtime::addAnimationSystem(std::function<void()> advance) {
    animation_.push_back({nextSystemId_, std::move(advance)});
    return nextSystemId_++;
}

void Runtime::removeAnimationSystem(int id) {
    std::erase_if(animation_, [id](const System& s) { return s.id == id; });
}

int Runtime::addEndOfFrame(std::function<void()> work) {
    endOfFrame_.push_back({nextSystemId_, std::move(work)});
    return nextSystemId_++;
}

void Runtime::removeEndOfFrame(int id) {
    std::erase_if(endOfFrame_, [id](const System& s) { return s.id == id; });
}

void Runtime::runSystems(std::vector<System>& systems) {
    // A system may add or remove systems while it runs: new ones wait for the next frame and
    // removed ones are not called again.
    std::vector<int> ids;
    // Iterating over copied ids keeps the loop valid when a system changes the list.
    ids.reserve(systems.size());
    for (const System& s : systems) ids.push_back(s.id);
    for (int id : ids) {
        auto it = std::find_if(systems.begin(), systems.end(), [id](const System& s) { return s.id == id; });
        if (it == systems.end()) continue;
        // A copy, because the work may remove its own entry or make the vector reallocate while it
        // runs.
        auto work = it->work;
        work();
    }
}

}  // namespace engine
