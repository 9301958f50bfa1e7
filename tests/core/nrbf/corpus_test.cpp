#include <gtest/gtest.h>

#include "core/nrbf/serializer.h"
#include "core/nrbf/corpus_types.h"
#include "core/nrbf/fixture_data.h"

namespace {

using corpus::Item;
using corpus::Kind;

TEST(NrbfCorpus, EveryStreamParsesToItsEnd) {
    for (const auto* table : {&corpus::monoStreams(), &corpus::dotnetStreams()}) {
        ASSERT_GT(table->size(), 20u);
        for (const auto& [name, bytes] : *table) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(bytes.empty());
            auto doc = nrbf::parse(bytes);
            EXPECT_TRUE(doc.ok()) << (doc.ok() ? "" : doc.error().message());
        }
    }
}

TEST(NrbfCorpus, SaveLikeTreeDecodes) {
    auto r = nrbf::read<corpus::SaveLike>(corpus::monoStreams().at("savelike_tree"), corpus::monoRegistry());
    ASSERT_TRUE(r.ok()) << r.error().message();
    const auto& s = *r.value();
    EXPECT_EQ(s.version, 3);
    ASSERT_EQ(s.inventory->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Item& it = *(*s.inventory)[static_cast<size_t>(i)];
        EXPECT_EQ(it.id, i);
        EXPECT_EQ(it.name, "item" + std::to_string(i));
        EXPECT_EQ(it.count, 100 * i);
    }
    EXPECT_EQ((*s.inventory)[1]->kind, Kind::Alpha);
    EXPECT_EQ(s.favourite.get(), (*s.inventory)[1].get());
    ASSERT_EQ(s.counters->size(), 2u);
    EXPECT_EQ(s.counters->at("gold"), 100);
    EXPECT_EQ(s.counters->at("\xED\x95\x9C"), -1);
    EXPECT_EQ(s.byKind->size(), 2u);
    EXPECT_EQ(s.byKind->at(Kind::Alpha)->at(0).get(), (*s.inventory)[0].get());
    EXPECT_TRUE(s.byKind->at(Kind::Beta)->empty());
    EXPECT_EQ(s.inners->at(1)->v, 9);
    ASSERT_EQ(s.grid->size(), 2u);
    EXPECT_EQ(*(*s.grid)[0], (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE((*s.grid)[1]->empty());
    EXPECT_EQ(s.pos.x, 1.0f);
    EXPECT_EQ(s.pos.y, 2.0f);
    ASSERT_EQ(s.path->size(), 1u);
    EXPECT_EQ((*s.path)[0].x, 3.0f);
    EXPECT_EQ(*s.kinds, (std::vector<Kind>{Kind::Alpha, Kind::Gamma}));
    EXPECT_EQ(*s.names, (std::vector<std::optional<std::string>>{"\xED\x95\x9C", std::nullopt, "b"}));
    ASSERT_TRUE(s.empty);
    EXPECT_TRUE(s.empty->empty());
    ASSERT_TRUE(s.emptyList);
    EXPECT_TRUE(s.emptyList->empty());
}

}  // namespace
