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

// The load a busy benchmark measured, per timed frame: the own character and its party on the
// field, and the living monsters, both taken just before the frame (after the top-up).
struct MeasuredLoad {
    std::size_t frames = 0;
    std::size_t fewestCharacters = SIZE_MAX, mostCharacters = 0, characterSum = 0;
    std::size_t fewestMonsters = SIZE_MAX, monsterSum = 0;
    void add(std::size_t characters, std::size_t monsters) {
        ++frames;
        fewestCharacters = std::min(fewestCharacters, characters);
        mostCharacters = std::max(mostCharacters, characters);
        characterSum += characters;
        fewestMonsters = std::min(fewestMonsters, monsters);
        monsterSum += monsters;
    }
    void report(benchmark::State& state) const {
        if (frames == 0) return;
        state.counters["party_fewest"] = static_cast<double>(fewestCharacters);
        state.counters["party_most"] = static_cast<double>(mostCharacters);
        state.counters["party_mean"] = static_cast<double>(characterSum) / static_cast<double>(frames);
        state.counters["monsters_fewest"] = static_cast<double>(fewestMonsters);
        state.counters["monsters_mean"] = static_cast<double>(monsterSum) / static_cast<double>(frames);
    }
};

// The busy world-3 field set up: the party made once the simulated players are loaded, then the
// warm-up with the load held. Fails the benchmark when no full party could be made.
std::vector<AIManager::CharacterDataRef> busyParty(benchmark::State& state, PlayedField& game, Field field) {
    game.frames(1);
    if (!game.untilPlayersLoaded()) state.SkipWithError("the simulated players did not load");
    auto party = test::makeBusy(field);
    if (party.size() != static_cast<std::size_t>(AIManager::partyMaxCount)) state.SkipWithError("no full party");
    return party;
}

// One frame of the busy world-3 field: a party of five (the own character and four simulated
// players) and 30 monsters alive at the start of every timed frame.
void BM_BusyFieldFrame(benchmark::State& state) {
    constexpr Field field = Field::Field3_20;
    PlayedField game(field, preparedDataFolder());
    const auto party = busyParty(state, game, field);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        test::holdParty(party);
        test::topUpMonsters(field);
        game.frames(1);
    }
    MeasuredLoad load;
    auto hold = [&] {
        const std::size_t characters = test::holdParty(party);
        test::topUpMonsters(field);
        load.add(characters, test::livingMonsters());
    };
    hold();
    timeFrames(state, game, hold);
    load.report(state);
}
BENCHMARK(BM_BusyFieldFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The busy field with drops: the same party, and waves of 30 monsters one hit from dying spawned
// around the own character, so the party's area skills kill them together and every kill sprays
// its gold, items and pieces. Every frame is timed while the drops spring out, wait and fly to
// their owners; the next wave comes (outside the timing) when the last of this one is dead and the
// last drop has landed, or after 10 s. The field's spawners keep their own monsters as in play.
void BM_BusyFieldDrops(benchmark::State& state) {
    constexpr Field field = Field::Field3_20;
    constexpr int kWaveLimit = 600;
    PlayedField game(field, preparedDataFolder());
    const auto party = busyParty(state, game, field);
    MeasuredLoad load;
    std::vector<PooledRef<MonsterObject>> wave;
    std::size_t waves = 0, fewestWave = SIZE_MAX, fewestKilled = SIZE_MAX, mostDrops = 0, dropSum = 0, frames = 0;
    int waveFrames = 0;
    auto endWave = [&] {
        if (wave.empty()) return;
        fewestKilled = std::min(fewestKilled, wave.size() - test::livingOf(wave));
    };
    auto nextWave = [&] {
        endWave();
        wave = test::spawnWeakWave(field, test::kBusyMonsters);
        fewestWave = std::min(fewestWave, wave.size());
        waveFrames = 0;
        ++waves;
        load.add(test::holdParty(party), wave.size());
    };
    auto between = [&] {
        const std::size_t drops = test::dropsOnField();
        mostDrops = std::max(mostDrops, drops);
        dropSum += drops;
        ++frames;
        test::holdParty(party);
        if ((test::livingOf(wave) == 0 && drops == 0) || ++waveFrames >= kWaveLimit) nextWave();
    };
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        between();
        game.frames(1);
    }
    waves = frames = mostDrops = dropSum = 0;
    fewestWave = fewestKilled = SIZE_MAX;
    load = MeasuredLoad();
    wave.clear();
    nextWave();
    timeFrames(state, game, between);
    load.report(state);
    state.counters["waves"] = static_cast<double>(waves);
    state.counters["wave_fewest"] = static_cast<double>(fewestWave == SIZE_MAX ? 0 : fewestWave);
    state.counters["wave_killed_fewest"] = static_cast<double>(fewestKilled == SIZE_MAX ? 0 : fewestKilled);
    state.counters["drops_most"] = static_cast<double>(mostDrops);
    state.counters["drops_mean"] = frames > 0 ? static_cast<double>(dropSum) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_BusyFieldDrops)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
