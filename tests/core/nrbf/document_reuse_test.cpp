#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/nrbf/document.h"
#include "core/nrbf/dump.h"
#include "core/nrbf/fixture_data.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string typeText(const nrbf::MemberType& m) {
    return std::to_string(static_cast<int>(m.type)) + "/" + std::to_string(static_cast<int>(m.primitive)) + "/" +
           m.className + "/" + std::to_string(m.libraryId);
}

// The dump with every class description and element type.
std::string reading(const nrbf::Document& doc) {
    std::string out = nrbf::dumpDocument(doc);
    for (const nrbf::ClassInfo& c : doc.classes) {
        out += "\nclass " + c.name + " " + std::to_string(c.libraryId) + " at " + std::to_string(c.offset);
        for (size_t i = 0; i < c.memberNames.size(); ++i) out += " " + c.memberNames[i] + ":" + typeText(c.memberTypes[i]);
    }
    for (const nrbf::MemberType& e : doc.elementTypes) out += "\nelements " + typeText(e);
    return out;
}

// What a fresh document makes of a stream, or the error.
std::string freshReading(const Bytes& b) {
    auto doc = nrbf::parse(b);
    return doc.ok() ? reading(doc.value()) : "error: " + doc.error().message();
}

// A document that read other streams before (the reader keeps one per thread and takes over the
// classes and element types a stream described at the same place) reads each stream exactly as a
// fresh one: whole streams, streams cut anywhere (inside a description too), streams whose
// descriptions differ in a byte, in every order.
TEST(NrbfDocument, AUsedDocumentReadsEveryStreamAsAFreshOne) {
    std::vector<Bytes> streams;
    for (const auto* table : {&corpus::monoStreams(), &corpus::dotnetStreams()}) {
        for (const auto& [name, bytes] : *table) {
            if (bytes.empty()) continue;
            streams.push_back(bytes);
            for (size_t cut : {bytes.size() / 5, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
                streams.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            }
            // The first letter v after the header made a w (in a name, most often).
            Bytes renamed = bytes;
            if (auto v = std::find(renamed.begin() + std::min<size_t>(renamed.size(), 17), renamed.end(), 'v'); v != renamed.end()) {
                *v = 'w';
                streams.push_back(renamed);
            }
            streams.push_back(bytes);
        }
    }
    ASSERT_GT(streams.size(), 20u);
    nrbf::Document used;
    nrbf::Error error;
    for (int round = 0; round < 2; ++round) {
        for (const Bytes& b : streams) {
            const bool ok = nrbf::parseInto(b, {}, used, error);
            EXPECT_EQ(ok ? reading(used) : "error: " + error.message(), freshReading(b)) << "stream of " << b.size() << " bytes, round " << round;
        }
        std::reverse(streams.begin(), streams.end());
    }
}

}  // namespace
