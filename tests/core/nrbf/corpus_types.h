/*
 * Describes the C++ types that the nrbf tests write to and read from .NET binary streams, and
 * gathers them into two registries, one for each library name. Each struct lists its members and
 * its .NET class name through the VELOR macros in its body, while the enums are described at the
 * end, outside the namespace. Strings are optional, so a null string and an empty one stay apart,
 * and class members are shared pointers that can be null or shared. The default values are test
 * data as well: some golden cases write default-built objects, so a changed default, class name or
 * member changes the bytes compared.
 */
#pragma once

// Mirrors of the types behind the recorded .NET and Mono streams in tests/fixtures/nrbf.

#include <memory>
#include <optional>
#include <string>

#include "core/nrbf/registry.h"
#include "core/record/record.h"

namespace corpus {

using record::ListRef;
using record::MapRef;

// Gamma is 7 and not 3, so its number differs from its position in the list. Code that mixed up
// the two would still be right for None, Alpha and Beta and go wrong at Gamma.
enum class Kind : int32_t { None = 0, Alpha = 1, Beta = 2, Gamma = 7 };

// Described as a value record and held by value in SaveLike, both as a member and as a list
// element, so it has no null state and no shared identity.
struct Vec2 {
    float x = 0;
    float y = 0;
    VELOR_VALUE_RECORD(Vec2, "CorpusNs.Vec2") {
        VELOR_FIELD(x);
        VELOR_FIELD(y);
    }
};

struct Item {
    int32_t id = 0;
    std::optional<std::string> name;
    Kind kind = Kind::None;
    int64_t count = 0;
    VELOR_RECORD(Item, "CorpusNs.Item") {
        VELOR_FIELD(id);
        VELOR_FIELD(name);
        VELOR_FIELD(kind);
        VELOR_FIELD(count);
    }
};

// The values are picked so that a wrong width or sign shows: 250 does not fit int8_t, 4000000000
// is above the int32_t maximum of 2147483647, and -9000000000 needs more than 32 bits. The two
// floating-point values are exact in binary, so no rounding enters a comparison.
struct Prims {
    bool b = true;
    uint8_t u8 = 250;
    int8_t i8 = -5;
    int16_t i16 = -300;
    uint16_t u16 = 60000;
    int32_t i32 = -123456;
    uint32_t u32 = 4000000000u;
    int64_t i64 = -9000000000LL;
    uint64_t u64 = 18000000000000000000ull;
    float f32 = 1.5f;
    double f64 = -2.25;
    engine::DateTime dt{2016, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc};
    engine::TimeSpan ts = engine::TimeSpan::fromSeconds(90);
    // Begins with two three-byte UTF-8 sequences, so the text is 11 bytes long but has 7
    // characters. A length counted in characters would be wrong.
    std::optional<std::string> s = "\xED\x95\x9C\xEA\xB8\x80 text";
    std::optional<std::string> sNull;
    VELOR_RECORD(Prims, "CorpusNs.Prims") {
        VELOR_FIELD(b);
        VELOR_FIELD(u8);
        VELOR_FIELD(i8);
        VELOR_FIELD(i16);
        VELOR_FIELD(u16);
        VELOR_FIELD(i32);
        VELOR_FIELD(u32);
        VELOR_FIELD(i64);
        VELOR_FIELD(u64);
        VELOR_FIELD(f32);
        VELOR_FIELD(f64);
        VELOR_FIELD(dt);
        VELOR_FIELD(ts);
        VELOR_FIELD(s);
        VELOR_FIELD(sNull);
    }
};

struct Base {
    virtual ~Base() = default;
    int32_t hidden = 1;
    int32_t shared = 2;
    VELOR_RECORD(Base, "CorpusNs.Base") {
        VELOR_PRIVATE_FIELD(hidden);
        VELOR_FIELD(shared);
    }
};

// Has a member named hidden beside the inherited one, so an object carries both, 3 here and 1 in
// Base. The plain name finds this one; Base::hidden reaches the other.
struct Derived : Base {
    int32_t hidden = 3;
    std::optional<std::string> extra = "d";
    VELOR_RECORD(Derived, "CorpusNs.Derived") {
        VELOR_PRIVATE_FIELD(hidden);
        VELOR_FIELD(extra);
        VELOR_BASE(Base);
    }
};

struct Outer {
    enum class InnerKind : int32_t { P = 1, Q = 2 };
    struct Inner {
        int32_t v = 9;
        // Starts as an empty list, not null, so a caller can append through inner->items without
        // creating the list first.
        ListRef<std::shared_ptr<Item>> items = std::make_shared<std::vector<std::shared_ptr<Item>>>();
        // The plus sign is how .NET spells a nested type in a class name.
        VELOR_RECORD(Inner, "CorpusNs.Outer+Inner") {
            VELOR_FIELD(v);
            VELOR_FIELD(items);
        }
    };
    std::shared_ptr<Inner> inner = std::make_shared<Inner>();
    InnerKind ik = InnerKind::Q;
    VELOR_RECORD(Outer, "CorpusNs.Outer") {
        VELOR_FIELD(inner);
        VELOR_FIELD(ik);
    }
};

// A base-typed member holding derived records, beside a nullable date.
struct Held {
    // Makes the type polymorphic, so the object behind a shared_ptr<Held> can be recognised as a
    // HeldA or HeldB at run time.
    virtual ~Held() = default;
    int32_t a = 1;
    VELOR_RECORD(Held, "CorpusNs.Held") { VELOR_FIELD(a); }
};

struct HeldA : Held {
    int32_t b = 2;
    VELOR_RECORD(HeldA, "CorpusNs.HeldA") {
        VELOR_FIELD(b);
        VELOR_BASE(Held);
    }
};

struct HeldB : Held {
    std::optional<std::string> c = "c";
    VELOR_RECORD(HeldB, "CorpusNs.HeldB") {
        VELOR_FIELD(c);
        VELOR_BASE(Held);
    }
};

struct Holder {
    std::shared_ptr<Held> held;
    std::optional<engine::DateTime> when;
    VELOR_RECORD(Holder, "CorpusNs.Holder") {
        VELOR_FIELD(held);
        VELOR_FIELD(when);
    }
};

// Nodes that point at each other in a ring keep each other alive through next. Tests that build
// such a ring set one next to null after writing, and tests that read one successfully call
// release() on the result.
struct Node {
    int32_t v = 0;
    std::shared_ptr<Node> next;
    VELOR_RECORD(Node, "CorpusNs.Node") {
        VELOR_FIELD(v);
        VELOR_FIELD(next);
    }
};

struct SaveLike {
    int32_t version = 3;
    ListRef<std::shared_ptr<Item>> inventory = std::make_shared<std::vector<std::shared_ptr<Item>>>();
    MapRef<std::string, int32_t> counters = std::make_shared<record::OrderedMap<std::string, int32_t>>();
    MapRef<Kind, ListRef<std::shared_ptr<Item>>> byKind =
        std::make_shared<record::OrderedMap<Kind, ListRef<std::shared_ptr<Item>>>>();
    MapRef<int32_t, std::shared_ptr<Outer::Inner>> inners =
        std::make_shared<record::OrderedMap<int32_t, std::shared_ptr<Outer::Inner>>>();
    ListRef<ListRef<int32_t>> grid = std::make_shared<std::vector<ListRef<int32_t>>>();
    Vec2 pos{1, 2};
    ListRef<Vec2> path = std::make_shared<std::vector<Vec2>>();
    // Null by default. The golden test points it at an Item that is also in inventory, so one
    // object is reached by two paths.
    std::shared_ptr<Item> favourite;
    ListRef<Kind> kinds = std::make_shared<std::vector<Kind>>(std::vector<Kind>{Kind::Alpha, Kind::Gamma});
    ListRef<std::optional<std::string>> names = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"\xED\x95\x9C", std::nullopt, "b"});
    // This map and the list below are present but empty, which is a different value from a null
    // reference.
    MapRef<std::string, std::optional<std::string>> empty =
        std::make_shared<record::OrderedMap<std::string, std::optional<std::string>>>();
    ListRef<int32_t> emptyList = std::make_shared<std::vector<int32_t>>();
    VELOR_RECORD(SaveLike, "CorpusNs.SaveLike") {
        VELOR_FIELD(version);
        VELOR_FIELD(inventory);
        VELOR_FIELD(counters);
        VELOR_FIELD(byKind);
        VELOR_FIELD(inners);
        VELOR_FIELD(grid);
        VELOR_FIELD(pos);
        VELOR_FIELD(path);
        VELOR_FIELD(favourite);
        VELOR_FIELD(kinds);
        VELOR_FIELD(names);
        VELOR_FIELD(empty);
        VELOR_FIELD(emptyList);
    }
};

// From the .NET compatibility data.
struct Point {
    // VELOR_FIELD gets nothing but the identifier, so the capital letters of the recorded member
    // names are kept in C++ too.
    int32_t X = 0;
    int32_t Y = 0;
    VELOR_RECORD(Point, "BinaryFormatTests.FormatterTests.Point") {
        VELOR_FIELD(X);
        VELOR_FIELD(Y);
    }
};

struct SealedObjectWithIntStringFields {
    int32_t Member1 = 0;
    std::optional<std::string> Member2;
    std::optional<std::string> Member3;
    VELOR_RECORD(SealedObjectWithIntStringFields, "BinaryFormatTests.FormatterTests.SealedObjectWithIntStringFields") {
        VELOR_FIELD(Member1);
        VELOR_FIELD(Member2);
        VELOR_FIELD(Member3);
    }
};

// Compared with the library named in a stream: in the damaged-stream test, changing CorpusGen to
// CorpusGeX is enough to have the stream refused.
inline constexpr const char* kMonoLibrary = "CorpusGen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kDotnetLibrary =
    "BinaryFormatTests, Version=9.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Every mirror type of the Mono streams, in the Mono generator's library.
inline nrbf::Registry& monoRegistry() {
    // Built on the first call and never deleted, so references to it stay valid until the process
    // ends. It is shared and can be changed: a type that one test adds is still there for later
    // tests in the same process.
    static nrbf::Registry* r = [] {
        auto* reg = new nrbf::Registry(kMonoLibrary);
        reg->add<SaveLike>();
        reg->add<Prims>();
        reg->add<Derived>();
        reg->add<Outer>();
        reg->add<Node>();
        // HeldA and HeldB are added by name because a shared_ptr<Held> member or map value says
        // nothing about which classes derive from Held.
        reg->add<HeldA>();
        reg->add<HeldB>();
        reg->add<std::vector<std::shared_ptr<Holder>>>();
        reg->add<record::OrderedMap<int32_t, std::shared_ptr<Held>>>();
        reg->add<std::vector<std::shared_ptr<Item>>>();
        reg->add<std::vector<Kind>>();
        reg->add<std::vector<int32_t>>();
        reg->add<std::vector<std::optional<std::string>>>();
        reg->add<record::OrderedMap<std::string, int32_t>>();
        reg->add<record::OrderedMap<std::string, std::optional<std::string>>>();
        reg->add<record::OrderedMap<int32_t, std::shared_ptr<Item>>>();
        reg->add<record::OrderedMap<Kind, ListRef<std::shared_ptr<Item>>>>();
        return reg;
    }();
    return *r;
}

// Built once and kept like monoRegistry(), but with the other library name and its own list of
// types, so streams of the two tables are checked separately.
inline nrbf::Registry& dotnetRegistry() {
    static nrbf::Registry* r = [] {
        auto* reg = new nrbf::Registry(kDotnetLibrary);
        reg->add<SealedObjectWithIntStringFields>();
        reg->add<std::vector<std::shared_ptr<Point>>>();
        reg->add<std::vector<int32_t>>();
        reg->add<record::OrderedMap<std::string, std::optional<std::string>>>();
        reg->add<record::OrderedMap<int32_t, int32_t>>();
        reg->add<record::OrderedMap<int32_t, std::shared_ptr<Point>>>();
        return reg;
    }();
    return *r;
}

}  // namespace corpus

// The enumerators are spelled out again here, so one added to Kind has to be added to this list as
// well.
VELOR_ENUM(corpus::Kind, "CorpusNs.Kind", None, Alpha, Beta, Gamma);
VELOR_ENUM(corpus::Outer::InnerKind, "CorpusNs.Outer+InnerKind", P, Q);
