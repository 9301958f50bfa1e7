/*
 * Builds values in C++, writes them with nrbf::write and compares the bytes with recorded streams.
 * Small helpers make the items, lists and maps, and a table ties each stream name to the function
 * that rebuilds its value. A second test starts from the recorded bytes instead: it reads maps,
 * writes them back and then checks how their counters go on. Shared objects, nulls and the order
 * of entries are part of what is compared, so how a value is put together matters as much as what
 * it holds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/nrbf/corpus_types.h"
#include "core/nrbf/fixture_data.h"
#include "core/nrbf/serializer.h"

namespace {

using namespace corpus;
using Bytes = std::vector<uint8_t>;
template <class T>
using Ptr = std::shared_ptr<T>;

Ptr<Item> item(int32_t id, std::optional<std::string> name, Kind kind, int64_t count) {
    auto i = std::make_shared<Item>();
    i->id = id;
    i->name = std::move(name);
    i->kind = kind;
    i->count = count;
    return i;
}

// Callers name T themselves, since a braced list gives the compiler nothing to deduce it from. An
// empty pair of braces gives an empty list, not a null one.
template <class T>
Ptr<std::vector<T>> list(std::vector<T> v) {
    return std::make_shared<std::vector<T>>(std::move(v));
}

template <class K, class V>
Ptr<record::OrderedMap<K, V>> map(std::initializer_list<std::pair<const K, V>> kv) {
    return std::make_shared<record::OrderedMap<K, V>>(kv);
}

// Fills in part of the object and leaves version, pos, kinds, names and the empty containers at
// the defaults of SaveLike, so those defaults are part of the expected bytes.
Ptr<SaveLike> saveLike() {
    auto s = std::make_shared<SaveLike>();
    for (int i = 0; i < 3; ++i) {
        // For i = 2 this makes id 2, name item2, Kind::Beta and count 200. The cast is good for 0
        // to 2, which are the enumerators None, Alpha and Beta.
        s->inventory->push_back(item(i, "item" + std::to_string(i), static_cast<Kind>(i), 100 * i));
    }
    (*s->counters)["gold"] = 100;
    (*s->counters)["\xED\x95\x9C"] = -1;
    (*s->byKind)[Kind::Alpha] = list<Ptr<Item>>({(*s->inventory)[0]});
    (*s->byKind)[Kind::Beta] = list<Ptr<Item>>({});
    (*s->inners)[1] = std::make_shared<Outer::Inner>();
    s->grid->push_back(list<int32_t>({1, 2}));
    // An empty row, which must not be written as a null one.
    s->grid->push_back(list<int32_t>({}));
    s->path->push_back(Vec2{3, 4});
    // The same object as in the inventory, not an equal copy. A copy would go into the stream as
    // an object of its own and the bytes would differ.
    s->favourite = (*s->inventory)[1];
    return s;
}

// Either part may be missing: nullptr leaves held null, and {} leaves the date unset.
Ptr<Holder> holder(Ptr<Held> held, std::optional<engine::DateTime> when) {
    auto h = std::make_shared<Holder>();
    h->held = std::move(held);
    h->when = when;
    return h;
}

struct GoldenCase {
    const char* table;  // "mono" or "dotnet"
    const char* name;
    // Runs inside the loop, under the name of its case. The lambdas refer to the registries by
    // reference, which works because both outlive the test.
    std::function<Bytes()> write;
};

// Our writer against streams a real BinaryFormatter wrote for the same values.
TEST(NrbfGoldenWriter, MatchesTheRecordedStreamsByteForByte) {
    const nrbf::Registry& mono = monoRegistry();
    const nrbf::Registry& dotnet = dotnetRegistry();
    const std::vector<GoldenCase> cases = {
        {"mono", "list_int", [&] { return nrbf::write(list<int32_t>({1, 2, 3}), mono); }},
        {"mono", "list_int_empty", [&] { return nrbf::write(list<int32_t>({}), mono); }},
        {"mono", "list_string",
         [&] { return nrbf::write(list<std::optional<std::string>>({"a", std::nullopt, "a"}), mono); }},
        {"mono", "list_item",
         [&] {
             // The three items differ where encoding is delicate: a plain name, a null name, and a
             // multi-byte name together with the largest int64_t count.
             return nrbf::write(list<Ptr<Item>>({item(1, "sword", Kind::Alpha, 10), item(2, std::nullopt, Kind::Beta, 0),
                                                 item(3, "\xED\x95\x9C", Kind::Gamma, INT64_MAX)}),
                                mono);
         }},
        {"mono", "list_enum", [&] { return nrbf::write(list<Kind>({Kind::Beta, Kind::None}), mono); }},
        {"mono", "shared_ref",
         [&] {
             // One item in both slots, so the second has to be written as a reference to the
             // first. Two equal items made separately would be two objects.
             auto x = item(8, "shared", Kind::Alpha, 8);
             return nrbf::write(list<Ptr<Item>>({x, x}), mono);
         }},
        {"mono", "dict_string_int", [&] { return nrbf::write(map<std::string, int32_t>({{"a", 1}, {"b", 2}}), mono); }},
        {"mono", "dict_string_string_empty",
         [&] { return nrbf::write(map<std::string, std::optional<std::string>>({}), mono); }},
        {"mono", "dict_int_item",
         [&] { return nrbf::write(map<int32_t, Ptr<Item>>({{5, item(5, "five", Kind::Alpha, 5)}, {6, nullptr}}), mono); }},
        {"mono", "dict_enum_list_item",
         [&] {
             return nrbf::write(map<Kind, ListRef<Ptr<Item>>>({{Kind::Alpha, list<Ptr<Item>>({item(1, "a", Kind::Alpha, 1)})},
                                                               {Kind::Gamma, list<Ptr<Item>>({})}}),
                                mono);
         }},
        {"mono", "nested_outer_inner",
         [&] {
             // The new Outer brings its own Inner with an empty list, so a single item is added
             // and the rest stays at the defaults.
             auto o = std::make_shared<Outer>();
             o->inner->items->push_back(item(7, "in", Kind::Beta, 7));
             return nrbf::write(o, mono);
         }},
        {"mono", "cycle",
         [&] {
             auto a = std::make_shared<Node>();
             auto b = std::make_shared<Node>();
             a->v = 1;
             b->v = 2;
             a->next = b;
             b->next = a;
             // Written while the ring is closed; setting next to null first would give a plain
             // chain. The cut afterwards lets both nodes be freed.
             Bytes out = nrbf::write(a, mono);
             b->next = nullptr;
             return out;
         }},
        {"mono", "derived_class", [&] { return nrbf::write(std::make_shared<Derived>(), mono); }},
        {"mono", "savelike_tree", [&] { return nrbf::write(saveLike(), mono); }},
        {"mono", "holders_derived_first",
         [&] {
             // The element types run from HeldA through HeldB to plain Held, and the one in the
             // middle has no date, so both the class and the presence of a value change between
             // neighbours.
             const engine::DateTime t(2020, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc);
             return nrbf::write(list<Ptr<Holder>>({holder(std::make_shared<HeldA>(), t), holder(std::make_shared<HeldB>(), {}),
                                                   holder(std::make_shared<Held>(), t)}),
                                mono);
         }},
        {"mono", "holders_null_first",
         [&] {
             // The first element has neither an object nor a date, so a writer cannot take the
             // layout of the list from its first value.
             return nrbf::write(list<Ptr<Holder>>({holder(nullptr, {}), holder(std::make_shared<HeldA>(), engine::DateTime(2020, 1, 2))}),
                                mono);
         }},
        {"mono", "dict_int_held",
         [&] {
             // The values are declared as Held but are a HeldB and a HeldA, so their class has to
             // come from the object itself.
             return nrbf::write(map<int32_t, Ptr<Held>>({{1, std::make_shared<HeldB>()}, {2, std::make_shared<HeldA>()}}), mono);
         }},
        {"mono", "dict_string_int_removals",
         [&] {
             auto m = map<std::string, int32_t>({});
             // Four inserts, two removals and one more insert make seven changes, the number the
             // test below expects after reading this stream. The entries left are k3, k4 and k9.
             for (int i = 1; i <= 4; ++i) m->insert("k" + std::to_string(i), i);
             m->erase("k2");
             m->erase("k1");
             m->insert("k9", 9);
             return nrbf::write(m, mono);
         }},
        {"mono", "dict_string_int_emptied",
         [&] {
             auto m = map<std::string, int32_t>({{"gone", 1}});
             // Leaves a map without entries that once had one, unlike the never-filled map of
             // dict_string_string_empty.
             m->erase("gone");
             return nrbf::write(m, mono);
         }},
        {"dotnet", "list_int_1to5", [&] { return nrbf::write(list<int32_t>({1, 2, 3, 4, 5}), dotnet); }},
        {"dotnet", "dict_string_string",
         [&] { return nrbf::write(map<std::string, std::optional<std::string>>({{"a", "1"}, {"b", "2"}}), dotnet); }},
        {"dotnet", "dict_int_int_empty", [&] { return nrbf::write(map<int32_t, int32_t>({}), dotnet); }},
        {"dotnet", "sealed_int_string_fields",
         [&] {
             auto s = std::make_shared<SealedObjectWithIntStringFields>();
             // Member2 is left unset, so a null string is written between a number and a string
             // that is present.
             s->Member1 = 42;
             s->Member3 = "84";
             return nrbf::write(s, dotnet);
         }},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Any table name other than "mono" selects the .NET streams.
        const auto& table = std::string(c.table) == "mono" ? monoStreams() : dotnetStreams();
        const Bytes& expected = table.at(c.name);
        const Bytes actual = c.write();
        // Compared as base64, so that a mismatch prints as two short texts in the form the fixture
        // table uses.
        EXPECT_EQ(nrbf::toBase64(actual), nrbf::toBase64(expected));
    }
}

// A map read from a stream keeps the history the stream gives it (its change count and bucket
// count), so that it is written again as it came; later changes count on from there.
TEST(NrbfGoldenWriter, AMapReadKeepsItsHistory) {
    using Map = record::OrderedMap<std::string, int32_t>;
    for (const char* name : {"dict_string_int_removals", "dict_string_int_emptied", "dict_string_int"}) {
        SCOPED_TRACE(name);
        const Bytes& stored = monoStreams().at(name);
        auto m = nrbf::read<Map>(stored, monoRegistry());
        ASSERT_TRUE(m.ok()) << m.error().message();
        // Equal bytes show that nothing was lost on the way in, also for the two maps that had
        // entries removed.
        EXPECT_EQ(nrbf::toBase64(nrbf::write(m.value(), monoRegistry())), nrbf::toBase64(stored));
    }
    auto m = nrbf::read<Map>(monoStreams().at("dict_string_int_removals"), monoRegistry());
    ASSERT_TRUE(m.ok());
    // The two sevens are separate facts: this one counts the changes made to the map, the next is
    // its number of buckets.
    EXPECT_EQ(m.value()->version(), 7);
    EXPECT_EQ(m.value()->hashSize(), 7);
    // k3 is still in the map, so this removal is a real change and moves the count from 7 to 8. A
    // count restarted on reading would not get there.
    m.value()->erase("k3");
    EXPECT_EQ(m.value()->version(), 8);
}

}  // namespace
