// The game's frames on its fields, headless, built as `velor --field` builds them: the start of play,
// the frame of an empty field, and a busy world-3 field (a party of five hunting on auto with their
// skills, the spawners full, a boss). Each frame's logic is timed on its own, so the median and the
// 99th percentile of one frame come out as counters.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/busy_field.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using test::PlayedField;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 600;

// A data folder whose first start has made the simulated players, made once per run.
const std::string& preparedDataFolder() {
    static const std::string path = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "velor-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) return std::string();
        PlayedField first(Field::World_1, folder);
        first.frames(2);
        return folder;
    }();
    return path;
}

// The frame times' median and 99th percentile, in milliseconds, as counters.
void reportFrames(benchmark::State& state, std::vector<double>& millis) {
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
}

// Times `frames` single frames after the warm-up.
template <class Each>
void timeFrames(benchmark::State& state, PlayedField& game, Each each) {
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.frames(1);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        each();
    }
    reportFrames(state, millis);
}

// The in-game scene built and its first field played, on a folder whose players exist.
void BM_FieldStart(benchmark::State& state) {
    const std::string& folder = preparedDataFolder();
    for (auto _ : state) {
        PlayedField game(Field::Field3_5, folder);
        game.frames(1);
    }
}
BENCHMARK(BM_FieldStart)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of a town with nobody hunting, for comparison.
void BM_EmptyFieldFrame(benchmark::State& state) {
    PlayedField game(Field::World_3, preparedDataFolder());
    game.frames(kWarmUpFrames);
    timeFrames(state, game, [] {});
}
BENCHMARK(BM_EmptyFieldFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One frame of the busy world-3 field.
void BM_BusyFieldFrame(benchmark::State& state) {
    constexpr Field field = Field::Field3_20;
    PlayedField game(field, preparedDataFolder());
    game.frames(1);
    test::makeBusy(field);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        test::topUpMonsters(field);
        game.frames(1);
    }
    std::size_t fewest = test::kBusyMonsters;
    timeFrames(state, game, [&] {
        fewest = std::min(fewest, test::livingMonsters());
        test::topUpMonsters(field);
    });
    state.counters["fewest_monsters"] = static_cast<double>(fewest);
    if (CharacterManager* characters = CharacterManager::instance())
        state.counters["characters"] = static_cast<double>(characters->totalPlayingCharacterList.size());
}
BENCHMARK(BM_BusyFieldFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
