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

bool sameType(const nrbf::MemberType& a, const nrbf::MemberType& b) {
    return a.type == b.type && a.primitive == b.primitive && a.className == b.className && a.libraryId == b.libraryId;
}

// The same classes and element types, member for member.
bool sameDescriptions(const nrbf::Document& a, const nrbf::Document& b) {
    if (a.classes.size() != b.classes.size() || a.elementTypes.size() != b.elementTypes.size()) return false;
    for (size_t i = 0; i < a.classes.size(); ++i) {
        const nrbf::ClassInfo& x = a.classes[i];
        const nrbf::ClassInfo& y = b.classes[i];
        if (x.name != y.name || x.memberNames != y.memberNames || x.libraryId != y.libraryId ||
            x.memberTypes.size() != y.memberTypes.size()) {
            return false;
        }
        for (size_t k = 0; k < x.memberTypes.size(); ++k) {
            if (!sameType(x.memberTypes[k], y.memberTypes[k])) return false;
        }
    }
    for (size_t i = 0; i < a.elementTypes.size(); ++i) {
        if (!sameType(a.elementTypes[i], b.elementTypes[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nrbf::Limits limits;
    limits.maxBytes = 1u << 20;
    limits.maxObjects = 1u << 14;
    limits.maxValues = 1u << 16;
    const std::span<const uint8_t> bytes(data, size);
    // A document that read the earlier inputs (as the reader's per-thread one does) reads this one
    // exactly as a fresh one.
    static nrbf::Document used;
    nrbf::Error error;
    const bool usedOk = nrbf::parseInto(bytes, limits, used, error);
    auto doc = nrbf::parse(bytes, limits);
    if (usedOk != doc.ok()) __builtin_trap();
    if (doc) {
        if (nrbf::dumpDocument(*doc) != nrbf::dumpDocument(used) || !sameDescriptions(*doc, used)) __builtin_trap();
    } else if (error.message() != doc.error().message()) {
        __builtin_trap();
    }
    readWith(bytes, corpus::monoRegistry(), limits);
    readWith(bytes, sampleRegistry(), limits);
    return 0;
}
