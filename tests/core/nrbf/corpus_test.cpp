/*
 * Runs the NRBF reader, writer and dump over recorded Mono and .NET streams. Streams with mirror
 * types are decoded through a registry into C++ objects and compared field by field; the others
 * are only parsed, and their values are looked up in the document's records. The dump tests
 * compare fragments of the rendered text, some from streams in the fuzz corpus and one from an
 * object written by the test itself. The last test alters a stream to show that a wrong member
 * type is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/nrbf/base64.h"
#include "core/nrbf/dump.h"
#include "engine/io/files.h"
#include "core/nrbf/serializer.h"
#include "core/nrbf/corpus_types.h"
#include "core/nrbf/fixture_data.h"
#include "velor_source_dir.h"

namespace {

using corpus::Item;
using corpus::Kind;

TEST(NrbfCorpus, EveryStreamParsesToItsEnd) {
    for (const auto* table : {&corpus::monoStreams(), &corpus::dotnetStreams()}) {
        // Guards against a table that is empty or cut short, with which the loop below would pass
        // without checking much.
        ASSERT_GT(table->size(), 20u);
        for (const auto& [name, bytes] : *table) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(bytes.empty());
            auto doc = nrbf::parse(bytes);
            // The error is only read when there is one, since the message is built on success too.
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
    // Compares addresses, not contents: two references to one record must give one shared object,
    // not two equal copies.
    EXPECT_EQ(s.favourite.get(), (*s.inventory)[1].get());
    ASSERT_EQ(s.counters->size(), 2u);
    EXPECT_EQ(s.counters->at("gold"), 100);
    // The key is the UTF-8 form of a non-ASCII character, so this also covers how text is carried
    // over.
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
    // A null string in an array reads as nullopt, which stays distinct from an empty string.
    EXPECT_EQ(*s.names, (std::vector<std::optional<std::string>>{"\xED\x95\x9C", std::nullopt, "b"}));
    // An empty collection must come back as an object with no elements, not as null, so the
    // pointer is checked before the size.
    ASSERT_TRUE(s.empty);
    EXPECT_TRUE(s.empty->empty());
    ASSERT_TRUE(s.emptyList);
    EXPECT_TRUE(s.emptyList->empty());
}

// Decoded values of the other recorded streams, read into the mirror types.
TEST(NrbfCorpus, RecordedStreamsDecodeToTheirValues) {
    using ItemList = std::vector<std::shared_ptr<Item>>;
    // Each check returns nothing, as ASSERT macros need. A failed ASSERT leaves only that lambda,
    // so the loop goes on with the next stream.
    struct Case {
        const char* name;
        std::function<void(const nrbf::AnyObject&)> check;
    };
    const std::vector<Case> mono = {
        {"prims_class",
         [](const nrbf::AnyObject& o) {
             auto p = o.as<corpus::Prims>();
             ASSERT_TRUE(p);
             // Fields of every kind, as the C# defaults set them (char, decimal and object members are dropped).
             EXPECT_EQ(*p, corpus::Prims{});
             EXPECT_EQ(p->dt.kind(), engine::DateTimeKind::Utc);
         }},
        {"derived_class",
         [](const nrbf::AnyObject& o) {
             auto d = o.as<corpus::Derived>();
             ASSERT_TRUE(d);
             // Base and Derived each have a field called hidden. Both values must survive, 3 in
             // the derived part and 1 in the base part, without one overwriting the other.
             EXPECT_EQ(d->hidden, 3);
             EXPECT_EQ(d->Base::hidden, 1);
             EXPECT_EQ(d->shared, 2);
             EXPECT_EQ(d->extra, "d");
             // An object can also be asked for as its base class, not only as its exact type.
             EXPECT_TRUE(o.as<corpus::Base>());
         }},
        {"list_item",
         [](const nrbf::AnyObject& o) {
             auto l = o.as<ItemList>();
             ASSERT_TRUE(l);
             ASSERT_EQ(l->size(), 3u);
             EXPECT_EQ((*l)[0]->name, "sword");
             EXPECT_FALSE((*l)[1]->name);
             EXPECT_EQ((*l)[2]->kind, Kind::Gamma);
             EXPECT_EQ((*l)[2]->count, INT64_MAX);
         }},
        {"shared_ref",
         [](const nrbf::AnyObject& o) {
             auto l = o.as<ItemList>();
             ASSERT_TRUE(l && l->size() == 2);
             EXPECT_EQ((*l)[0].get(), (*l)[1].get());
         }},
        {"cycle",
         [](const nrbf::AnyObject& o) {
             auto n = o.as<corpus::Node>();
             ASSERT_TRUE(n && n->next);
             EXPECT_EQ(n->next->v, 2);
             // The second node leads back to the first one itself. The reader has to link a
             // reference to an object that is still being filled.
             EXPECT_EQ(n->next->next.get(), n.get());
         }},
        {"nested_outer_inner",
         [](const nrbf::AnyObject& o) {
             auto x = o.as<corpus::Outer>();
             ASSERT_TRUE(x);
             EXPECT_EQ(x->ik, corpus::Outer::InnerKind::Q);
             ASSERT_EQ(x->inner->items->size(), 1u);
             EXPECT_EQ((*x->inner->items)[0]->name, "in");
         }},
        {"dict_int_item",
         [](const nrbf::AnyObject& o) {
             auto m = o.as<record::OrderedMap<int32_t, std::shared_ptr<Item>>>();
             ASSERT_TRUE(m);
             EXPECT_EQ(m->at(5)->name, "five");
             // A null value keeps its key: the entry for 6 exists and holds a null pointer.
             EXPECT_EQ(m->at(6), nullptr);
         }},
        {"dict_enum_list_item",
         [](const nrbf::AnyObject& o) {
             auto m = o.as<record::OrderedMap<Kind, record::ListRef<std::shared_ptr<Item>>>>();
             ASSERT_TRUE(m);
             EXPECT_EQ(m->at(Kind::Alpha)->size(), 1u);
             EXPECT_TRUE(m->at(Kind::Gamma)->empty());
         }},
        {"dict_string_string_empty",
         [](const nrbf::AnyObject& o) {
             auto m = o.as<record::OrderedMap<std::string, std::optional<std::string>>>();
             ASSERT_TRUE(m);
             EXPECT_TRUE(m->empty());
         }},
        // The holder class is described by its first record (HeldA, a date); the later records
        // refer back to that description while holding other classes and no date.
        {"holders_derived_first",
         [](const nrbf::AnyObject& o) {
             auto l = o.as<std::vector<std::shared_ptr<corpus::Holder>>>();
             ASSERT_TRUE(l && l->size() == 3);
             EXPECT_TRUE(std::dynamic_pointer_cast<corpus::HeldA>((*l)[0]->held));
             auto b = std::dynamic_pointer_cast<corpus::HeldB>((*l)[1]->held);
             ASSERT_TRUE(b);
             EXPECT_EQ(b->c, "c");
             ASSERT_TRUE((*l)[2]->held);
             // Compares the exact type, because a cast to Held would also succeed for HeldA or
             // HeldB.
             EXPECT_EQ(typeid(*(*l)[2]->held), typeid(corpus::Held));
             EXPECT_EQ((*l)[0]->when, engine::DateTime(2020, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc));
             EXPECT_FALSE((*l)[1]->when);
         }},
        {"holders_null_first",
         [](const nrbf::AnyObject& o) {
             auto l = o.as<std::vector<std::shared_ptr<corpus::Holder>>>();
             ASSERT_TRUE(l && l->size() == 2);
             // Here the first record holds nulls, so it says nothing of the class held later; the
             // second one must still come out as a HeldA with its date.
             EXPECT_FALSE((*l)[0]->held);
             EXPECT_FALSE((*l)[0]->when);
             EXPECT_TRUE(std::dynamic_pointer_cast<corpus::HeldA>((*l)[1]->held));
             EXPECT_EQ((*l)[1]->when, engine::DateTime(2020, 1, 2));
         }},
        {"dict_int_held",
         [](const nrbf::AnyObject& o) {
             auto m = o.as<record::OrderedMap<int32_t, std::shared_ptr<corpus::Held>>>();
             ASSERT_TRUE(m);
             EXPECT_TRUE(std::dynamic_pointer_cast<corpus::HeldB>(m->at(1)));
             EXPECT_TRUE(std::dynamic_pointer_cast<corpus::HeldA>(m->at(2)));
         }},
    };
    for (const Case& c : mono) {
        SCOPED_TRACE(c.name);
        auto r = nrbf::readAny(corpus::monoStreams().at(c.name), corpus::monoRegistry());
        ASSERT_TRUE(r.ok()) << r.error().message();
        c.check(r.value());
        // Objects in a cycle keep each other alive through shared pointers, so dropping the result
        // alone would not free them. It comes after the check, which still needs the links.
        r->release();
    }
    const std::vector<Case> dotnet = {
        {"list_point",
         [](const nrbf::AnyObject& o) {
             auto l = o.as<std::vector<std::shared_ptr<corpus::Point>>>();
             ASSERT_TRUE(l && l->size() == 2);
             EXPECT_EQ((*l)[1]->X, 4);
             EXPECT_EQ((*l)[1]->Y, 3);
         }},
        {"dict_string_string",
         [](const nrbf::AnyObject& o) {
             auto m = o.as<record::OrderedMap<std::string, std::optional<std::string>>>();
             ASSERT_TRUE(m);
             EXPECT_EQ(m->at("b"), "2");
         }},
        {"dict_int_point_empty",
         [](const nrbf::AnyObject& o) {
             using PointMap = record::OrderedMap<int32_t, std::shared_ptr<corpus::Point>>;
             auto m = o.as<PointMap>();
             ASSERT_TRUE(m);
             EXPECT_TRUE(m->empty());
         }},
        {"sealed_int_string_fields",
         [](const nrbf::AnyObject& o) {
             auto s = o.as<corpus::SealedObjectWithIntStringFields>();
             ASSERT_TRUE(s);
             EXPECT_EQ(s->Member1, 42);
             // A null string between two set members must not shift them: 42 and "84" still land
             // in their own fields.
             EXPECT_FALSE(s->Member2);
             EXPECT_EQ(s->Member3, "84");
         }},
    };
    for (const Case& c : dotnet) {
        SCOPED_TRACE(c.name);
        auto r = nrbf::readAny(corpus::dotnetStreams().at(c.name), corpus::dotnetRegistry());
        ASSERT_TRUE(r.ok()) << r.error().message();
        c.check(r.value());
    }
}

// Streams whose types have no mirror, checked in the parsed records.
TEST(NrbfCorpus, UnmirroredStreamsHoldTheirValues) {
    // Names and values run in parallel, so the index of the name picks the value. ADD_FAILURE is
    // used because ASSERT macros cannot leave a function that returns a value; an unknown name
    // fails the test and yields a default value.
    auto member = [](const nrbf::Document& d, const nrbf::Object& o, std::string_view name) {
        const auto& c = d.classOf(o);
        for (size_t i = 0; i < c.memberNames.size(); ++i) {
            if (c.memberNames[i] == name) return d.valuesOf(o)[i];
        }
        ADD_FAILURE() << "no member " << name;
        return nrbf::Value{};
    };
    {
        auto d = nrbf::parse(corpus::dotnetStreams().at("tree_int"));
        ASSERT_TRUE(d.ok());
        const nrbf::Object& root = d->root();
        // C# keeps an auto-property in a field with this kind of name, so the stream lists the
        // member under it and not as Value.
        EXPECT_EQ(member(*d, root, "<Value>k__BackingField").bits, 1u);
        const nrbf::Value right = member(*d, root, "<Right>k__BackingField");
        // refId() only makes sense for a reference, so the kind is asserted before the id is
        // followed to the child node.
        ASSERT_EQ(right.kind, nrbf::Value::Kind::Reference);
        EXPECT_EQ(member(*d, *d->find(right.refId()), "<Value>k__BackingField").bits, 5u);
    }
    {
        auto d = nrbf::parse(corpus::dotnetStreams().at("datetime"));
        ASSERT_TRUE(d.ok());
        engine::DateTime t;
        // The stream holds the date as one 64-bit word that packs kind and ticks together, which
        // is why it is unpacked before the comparison.
        ASSERT_TRUE(engine::DateTime::fromBinaryWord(member(*d, d->root(), "dateData").bits, t));
        EXPECT_EQ(t, engine::DateTime(1990, 11, 23));
    }
    {
        auto d = nrbf::parse(corpus::monoStreams().at("arrays_class"));
        ASSERT_TRUE(d.ok());
        const nrbf::Object& ints = *d->find(member(*d, d->root(), "ints").refId());
        ASSERT_EQ(ints.kind, nrbf::Object::Kind::PrimitiveArray);
        // Elements of a primitive array are read by index through the document and not from a list
        // of values; index 2 is the third element.
        EXPECT_EQ(d->primitiveElement(ints, 2), 3u);
    }
    {
        auto d = nrbf::parse(corpus::dotnetStreams().at("string_cjk"));
        ASSERT_TRUE(d.ok());
        // A string object holds an index into the document's texts, not the characters themselves.
        EXPECT_EQ(d->texts[d->root().text], "\xE4\xBD\xA0\xE5\xA5\xBD");
    }
}

// The dump tool's rendering of a stream.
TEST(NrbfCorpus, DumpShowsIdsTypesMembersAndReferences) {
    auto d = nrbf::parse(corpus::monoStreams().at("cycle"));
    ASSERT_TRUE(d.ok());
    const std::string text = nrbf::dumpDocument(*d);
    // References appear as an arrow and an id, and are not expanded in place. That is how #1 and
    // #3 can point at each other and the dump still ends.
    for (const char* part : {"root #1", "library 2 \"CorpusGen", "#1 CorpusNs.Node (library 2)", "v = 1 (Int32)",
                             "next = -> #3", "#3 CorpusNs.Node", "next = -> #1"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

// A binary array of fixed-size primitives keeps its elements as bytes, like a primitive array; the
// dump once read them from the value list (the stream is in the fuzz corpus).
TEST(NrbfCorpus, DumpShowsTheElementsOfABinaryArrayOfPrimitives) {
    const std::optional<std::string> text = engine::Files::readAll(VELOR_SOURCE_DIR "/tests/fuzz/corpus/binary_array_of_int32.b64");
    ASSERT_TRUE(text);
    auto bytes = nrbf::fromBase64(*text);
    ASSERT_TRUE(bytes);
    auto d = nrbf::parse(*bytes);
    ASSERT_TRUE(d.ok()) << d.error().message();
    const std::string dump = nrbf::dumpDocument(*d);
    // The -2 shows that the stored bytes are read as signed numbers, and the count in brackets
    // that no element is lost.
    EXPECT_NE(dump.find("Int32[3] 7 (Int32), -2 (Int32), 900 (Int32)"), std::string::npos) << dump;
}

// Arrays inside arrays inside arrays: the reader's element buffers of shallower arrays once moved
// when a deeper one was added (the stream is in the fuzz corpus). It reads or fails cleanly.
TEST(NrbfCorpus, ArraysNestedDeeplyInArraysReadCleanly) {
    const std::optional<std::string> text = engine::Files::readAll(VELOR_SOURCE_DIR "/tests/fuzz/corpus/arrays_nested_in_arrays.b64");
    ASSERT_TRUE(text);
    auto bytes = nrbf::fromBase64(*text);
    ASSERT_TRUE(bytes);
    auto d = nrbf::parse(*bytes);
    // Neither outcome of the parse is asserted. What counts is that the parse returns and that a
    // document it accepts can be dumped through to the end.
    if (d.ok()) (void)nrbf::dumpDocument(*d);
}

// Numbers and dates as they are stored: the shortest text that reads back as the same value, a
// date with its kind and ticks.
TEST(NrbfCorpus, DumpShowsNumbersAndDatesExactly) {
    auto p = std::make_shared<corpus::Prims>();
    p->f64 = 123456789012.5;
    // 0.1f widened to a double would print as 0.10000000149011612, so the dump has to format it as
    // a single to show 0.1.
    p->f32 = 0.1f;
    p->dt = engine::DateTime(2016, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Local);
    // The object goes through the writer and the parser before it is dumped, so the expected text
    // depends on all three. The ts member keeps its default: 900000000 ticks of 100 ns are 90
    // seconds.
    auto d = nrbf::parse(nrbf::write(p, corpus::monoRegistry()));
    ASSERT_TRUE(d.ok());
    const std::string text = nrbf::dumpDocument(*d);
    for (const char* part : {"f64 = 123456789012.5 (Double)", "f32 = 0.1 (Single)",
                             "dt = 2016-01-01 00:00:00.0000000 Local, 635872032000000000 ticks (DateTime)",
                             "ts = 900000000 ticks (TimeSpan)"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

// A member described as a record class that is not the declared one nor derived from it fails the read.
TEST(NrbfCorpus, MemberDescribedByAnUnrelatedClassIsRefused) {
    // A copy, because the recorded streams are shared by the other tests and must stay as they
    // are.
    std::vector<uint8_t> bytes = corpus::monoStreams().at("holders_derived_first");
    const std::string from = "CorpusNs.HeldA";
    // The equal length matters because strings are stored with a length in front: a longer or
    // shorter name would break the stream there, and the read would fail for another reason.
    const std::string to = "CorpusNs.Outer";  // registered, same length, not a Held
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(at, bytes.end());
    std::copy(to.begin(), to.end(), at);  // the first mention: the holder's member description
    auto r = nrbf::readAny(bytes, corpus::monoRegistry());
    ASSERT_FALSE(r.ok());
    // The reason is checked too, since a stream damaged in some other way would also fail to read.
    EXPECT_NE(r.error().reason.find("member held of CorpusNs.Holder has the wrong kind"), std::string::npos)
        << r.error().message();
}

}  // namespace
