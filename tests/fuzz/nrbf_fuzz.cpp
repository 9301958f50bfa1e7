// libFuzzer target for the record byte form reader: every input must fail cleanly or give a
// complete tree, without leaks (a cyclic tree is taken apart after the read).

#include <cstddef>
#include <cstdint>

#include "core/nrbf/corpus_types.h"
#include "core/nrbf/dump.h"
#include "core/nrbf/sample_records.h"
#include "core/nrbf/serializer.h"

namespace {

void readWith(std::span<const uint8_t> bytes, const nrbf::Registry& registry, const nrbf::Limits& limits) {
    auto r = nrbf::readAny(bytes, registry, limits);
    if (r) r->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nrbf::Limits limits;
    limits.maxBytes = 1u << 20;
    limits.maxObjects = 1u << 14;
    limits.maxValues = 1u << 16;
    const std::span<const uint8_t> bytes(data, size);
    if (auto doc = nrbf::parse(bytes, limits)) (void)nrbf::dumpDocument(*doc);
    readWith(bytes, corpus::monoRegistry(), limits);
    readWith(bytes, sampleRegistry(), limits);
    return 0;
}
