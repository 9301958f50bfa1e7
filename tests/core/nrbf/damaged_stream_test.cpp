/*
 * Damages good streams in one chosen way and checks that nrbf::readAny refuses them with a reason
 * that fits the damage. A table pairs a function that makes the bytes with a piece of the expected
 * reason and, for some cases, a lowered limit; one loop runs them. The other tests cut small
 * streams at each length and read a good stream with registries that lack its class. Replacements
 * keep the length, so the bytes around them stay in place and the reader gets as far as the
 * damage.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/nrbf/corpus_types.h"
#include "core/nrbf/fixture_data.h"
#include "core/nrbf/serializer.h"

namespace {

using namespace corpus;
using Bytes = std::vector<uint8_t>;

// The same class names as the corpus types with other member kinds.
struct WideNode {
    // Node has an int32_t here. The 64-bit member under the same class name gives a well-formed
    // stream that does not fit the registered Node.
    int64_t v = 0;
    std::shared_ptr<WideNode> next;
    VELOR_RECORD(WideNode, "CorpusNs.Node") {
        VELOR_FIELD(v);
        VELOR_FIELD(next);
    }
};
struct NodeToItem {
    int32_t v = 0;
    std::shared_ptr<Item> next;
    VELOR_RECORD(NodeToItem, "CorpusNs.Node") {
        VELOR_FIELD(v);
        VELOR_FIELD(next);
    }
};

// A literal passed here ends at its first zero byte, so patterns that contain zeros are built with
// rec() or as a Bytes list instead.
Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Replaces every occurrence of `from` by `to` (same length).
Bytes replaced(Bytes b, const Bytes& from, const Bytes& to) {
    // Each search starts one byte after the last match, so the loop moves on even when `to`
    // contains `from`. The lengths must agree because the copy writes to.size() bytes without
    // checking for the end. If nothing matches, the stream comes back unchanged and the case that
    // uses it fails by being read successfully.
    for (auto it = std::search(b.begin(), b.end(), from.begin(), from.end()); it != b.end();
         it = std::search(it + 1, b.end(), from.begin(), from.end())) {
        std::copy(to.begin(), to.end(), it);
    }
    return b;
}

Bytes replacedFirst(Bytes b, const Bytes& from, const Bytes& to) {
    auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
    if (it != b.end()) std::copy(to.begin(), to.end(), it);
    return b;
}

// Lowest byte first, whatever the byte order of the host: 0x11223344 becomes 44 33 22 11.
Bytes le32(int32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// A ClassWithId / MemberReference record: its type byte, then two or one ids.
Bytes rec(uint8_t type, std::initializer_list<int32_t> ids) {
    // For example, rec(9, {1}) gives 09 01 00 00 00. The same layout serves for the start of a
    // primitive array, where rec(15, {2, 4}) means object id 2 and length 4.
    Bytes b{type};
    for (int32_t id : ids) {
        Bytes x = le32(id);
        b.insert(b.end(), x.begin(), x.end());
    }
    return b;
}

// Returns a copy, so that damaging it does not touch the shared fixture table.
Bytes cycleStream() { return monoStreams().at("cycle"); }

// Two equal keys cannot be put into the map, so it is written with keys that differ in one byte
// and the second is then patched to equal the first. The keys are unusual numbers, which keeps the
// replacement from hitting other bytes.
Bytes cyclicMapWithDuplicateKey() {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->next = b;
    b->next = a;
    auto m = std::make_shared<record::OrderedMap<int32_t, std::shared_ptr<Node>>>();
    (*m)[0x11223344] = a;
    (*m)[0x11223345] = b;
    Bytes out = nrbf::write(m, monoRegistry());
    // Breaks the ring once the bytes exist; otherwise the two nodes would keep each other alive.
    b->next = nullptr;
    return replaced(out, le32(0x11223345), le32(0x11223344));
}

struct DamagedCase {
    const char* what;
    const char* reason;  // part of the reported reason
    // Called inside the loop and not while the table is built, so a failure while making the bytes
    // is reported under the name of its case.
    std::function<Bytes()> stream;
    nrbf::Limits limits{};
};

TEST(NrbfDamagedStreams, FailWithAReasonAndNoTree) {
    // The duplicate-key case has this map as its root. Without the registration it would be
    // refused for its type before its keys mattered.
    monoRegistry().add<record::OrderedMap<int32_t, std::shared_ptr<Node>>>();
    // Each of these three lowers one cap and leaves the others at their defaults, so the reason
    // can be tied to that cap.
    nrbf::Limits tiny;
    tiny.maxObjects = 5;
    nrbf::Limits shallow;
    shallow.maxDepth = 1;
    nrbf::Limits small;
    small.maxBytes = 100;
    // The byte 0x0D before a class name is its length: CorpusNs.Node has 13 letters. Raising it to
    // 0x7F claims 127. The prefix is a separate literal because the C after it is a hex digit and
    // would be taken into the escape.
    const std::vector<DamagedCase> cases = {
        {"foreign type name", "not allowed", [] { return replaced(cycleStream(), bytesOf("CorpusNs.Node"), bytesOf("CorpusNs.Nodx")); }},
        {"foreign type inside a generic name", "not allowed",
         [] { return replaced(monoStreams().at("list_item"), bytesOf("CorpusNs.Item,"), bytesOf("CorpusNs.Evil,")); }},
        {"foreign library", "foreign library", [] { return replaced(cycleStream(), bytesOf("CorpusGen"), bytesOf("CorpusGeX")); }},
        {"over-long string length", "string longer",
         [] { return replaced(cycleStream(), bytesOf("\x0D" "CorpusNs.Node"), bytesOf("\x7F" "CorpusNs.Node")); }},
        {"over-long array length", "array length beyond", [] { return replaced(monoStreams().at("list_int"), rec(15, {2, 4}), rec(15, {2, 0x7FFFFFF})); }},
        {"bad metadata id", "metadata id", [] { return replaced(cycleStream(), rec(1, {3, 1}), rec(1, {3, 9})); }},
        {"duplicate object id", "duplicate object id", [] { return replaced(cycleStream(), rec(1, {3, 1}), rec(1, {1, 1})); }},
        {"dangling reference", "missing object", [] { return replaced(cycleStream(), rec(9, {1}), rec(9, {7})); }},
        {"reference to id 0", "invalid id", [] { return replaced(cycleStream(), rec(9, {1}), rec(9, {0})); }},
        {"wrong member kind", "wrong kind",
         [] {
             auto n = std::make_shared<WideNode>();
             n->v = 5;
             return nrbf::write(n, monoRegistry());
         }},
        {"reference to an object of another type", "expected CorpusNs.Node",
         [] {
             auto n = std::make_shared<NodeToItem>();
             // CorpusNs.Item and CorpusNs.Node both have 13 letters, so the length prefix stays
             // right when one name replaces the other.
             n->next = std::make_shared<Item>();
             // The member description names the declared class; the value is still an Item.
             return replacedFirst(nrbf::write(n, monoRegistry()), bytesOf("\x0D" "CorpusNs.Item"), bytesOf("\x0D" "CorpusNs.Node"));
         }},
        {"record without member types", "without member types", [] { return replaced(cycleStream(), Bytes{0x05, 0x01, 0, 0, 0}, Bytes{0x03, 0x01, 0, 0, 0}); }},
        {"unknown record type", "unexpected record type", [] { return replaced(cycleStream(), rec(9, {3}), rec(30, {3})); }},
        {"format version", "format version", [] { return replaced(cycleStream(), Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2}); }},
        {"no end record", "cut short", [] { Bytes b = cycleStream(); b.pop_back(); return b; }},
        {"trailing bytes", "after the end", [] { Bytes b = cycleStream(); b.push_back(0); return b; }},
        {"duplicate map key in a cyclic graph", "duplicate key", cyclicMapWithDuplicateKey},
        {"more objects than the cap", "objects", [] { return monoStreams().at("savelike_tree"); }, tiny},
        {"nested deeper than the cap", "nested deeper", [] { return monoStreams().at("savelike_tree"); }, shallow},
        {"longer than the cap", "larger than", [] { return monoStreams().at("savelike_tree"); }, small},
        {"empty", "cut short", [] { return Bytes{}; }},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes b = c.stream();
        auto r = nrbf::readAny(b, monoRegistry(), c.limits);
        // Stops the whole test at the first stream that is accepted, because the lines below need
        // an error to look at.
        ASSERT_FALSE(r.ok());
        EXPECT_FALSE(r.error().reason.empty());
        EXPECT_NE(r.error().reason.find(c.reason), std::string::npos) << r.error().message();
    }
}

TEST(NrbfDamagedStreams, EveryCutOfASmallStreamFails) {
    for (const char* name : {"cycle", "list_item", "dict_int_item"}) {
        const Bytes& full = monoStreams().at(name);
        // The uncut stream has to be readable first; otherwise the cuts could fail for a reason
        // that has nothing to do with their length.
        auto whole = nrbf::readAny(full, monoRegistry());
        ASSERT_TRUE(whole.ok()) << name;
        whole->release();
        // Runs from the empty stream to the one that lacks just its last byte. The full length is
        // left out, as it was read above.
        for (size_t n = 0; n < full.size(); ++n) {
            auto r = nrbf::readAny(std::span<const uint8_t>(full.data(), n), monoRegistry());
            EXPECT_FALSE(r.ok()) << name << " cut at " << n;
        }
    }
}

// The reader remembers which class descriptions a registry allowed; another registry, even one
// made where an earlier one lay, checks them again.
TEST(NrbfDamagedStreams, WhatOneRegistryAllowedAnotherChecksAgain) {
    for (int round = 0; round < 3; ++round) {
        {
            // The inner block ends this registry's life before the next one is made, so both may
            // get the same address. A memory keyed by address alone would then let the empty
            // registry accept Node.
            nrbf::Registry allowing(kMonoLibrary);
            allowing.add<Node>();
            auto r = nrbf::readAny(cycleStream(), allowing);
            ASSERT_TRUE(r.ok()) << r.error().message();
            r->release();
        }
        nrbf::Registry empty(kMonoLibrary);
        auto r = nrbf::readAny(cycleStream(), empty);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().reason.find("not allowed"), std::string::npos) << r.error().message();
    }
}

// Checks that the reason names the refused class, so that a reader of the message can tell which
// type to register.
TEST(NrbfDamagedStreams, AnUnregisteredRootTypeFails) {
    nrbf::Registry empty(kMonoLibrary);
    auto r = nrbf::readAny(cycleStream(), empty);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().reason.find("CorpusNs.Node"), std::string::npos);
}

}  // namespace
