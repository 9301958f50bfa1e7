#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/nrbf/serializer.h"
#include "data/save_fixtures.h"
#include "data/save_store.h"

namespace {

using DM = DataManager;

// The full account with `extra` more characters, each a copy of one of its own: the stream grows
// by the same records again and again.
std::vector<std::uint8_t> accountStream(int extra) {
    auto data = save_fixtures::fullAccount();
    const std::string text = encodeSave(data);
    for (int i = 0; i < extra; ++i) {
        std::string error;
        auto copy = decodeSave(text, error);
        EXPECT_NE(copy, nullptr) << error;
        if (!copy) break;
        const auto& source = *copy->characterDataList;
        (*data->characterDataList)[100 + i] = std::next(source.begin(), i % static_cast<int>(source.size()))->second;
    }
    return encodeSaveBytes(data);
}

// The fastest of a few decodes, in seconds per stream byte.
double secondsPerByte(const std::vector<std::uint8_t>& bytes) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        auto r = nrbf::read<DM::GameData>(bytes);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message());
        best = std::min(best, took.count());
    }
    return best / static_cast<double>(bytes.size());
}

// Decoding costs the same per byte on a large account as on a normal one: the ratio of the two
// costs is what is checked, not a time.
TEST(SaveDecodeGrowth, DecodingTimeGrowsLinearlyWithTheStream) {
    DM::registerSaveRecords(nrbf::Registry::game());
    const auto normal = accountStream(0);
    const auto large = accountStream(90);
    ASSERT_GT(large.size(), 10 * normal.size());
    secondsPerByte(normal);  // warm up
    const double ratio = secondsPerByte(large) / secondsPerByte(normal);
    RecordProperty("per_byte_cost_ratio", std::to_string(ratio));
    EXPECT_LT(ratio, 2.0) << "per-byte decoding cost of " << large.size() << " bytes against " << normal.size();
}

}  // namespace
