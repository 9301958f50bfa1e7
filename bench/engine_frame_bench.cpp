/*
 * Times one engine step over a headless scene where moving objects and suspended routines share
 * the frame, with the scene built before timing begins.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/static_reset.h"

namespace {

class Mover : public engine::Behaviour {
    VELOR_CLASS(Mover)
public:
    void onFrame() override { transform().translate({0.01f, 0, 0}); }
};

class Ticker : public engine::Behaviour {
    VELOR_CLASS(Ticker)
public:
    int ticks = 0;
    engine::Routine tick() {
        // The endless loop is harmless because each pass suspends at the co_await; without it the
        // first resume would never return.
        for (;;) {
            co_await engine::nextFrame();
            ++ticks;
        }
    }
};

// One frame of 1,000 active objects with onFrame and 200 running routines.
void BM_FrameBusyScene(benchmark::State& state) {
    engine::StaticReset::resetAll();
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
    for (int i = 0; i < 1000; ++i) {
        auto& go = runtime.scene().createObject("mover");
        go.addComponent<Mover>();
        if (i < 200) {
            auto& t = go.addComponent<Ticker>();
            t.startRoutine(t.tick());
        }
    }
    // One step runs untimed, so work done only on the first frame stays out of the measurement.
    runtime.step();
    for (auto _ : state) runtime.step();
    // Items are objects, not routines: 10 iterations count as 10,000.
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::StaticReset::resetAll();
}
BENCHMARK(BM_FrameBusyScene);

}  // namespace
