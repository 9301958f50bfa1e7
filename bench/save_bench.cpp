// The save's costs: decoding and encoding the golden accounts, one store write of the full account,
// and one frame of a busy scene in which the automatic save comes due.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/nrbf/base64.h"
#include "core/nrbf/serializer.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"
#include "tests/support/large_account.h"
#include "velor_source_dir.h"

namespace {

using GameData = DataManager::GameData;

std::string golden(const char* name) {
    std::ifstream in(std::string(VELOR_SOURCE_DIR) + "/tests/fixtures/saves/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

nrbf::Registry& registry() {
    static nrbf::Registry& r = []() -> nrbf::Registry& {
        DataManager::registerSaveRecords(nrbf::Registry::game());
        return nrbf::Registry::game();
    }();
    return r;
}

std::shared_ptr<GameData> treeOf(const std::string& text) {
    std::string error;
    return decodeSave(text, error);
}

// A temporary folder, removed at the end.
struct Folder {
    std::string path;
    Folder() {
        path = (std::filesystem::temp_directory_path() / ("velor-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Stream bytes to record tree, as the platform's formatter reads a stream.
void BM_DecodeStream(benchmark::State& state, const char* file) {
    const auto bytes = *nrbf::fromBase64(golden(file));
    for (auto _ : state) {
        auto r = nrbf::read<GameData>(bytes, registry());
        if (!r) state.SkipWithError(r.error().reason.c_str());
        benchmark::DoNotOptimize(r.value().get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size() * state.iterations()));
    state.counters["stream_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK_CAPTURE(BM_DecodeStream, full, "full_account.b64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeStream, small, "small_account.b64")->Unit(benchmark::kMillisecond);

// The large account (six characters with full inventories) as save text, in two variants of the
// same layout and different values. The large benchmarks alternate between them, so no read or
// write follows one of the same stream: the reader's per-thread tables and class descriptions come
// from the other stream, never from an earlier read of the one being read.
const std::string& largeText(int variant) {
    static const std::string texts[2] = {encodeSave(large_account::largeAccount(0)), encodeSave(large_account::largeAccount(1))};
    return texts[variant];
}

// Save text to record tree for the large account: Base64 and the records.
void BM_DecodeStreamLarge(benchmark::State& state) {
    registry();
    const std::string* texts[2] = {&largeText(0), &largeText(1)};
    size_t streamBytes = 0;
    int turn = 0;
    for (auto _ : state) {
        const std::string& text = *texts[turn];
        turn ^= 1;
        const auto bytes = nrbf::fromBase64(text);
        if (!bytes) {
            state.SkipWithError("not Base64");
            break;
        }
        auto r = nrbf::read<GameData>(*bytes, registry());
        if (!r) state.SkipWithError(r.error().reason.c_str());
        benchmark::DoNotOptimize(r.value().get());
        streamBytes = bytes->size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(streamBytes * state.iterations()));
    state.counters["stream_bytes"] = static_cast<double>(streamBytes);
}
BENCHMARK(BM_DecodeStreamLarge)->Name("BM_DecodeStream/large")->Unit(benchmark::kMillisecond);

// The same with nothing kept from an earlier read: the thread's reader tables are dropped
// before each iteration (outside the timing), so every description is read anew.
void BM_DecodeStreamLargeCold(benchmark::State& state) {
    registry();
    const std::string& text = largeText(0);
    for (auto _ : state) {
        state.PauseTiming();
        nrbf::dropReadTables();
        state.ResumeTiming();
        const auto bytes = nrbf::fromBase64(text);
        auto r = nrbf::read<GameData>(*bytes, registry());
        if (!r) state.SkipWithError(r.error().reason.c_str());
        benchmark::DoNotOptimize(r.value().get());
    }
}
BENCHMARK(BM_DecodeStreamLargeCold)->Name("BM_DecodeStream/large_cold")->Unit(benchmark::kMillisecond);

// Save text to record tree: Base64 and the stream (what a load does).
void BM_DecodeSaveText(benchmark::State& state, const char* file) {
    const std::string text = golden(file);
    for (auto _ : state) {
        std::string error;
        auto data = decodeSave(text, error);
        if (!data) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(data.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK_CAPTURE(BM_DecodeSaveText, full, "full_account.b64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeSaveText, small, "small_account.b64")->Unit(benchmark::kMillisecond);

// Record tree to stream bytes.
void BM_EncodeStream(benchmark::State& state, const char* file) {
    const auto data = treeOf(golden(file));
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = nrbf::write(data, registry());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_EncodeStream, full, "full_account.b64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeStream, small, "small_account.b64")->Unit(benchmark::kMillisecond);

// Record tree to save text for the large account: the records and Base64.
void BM_EncodeStreamLarge(benchmark::State& state) {
    const std::shared_ptr<GameData> trees[2] = {treeOf(largeText(0)), treeOf(largeText(1))};
    size_t streamBytes = 0;
    int turn = 0;
    for (auto _ : state) {
        const auto out = nrbf::write(trees[turn], registry());
        turn ^= 1;
        auto text = nrbf::toBase64(out);
        streamBytes = out.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(streamBytes * state.iterations()));
    state.counters["stream_bytes"] = static_cast<double>(streamBytes);
}
BENCHMARK(BM_EncodeStreamLarge)->Name("BM_EncodeStream/large")->Unit(benchmark::kMillisecond);

// Record tree to save text: the stream and Base64 (what a save writes).
void BM_EncodeSaveText(benchmark::State& state, const char* file) {
    const auto data = treeOf(golden(file));
    for (auto _ : state) {
        auto text = encodeSave(data);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK_CAPTURE(BM_EncodeSaveText, full, "full_account.b64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeSaveText, small, "small_account.b64")->Unit(benchmark::kMillisecond);

// The whole store write of the full account: the verifying decode, write, sync and renames.
void BM_SaveStoreWrite(benchmark::State& state) {
    const std::string text = golden("full_account.b64");
    Folder folder;
    SaveStore store(folder.path, "data.tavudata");
    for (auto _ : state) {
        std::string error;
        if (!store.write(text, &error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_SaveStoreWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

class Mover : public engine::Behaviour {
    VELOR_CLASS(Mover)
public:
    void onFrame() override { transform().translate({0.01f, 0, 0}); }
};

// One frame of 1,000 active objects in which the automatic save of the full account comes due:
// the time the main thread spends in the frame. The save's writing is awaited outside the timing.
void BM_FrameWithAutomaticSave(benchmark::State& state) {
    engine::StaticReset::resetAll();
    Folder folder;
    engine::Files::setDataPath(folder.path);
    engine::DateTime clock = engine::DateTime(2026, 12, 26, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    engine::Time::setUtcSource([&clock] { return clock.toTimePoint(); });
    {
        engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
        for (int i = 0; i < 1000; ++i) runtime.scene().createObject("mover").addComponent<Mover>();
        auto& manager = runtime.scene().createObject("DataManager").addComponent<DataManager>();
        DataManager::currentGameData = treeOf(golden("full_account.b64"));
        DataManager::isBlockSave = false;
        runtime.step();
        for (auto _ : state) {
            state.PauseTiming();
            DataManager::waitForSaves();
            clock = clock.addSeconds(6);
            manager.m_lastSavedDataAfterTime = DataManager::autoSaveInterval;
            state.ResumeTiming();
            runtime.step();
        }
        DataManager::waitForSaves();
        if (manager.m_lastSavedDataAfterTime > 1.0f) state.SkipWithError("the automatic save did not run");
    }
    engine::Time::setUtcSource(nullptr);
    engine::Files::setDataPath("");
    engine::StaticReset::resetAll();
}
BENCHMARK(BM_FrameWithAutomaticSave)->Unit(benchmark::kMillisecond);

}  // namespace
