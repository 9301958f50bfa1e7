/*
 * Checks the large account used as benchmark input: that its collections are filled, that its size
 * stays in a set proportion to the full account, and that it survives encoding and reading. A
 * recursive walk over the record descriptors gathers the path of each null or empty collection, so
 * a collection added to the schema later is covered without changing the test. The second test
 * reads two variants in turn, with and without the reader's kept tables, to show that one read
 * leaves nothing behind that alters the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/nrbf/serializer.h"
#include "data/save_store.h"
#include "support/large_account.h"

namespace {

using record::Kind;
using record::TypeDesc;

// The paths of the lists and maps reachable from v that are null or empty.
void emptyCollections(const TypeDesc& d, const void* v, const std::string& path, std::set<const void*>& seen,
                      std::vector<std::string>& out) {
    // The walk follows the descriptor, not the C++ type, and extends the path as it goes down. A
    // null list y in a record held by map x of the root is reported as "GameData.x{}.y (null)".
    switch (d.kind) {
        case Kind::Record:
            for (const record::Field& f : d.schema().fields) emptyCollections(f.desc(), f.access->at(v), path + "." + f.name, seen, out);
            return;
        case Kind::Pointer: {
            // The target carries its own descriptor, which is used for the descent, so the walk
            // follows the object that is really there and not just the declared pointee.
            const TypeDesc::Target t = d.target(v);
            if (!t.object) {
                // A null pointer to a record counts as a legitimate absence and is passed over.
                // Any other null pointee is reported.
                if (d.pointee().kind != Kind::Record) out.push_back(path + " (null)");
                return;
            }
            // An object reached by several pointers is walked once, under the first path that
            // leads to it. This also ends the recursion if objects point back at each other.
            if (seen.insert(t.object).second) emptyCollections(*t.desc, t.object, path, seen, out);
            return;
        }
        case Kind::List:
            if (d.size(v) == 0) out.push_back(path);
            for (size_t i = 0; i < d.size(v); ++i) emptyCollections(d.element(), d.at(v, i), path + "[]", seen, out);
            return;
        case Kind::Map: {
            // The entries are counted during the visit, and a count of zero afterwards marks the
            // map as empty.
            size_t n = 0;
            d.forEach(v, [&](const void* k, const void* x) {
                ++n;
                emptyCollections(d.key(), k, path + "{key}", seen, out);
                emptyCollections(d.value(), x, path + "{}", seen, out);
            });
            if (n == 0) out.push_back(path);
            return;
        }
        default: return;
    }
}

TEST(SaveLargeAccount, FillsEveryListAndRoundTripsAtAboutTwoAndAHalfTheFullAccount) {
    DataManager::registerSaveRecords(nrbf::Registry::game());
    const auto data = large_account::largeAccount();
    std::set<const void*> seen;
    std::vector<std::string> empty;
    emptyCollections(record::typeDesc<DataManager::GameData>(), data.get(), "GameData", seen, empty);
    EXPECT_TRUE(empty.empty()) << ::testing::PrintToString(empty);
    for (const auto& [key, c] : *data->characterDataList) {
        const size_t items = c->weaponInventoryData->size() + c->armorInventoryData->size() + c->accessoryInventoryData->size() +
                             c->consumableInventoryData->size() + c->etcInventoryData->size();
        // The five inventories together must fill the character's slots exactly; one item too many
        // or too few fails with the character's name.
        EXPECT_EQ(items, static_cast<size_t>(c->inventorySlotCount)) << c->characterName;
    }

    const auto bytes = encodeSaveBytes(data);
    const auto full = encodeSaveBytes(save_fixtures::fullAccount());
    // The ratio ties the benchmark input to the full account. If either fixture grows or shrinks
    // so that the ratio leaves the range from 2.4 to 2.8, this fails.
    const double times = static_cast<double>(bytes.size()) / static_cast<double>(full.size());
    EXPECT_GT(times, 2.4) << bytes.size();
    EXPECT_LT(times, 2.8) << bytes.size();
    auto back = nrbf::read<DataManager::GameData>(bytes);
    ASSERT_TRUE(back.ok()) << back.error().message();
    EXPECT_TRUE(record::equals(*back.value(), *data));
    // Writing the account that was read must give the same bytes, which also covers order and
    // sharing that a comparison of values may not show.
    EXPECT_EQ(encodeSaveBytes(back.value()), bytes);
}

// The benchmark alternates between two variants: their streams differ, and each reads after the
// other exactly as it was built, and again once the thread's reader tables are dropped.
TEST(SaveLargeAccount, VariantsDifferAndReadAfterOneAnother) {
    const auto a = large_account::largeAccount(0);
    const auto b = large_account::largeAccount(1);
    const auto aBytes = encodeSaveBytes(a);
    const auto bBytes = encodeSaveBytes(b);
    ASSERT_NE(aBytes, bBytes);
    // Building variant 0 again must give the same bytes, so the builder depends on nothing but its
    // argument.
    EXPECT_EQ(encodeSaveBytes(large_account::largeAccount(0)), aBytes);
    for (int round = 0; round < 2; ++round) {
        // Round 0 reads with whatever tables the thread has kept so far, round 1 starts without
        // them. Both rounds read A and then B, so B always follows a read of different data.
        if (round == 1) nrbf::dropReadTables();
        auto readA = nrbf::read<DataManager::GameData>(aBytes);
        ASSERT_TRUE(readA.ok()) << readA.error().message();
        EXPECT_TRUE(record::equals(*readA.value(), *a));
        auto readB = nrbf::read<DataManager::GameData>(bBytes);
        ASSERT_TRUE(readB.ok()) << readB.error().message();
        EXPECT_TRUE(record::equals(*readB.value(), *b));
    }
}

}  // namespace
