// The game's executable. Until the window backend and the game's scenes exist it runs the engine
// headless on a small demonstration scene and prints what it ran.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/options.h"
#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/io/files.h"
#include "engine/time/clock.h"
#include "engine/util/random.h"

namespace {

// Turns its object a little every frame.
class Spinner : public engine::Behaviour {
    VELOR_CLASS(Spinner)
public:
    void onFrame() override { transform().rotate({0, 0, 90.0f * engine::Time::unscaledDeltaTime()}); }
};

// Counts fixed steps.
class StepCounter : public engine::Behaviour {
    VELOR_CLASS(StepCounter)
public:
    int steps = 0;
    void onFixedStep() override { ++steps; }
};

// Wanders to a random point every second from a routine.
class Wanderer : public engine::Behaviour {
    VELOR_CLASS(Wanderer)
public:
    int moves = 0;
    void onStart() override { startRoutine(wander()); }

private:
    engine::Routine wander() {
        for (;;) {
            co_await engine::waitSeconds(1.0);
            transform().setLocalPosition({engine::Random::range(-10.0f, 10.0f), engine::Random::range(0.0f, 5.0f), 0});
            ++moves;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::AppOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "velor: %s\n%s\n", error.c_str(), engine::AppOptions::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", engine::AppOptions::usage());
        return 0;
    }
    if (options->dataDir) engine::Files::setDataPath(*options->dataDir);
    if (options->seed) engine::Random::setSeed(*options->seed);
    if (!engine::Files::createDirectories(engine::Files::dataPath())) {
        std::fprintf(stderr, "velor: cannot create the data folder %s\n", engine::Files::dataPath().c_str());
        return 1;
    }

    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
    auto& root = runtime.scene().createObject("Demo");
    root.addComponent<Spinner>();
    auto& counter = root.addComponent<StepCounter>();
    auto& wanderer = runtime.scene().createObject("Wanderer", &root).addComponent<Wanderer>();

    const std::uint64_t frames = options->frames.value_or(600);
    const std::uint64_t ran = runtime.run(frames);
    runtime.quit();

    std::printf("velor: headless, %llu frames (%.2f s), %d fixed steps, %d routine moves, rotation %.1f deg, data %s\n",
                static_cast<unsigned long long>(ran), engine::Time::time(), counter.steps, wanderer.moves,
                root.transform().localEulerAngles().z, engine::Files::dataPath().c_str());
    return 0;
}
