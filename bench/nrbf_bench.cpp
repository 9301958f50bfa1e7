// Writes and reads a save-sized record tree: a few thousand records, a few hundred texts.

#include <benchmark/benchmark.h>

#include "core/nrbf/base64.h"
#include "core/nrbf/serializer.h"
#include "tests/core/nrbf/sample_records.h"

namespace {

using S = SampleManager;

// Extends the tree from sampleSave(), whose inventory, bySlot, rewards and texts must already be
// non-null, since they are dereferenced here without a check.
std::shared_ptr<S::SaveData> bigSave() {
    auto s = sampleSave();
    for (int i = 0; i < 3000; ++i) {
        std::shared_ptr<S::EquipmentData> e;
        if (i % 3 == 0) {
            auto w = std::make_shared<S::WeaponData>();
            // i is a multiple of 3 here, and 3 and 7 share no factor, so all seven values occur:
            // 0, 3, 6, 9, 12, 15, 18 give 0, 3, 6, 2, 5, 1, 4.
            w->weaponType = i % 7;
            e = w;
        } else {
            e = std::make_shared<S::EquipmentData>();
        }
        e->level = i;
        e->grade = static_cast<S::Grade>(i % 4);
        e->acquiredTime = 636'000'000'000'000'000 + i;
        s->inventory->push_back(e);
        // The map takes the same pointer as the inventory, so these 300 records are reachable by
        // two paths; i = 30 shares a WeaponData, i = 10 a plain EquipmentData.
        if (i % 10 == 0) (*s->bySlot)[i] = e;
    }
    for (int i = 0; i < 300; ++i) s->rewards->push_back("reward_item_" + std::to_string(i));
    for (int i = 0; i < 200; ++i) {
        auto inner = std::make_shared<record::OrderedMap<S::Slot, std::string>>();
        (*inner)[S::Slot::Head] = "text " + std::to_string(i);
        (*s->texts)["key" + std::to_string(i)] = inner;
    }
    return s;
}

void BM_WriteSave(benchmark::State& state) {
    const auto save = bigSave();
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = nrbf::write(save, sampleRegistry());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // bytes is the size from the last pass; times the iterations it stands for the total, because
    // every pass writes the same unchanged tree.
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMillisecond);

void BM_ReadSave(benchmark::State& state) {
    // Written once ahead of the loop, so that only reading is timed.
    const auto bytes = nrbf::write(bigSave(), sampleRegistry());
    for (auto _ : state) {
        auto r = nrbf::read<S::SaveData>(bytes, sampleRegistry());
        if (!r) state.SkipWithError(r.error().reason.c_str());
        benchmark::DoNotOptimize(r.value().get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size() * state.iterations()));
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMillisecond);

void BM_Base64RoundTrip(benchmark::State& state) {
    const auto bytes = nrbf::write(bigSave(), sampleRegistry());
    for (auto _ : state) {
        auto text = nrbf::toBase64(bytes);
        auto back = nrbf::fromBase64(text);
        benchmark::DoNotOptimize(back->data());
    }
    // Counts the raw stream once per pass, although a pass both encodes and decodes it.
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size() * state.iterations()));
}
BENCHMARK(BM_Base64RoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
