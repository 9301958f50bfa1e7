// libFuzzer target for the game's own save records: every input must fail cleanly or give a
// complete account record. A record that reads is written back, read again and must write the
// same bytes; then the load repairs run on it and what they leave must still write and read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/nrbf/registry.h"
#include "core/nrbf/serializer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"

namespace {

nrbf::Limits fuzzLimits() {
    nrbf::Limits limits;
    limits.maxBytes = 1u << 20;
    limits.maxObjects = 1u << 15;
    limits.maxValues = 1u << 17;
    return limits;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "game_records_fuzz: %s\n", what);
    std::abort();
}

// The account record the bytes hold, or null; the graph is kept in graph for its release.
std::shared_ptr<DataManager::GameData> readAccount(std::span<const uint8_t> bytes, nrbf::AnyObject& graph) {
    auto r = nrbf::readAny(bytes, nrbf::Registry::game(), fuzzLimits());
    if (!r) return nullptr;
    graph = std::move(*r);
    return graph.as<DataManager::GameData>();
}

std::vector<uint8_t> writeAccount(const std::shared_ptr<DataManager::GameData>& data) {
    return nrbf::write(data, nrbf::Registry::game());
}

// The repairs a load runs, in its order.
void repairAsLoaded(std::shared_ptr<DataManager::GameData> data) {
    DataManager::currentGameData = std::move(data);
    if (DataManager::currentGameData->dataVersion < DataManager::currentDataVersion) DataManager::initGameData();
    DataManager::refreshMyData();
    if (DataManager::currentGameData->characterDataList)
        for (const auto& [index, character] : *DataManager::currentGameData->characterDataList)
            if (character) DataManager::refreshCharacterData(*character);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        DataManager::registerSaveRecords(nrbf::Registry::game());
        return true;
    }();
    (void)registered;
    engine::StaticReset::resetAll();

    nrbf::AnyObject graph;
    auto account = readAccount(std::span<const uint8_t>(data, size), graph);
    if (!account) {
        graph.release();
        return 0;
    }

    const std::vector<uint8_t> first = writeAccount(account);
    nrbf::AnyObject again;
    auto reread = readAccount(first, again);
    if (!reread) fail("a record that was read cannot read its own written form");
    if (writeAccount(reread) != first) fail("a record written, read and written again changed");
    again.release();

    repairAsLoaded(account);
    const std::vector<uint8_t> repaired = writeAccount(DataManager::currentGameData);
    nrbf::AnyObject afterRepair;
    if (!readAccount(repaired, afterRepair)) fail("the repaired record cannot be read back");
    afterRepair.release();

    DataManager::currentGameData.reset();
    graph.release();
    engine::StaticReset::resetAll();
    return 0;
}
