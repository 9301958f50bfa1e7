/*
 * Measures the cost of animating many skeletons that share one immutable rig. The rig is composed
 * as text and parsed once; each unit then owns its own skeleton and animation state built from
 * that data. Setup leaves every unit in the middle of a very long mix, and the timed loop advances
 * it by tiny steps so that the amount of work per frame stays even.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/skeleton/animation_state.h"

namespace {

// A chain-and-fan rig of 20 bones, two looping animations keying every bone, mixed into each other.
std::shared_ptr<const engine::SkeletonData> rig() {
    std::ostringstream text;
    text << "skeleton bench\nbone root\n";
    // Bones 1 to 4 hang from the root and the rest from b(i / 4): b5 to b7 from b1, b19 from b4. A
    // parent is thus always declared before its children.
    for (int i = 1; i < 20; ++i) {
        text << "bone b" << i << " parent=";
        if (i < 5)
            text << "root";
        else
            text << "b" << i / 4;
        text << " x=0.1 length=0.1\n";
    }
    for (int i = 1; i < 20; ++i) text << "slot s" << i << " bone=b" << i << " attachment=a" << i << "\n";
    text << "skin default\n";
    for (int i = 1; i < 20; ++i) text << "attach s" << i << " a" << i << " kind=capsule w=0.1 h=0.03\n";
    for (const char* name : {"walk", "swing"}) {
        text << "animation " << name << " duration=0.8 loop\n";
        for (int i = 1; i < 20; ++i) {
            // The first and last angles are equal, so the rotation loops without a jump.
            text << "rotate b" << i << " time=0 angle=0\nrotate b" << i << " time=0.4 angle=30\nrotate b" << i << " time=0.8 angle=0\n";
            text << "translate b" << i << " time=0 x=0 y=0\ntranslate b" << i << " time=0.8 x=0.01 y=0\n";
        }
        text << "color s1 time=0 color=#ffffff\ncolor s1 time=0.8 color=#ff8080\n";
    }
    // With steps of 1e-5 a duration of 1000 takes about 100 million updates, so the mix does not
    // run out while frames are timed.
    text << "mix walk swing duration=1000\nmix swing walk duration=1000\n";
    return engine::SkeletonData::parse(text.str(), "bench.skel");
}

// One frame of 200 skeletons, each mixing two animations: advance, pose and world transforms.
void BM_PoseSkeletons(benchmark::State& state) {
    const auto data = rig();
    struct Unit {
        explicit Unit(const std::shared_ptr<const engine::SkeletonData>& d) : skeleton(d), animation(d) {}
        engine::Skeleton skeleton;
        engine::AnimationState animation;
    };
    std::vector<std::unique_ptr<Unit>> units;
    for (int i = 0; i < 200; ++i) {
        auto u = std::make_unique<Unit>(data);
        u->skeleton.setSkin("default");
        u->skeleton.setSlotsToSetupPose();
        u->animation.setAnimation("walk", true);
        // Staggers the units: the first starts at 0, the last at 1.99, which is well into its
        // third 0.8 loop.
        u->animation.update(0.01f * static_cast<float>(i));
        u->animation.setAnimation("swing", true);  // a long mix: both animations every frame
        units.push_back(std::move(u));
    }
    for (auto _ : state) {
        for (auto& u : units) {
            u->animation.update(1e-5f);
            u->animation.apply(u->skeleton);
            u->animation.deliver();
        }
        benchmark::ClobberMemory();
    }
    // The 200 must match the number of units built above, or the rate per skeleton is wrong.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PoseSkeletons)->Unit(benchmark::kMicrosecond);

}  // namespace
