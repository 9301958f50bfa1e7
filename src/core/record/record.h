#pragma once

// Record reflection: every record declares its fields once, in declaration order, and the
// serializer, equality, hashing and the debug dump walk that one list.
//
//   struct ItemData {
//       int32_t id = 0;
//       std::string name;
//       VELOR_RECORD(ItemData, "ItemManager+ItemData") {
//           VELOR_FIELD(id);
//           VELOR_FIELD(name);
//       }
//   };
//
// Reference records (identity matters) are held by std::shared_ptr; value records
// (VELOR_VALUE_RECORD) are plain values written inline. Lists are std::shared_ptr<std::vector<T>>,
// maps std::shared_ptr<OrderedMap<K, V>>: a null pointer is an absent collection.
// A derived record names its base with VELOR_BASE(Base); its own fields come first, then the
// base's. Private fields (VELOR_PRIVATE_FIELD) of a base are listed last as "Base+name".

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/record/enum_names.h"
#include "core/record/ordered_map.h"
#include "engine/time/date_time.h"

namespace record {

enum class Kind : uint8_t {
    // Primitives, in the order of their byte-form words.
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    DateTime,
    TimeSpan,
    // Everything else.
    String,       // std::string; an absent text reads as empty
    OptString,    // std::optional<std::string>
    OptDateTime,  // std::optional<engine::DateTime>
    Enum,
    Record,
    Pointer,  // std::shared_ptr to a record, a list or a map
    List,     // std::vector<T>, only behind a Pointer
    Map,      // OrderedMap<K, V>, only behind a Pointer
};

constexpr bool isPrimitive(Kind k) { return k <= Kind::TimeSpan; }

class TypeDesc;
using DescFn = const TypeDesc& (*)();
using Box = std::unique_ptr<void, void (*)(void*)>;

// Reaches one field inside a record object.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void* at(void* record) const = 0;
    const void* at(const void* record) const { return at(const_cast<void*>(record)); }
};

// The type name of a record that stands for the platform's object type: a member holding one is
// described as an object, whatever it holds.
inline constexpr std::string_view kObjectTypeName = "System.Object";

struct Field {
    std::string name;  // the member name the byte form writes
    DescFn desc;
    bool isPrivate = false;
    std::unique_ptr<FieldAccess> access;
};

struct Schema {
    std::string_view typeName;   // full type name, outer types joined by "+"
    std::string_view shortName;  // the last component, used for "Base+name"
    bool isValue = false;
    std::vector<Field> fields;   // own fields first, then the bases'
    DescFn base = nullptr;       // the direct base record, if any
    void* (*toBase)(void*) = nullptr;
};

// Run-time description of one C++ type that may appear in a record tree.
// Each operation is meaningful only for the kinds its comment names.
class TypeDesc {
public:
    explicit TypeDesc(Kind k) : kind(k) {}
    TypeDesc(const TypeDesc&) = delete;
    TypeDesc& operator=(const TypeDesc&) = delete;
    virtual ~TypeDesc() = default;

    const Kind kind;

    // Every kind: a default-constructed value.
    virtual Box newBox() const = 0;
    virtual std::type_index type() const = 0;

    // Primitives: the little-endian word the byte form stores (integers sign- or zero-extended,
    // floats as their bits, date-times as ticks plus kind). setBits fails on an invalid date-time.
    virtual uint64_t getBits(const void*) const { return 0; }
    virtual bool setBits(void*, uint64_t) const { return false; }

    // String, OptString: nullptr when absent.
    virtual const std::string* getString(const void*) const { return nullptr; }
    virtual void setString(void*, const std::string*) const {}

    // OptDateTime.
    virtual const engine::DateTime* getDate(const void*) const { return nullptr; }
    virtual void setDate(void*, const engine::DateTime*) const {}

    // Enum.
    virtual int32_t getEnum(const void*) const { return 0; }
    virtual void setEnum(void*, int32_t) const {}
    virtual std::string_view enumTypeName() const { return {}; }
    virtual std::string_view enumValueName(int32_t) const { return {}; }
    // Every declared name with its value, in declaration order.
    virtual std::vector<std::pair<std::string_view, int32_t>> enumValues() const { return {}; }

    // Record (and, for create and reset, List and Map).
    virtual const Schema& schema() const { throw std::logic_error("not a record"); }
    virtual std::shared_ptr<void> create() const { return nullptr; }
    // Puts the object back to its default value; used to break reference cycles.
    virtual void reset(void*) const {}
    virtual bool isPolymorphic() const { return false; }

    // Pointer: the pointed-to type, and the object with the description of its own (most derived) type.
    virtual const TypeDesc& pointee() const { throw std::logic_error("not a pointer"); }
    struct Target {
        const void* object = nullptr;
        const TypeDesc* desc = nullptr;
    };
    virtual Target target(const void*) const { return {}; }
    // Points at obj, an object of type objDesc (a record derived from the pointee is converted);
    // false when objDesc is not the pointee or derived from it.
    virtual bool assign(void*, const std::shared_ptr<void>&, const TypeDesc&) const { return false; }
    virtual void setNull(void*) const {}
    // A share of the pointed-to object (keeps it alive while a graph is taken apart).
    virtual std::shared_ptr<const void> owner(const void*) const { return nullptr; }

    // List: element type, size, elements. Primitive elements are read and written by their words
    // (std::vector<bool> has no addressable elements).
    virtual const TypeDesc& element() const { throw std::logic_error("not a list"); }
    virtual size_t size(const void*) const { return 0; }
    virtual void* at(void*, size_t) const { return nullptr; }
    const void* at(const void* p, size_t i) const { return at(const_cast<void*>(p), i); }
    virtual uint64_t elementBits(const void*, size_t) const { return 0; }
    virtual bool setElementBits(void*, size_t, uint64_t) const { return false; }
    virtual void resize(void*, size_t) const {}

    // Map: key and value types (size() as for lists), pairs in iteration order, insertion
    // (moves from key and value; false when the key is present).
    virtual const TypeDesc& key() const { throw std::logic_error("not a map"); }
    virtual const TypeDesc& value() const { throw std::logic_error("not a map"); }
    virtual void forEach(const void*, const std::function<void(const void*, const void*)>&) const {}
    virtual bool insert(void*, void*, void*) const { return false; }
    // Map: room for n pairs in all.
    virtual void reserve(void*, size_t) const {}
    // Map: the change count and bucket count the byte form stores (see OrderedMap::version).
    virtual int32_t mapVersion(const void*) const { return 0; }
    virtual int32_t mapHashSize(const void*) const { return 0; }
    virtual void setMapHistory(void*, int32_t, int32_t) const {}
};

template <class T>
struct DescOf;

// The description of T (a singleton).
template <class T>
const TypeDesc& typeDesc() {
    static const typename DescOf<T>::type d;
    return d;
}

namespace detail {
// Creates T's description during start-up, so that a derived record is known by its run-time
// type before anything names it.
template <class T>
bool announce() {
    (void)typeDesc<T>();
    return true;
}
}  // namespace detail

template <class T>
concept RecordType = requires {
    typename T::VelorSelf;
    requires std::is_same_v<typename T::VelorSelf, T>;
    { T::velorRecordName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept ValueRecordType = RecordType<T> && T::velorValueRecord;

template <class T>
concept ReferenceRecordType = RecordType<T> && !T::velorValueRecord;

namespace detail {

void registerDynamic(std::type_index type, const TypeDesc* desc);
const TypeDesc* findDynamic(std::type_index type);
std::string_view shortNameOf(std::string_view typeName);
// Orders the collected levels (own fields, then each base) into the member list.
void finishSchema(Schema& s, std::vector<std::vector<Field>>& levels, std::vector<std::string_view>& levelNames);

template <class T>
Box makeBox() {
    return Box(new T(), [](void* p) { delete static_cast<T*>(p); });
}

template <class R, class F>
class FieldAccessImpl final : public FieldAccess {
public:
    explicit FieldAccessImpl(F R::*mp) : mp_(mp) {}
    void* at(void* record) const override { return &(static_cast<R*>(record)->*mp_); }

private:
    F R::*mp_;
};

template <class R>
class SchemaBuilder {
public:
    std::vector<std::vector<Field>> levels;
    std::vector<std::string_view> levelNames;
    void (*nextLevel)(SchemaBuilder&) = nullptr;
    DescFn firstBase = nullptr;
    void* (*firstToBase)(void*) = nullptr;

    template <class F, class C>
    void field(const char* name, F C::*mp, bool isPrivate) {
        static_assert(std::is_base_of_v<C, R>, "a field of another record");
        F R::*own = mp;
        levels.back().push_back(
            Field{name, &typeDesc<F>, isPrivate, std::make_unique<FieldAccessImpl<R, F>>(own)});
    }

    template <class B>
    void base() {
        static_assert(RecordType<B> && std::is_base_of_v<B, R>, "VELOR_BASE names a record base class");
        nextLevel = [](SchemaBuilder& b) {
            b.levels.emplace_back();
            b.levelNames.push_back(B::velorRecordName);
            b.nextLevel = nullptr;
            B::velorFields(b);
        };
        if (levels.size() == 1) {
            firstBase = &typeDesc<B>;
            firstToBase = [](void* p) -> void* { return static_cast<B*>(static_cast<R*>(p)); };
        }
    }
};

}  // namespace detail

// ---- descriptions of each kind ----

template <class T, Kind K>
class PrimitiveDesc final : public TypeDesc {
public:
    PrimitiveDesc() : TypeDesc(K) {}
    Box newBox() const override { return detail::makeBox<T>(); }
    std::type_index type() const override { return typeid(T); }
    uint64_t getBits(const void* p) const override { return toBits(*static_cast<const T*>(p)); }
    bool setBits(void* p, uint64_t bits) const override { return fromBits(bits, *static_cast<T*>(p)); }

    static uint64_t toBits(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v ? 1 : 0;
        } else if constexpr (std::is_same_v<T, float>) {
            uint32_t u;
            std::memcpy(&u, &v, 4);
            return u;
        } else if constexpr (std::is_same_v<T, double>) {
            uint64_t u;
            std::memcpy(&u, &v, 8);
            return u;
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            return v.toBinaryWord();
        } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
            return static_cast<uint64_t>(v.ticks());
        } else if constexpr (std::is_signed_v<T>) {
            return static_cast<uint64_t>(static_cast<int64_t>(v));
        } else {
            return static_cast<uint64_t>(v);
        }
    }
    static bool fromBits(uint64_t bits, T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            v = bits != 0;
        } else if constexpr (std::is_same_v<T, float>) {
            const uint32_t u = static_cast<uint32_t>(bits);
            std::memcpy(&v, &u, 4);
        } else if constexpr (std::is_same_v<T, double>) {
            std::memcpy(&v, &bits, 8);
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            return engine::DateTime::fromBinaryWord(bits, v);
        } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
            v = engine::TimeSpan(static_cast<int64_t>(bits));
        } else {
            v = static_cast<T>(bits);
        }
        return true;
    }
};

class StringDesc final : public TypeDesc {
public:
    StringDesc() : TypeDesc(Kind::String) {}
    Box newBox() const override { return detail::makeBox<std::string>(); }
    std::type_index type() const override { return typeid(std::string); }
    const std::string* getString(const void* p) const override { return static_cast<const std::string*>(p); }
    void setString(void* p, const std::string* s) const override {
        *static_cast<std::string*>(p) = s ? *s : std::string();
    }
};

class OptStringDesc final : public TypeDesc {
public:
    OptStringDesc() : TypeDesc(Kind::OptString) {}
    Box newBox() const override { return detail::makeBox<std::optional<std::string>>(); }
    std::type_index type() const override { return typeid(std::optional<std::string>); }
    const std::string* getString(const void* p) const override {
        const auto& o = *static_cast<const std::optional<std::string>*>(p);
        return o ? &*o : nullptr;
    }
    void setString(void* p, const std::string* s) const override {
        auto& o = *static_cast<std::optional<std::string>*>(p);
        if (s) o = *s; else o.reset();
    }
};

class OptDateDesc final : public TypeDesc {
public:
    OptDateDesc() : TypeDesc(Kind::OptDateTime) {}
    Box newBox() const override { return detail::makeBox<std::optional<engine::DateTime>>(); }
    std::type_index type() const override { return typeid(std::optional<engine::DateTime>); }
    const engine::DateTime* getDate(const void* p) const override {
        const auto& o = *static_cast<const std::optional<engine::DateTime>*>(p);
        return o ? &*o : nullptr;
    }
    void setDate(void* p, const engine::DateTime* d) const override {
        auto& o = *static_cast<std::optional<engine::DateTime>*>(p);
        if (d) o = *d; else o.reset();
    }
};

template <NamedEnum E>
class EnumDesc final : public TypeDesc {
public:
    EnumDesc() : TypeDesc(Kind::Enum) {}
    Box newBox() const override { return detail::makeBox<E>(); }
    std::type_index type() const override { return typeid(E); }
    int32_t getEnum(const void* p) const override { return static_cast<int32_t>(*static_cast<const E*>(p)); }
    // Any 32-bit value is kept, named or not.
    void setEnum(void* p, int32_t v) const override { *static_cast<E*>(p) = static_cast<E>(v); }
    std::string_view enumTypeName() const override { return EnumInfo<E>::typeName; }
    std::string_view enumValueName(int32_t v) const override { return enumName(static_cast<E>(v)); }
    std::vector<std::pair<std::string_view, int32_t>> enumValues() const override {
        std::vector<std::pair<std::string_view, int32_t>> out;
        for (size_t i = 0; i < EnumInfo<E>::names.size(); ++i) {
            out.emplace_back(EnumInfo<E>::names[i], static_cast<int32_t>(EnumInfo<E>::values[i]));
        }
        return out;
    }
};

template <RecordType R>
class RecordDesc final : public TypeDesc {
public:
    RecordDesc() : TypeDesc(Kind::Record) { detail::registerDynamic(typeid(R), this); }
    Box newBox() const override { return detail::makeBox<R>(); }
    std::type_index type() const override { return typeid(R); }
    const Schema& schema() const override {
        static const Schema s = build();
        return s;
    }
    std::shared_ptr<void> create() const override { return std::make_shared<R>(); }
    void reset(void* p) const override { *static_cast<R*>(p) = R(); }
    bool isPolymorphic() const override { return std::is_polymorphic_v<R>; }

private:
    static Schema build() {
        Schema s;
        s.typeName = R::velorRecordName;
        s.shortName = detail::shortNameOf(s.typeName);
        s.isValue = R::velorValueRecord;
        detail::SchemaBuilder<R> b;
        b.levels.emplace_back();
        b.levelNames.push_back(R::velorRecordName);
        R::velorFields(b);
        s.base = b.firstBase;
        s.toBase = b.firstToBase;
        while (b.nextLevel) b.nextLevel(b);
        detail::finishSchema(s, b.levels, b.levelNames);
        return s;
    }
};

template <class X>
class PointerDesc final : public TypeDesc {
    using Ptr = std::shared_ptr<X>;

public:
    PointerDesc() : TypeDesc(Kind::Pointer) {}
    Box newBox() const override { return detail::makeBox<Ptr>(); }
    std::type_index type() const override { return typeid(Ptr); }
    const TypeDesc& pointee() const override { return typeDesc<X>(); }
    Target target(const void* p) const override {
        const X* x = static_cast<const Ptr*>(p)->get();
        if (!x) return {};
        if constexpr (std::is_polymorphic_v<X>) {
            if (typeid(*x) != typeid(X)) {
                const TypeDesc* d = detail::findDynamic(typeid(*x));
                if (!d) throw std::logic_error(std::string("record type not registered: ") + typeid(*x).name());
                return {dynamic_cast<const void*>(x), d};
            }
        }
        return {x, &typeDesc<X>()};
    }
    bool assign(void* p, const std::shared_ptr<void>& obj, const TypeDesc& objDesc) const override {
        const TypeDesc* d = &objDesc;
        void* raw = obj.get();
        while (d != &typeDesc<X>()) {
            if (d->kind != Kind::Record || !d->schema().base) return false;
            raw = d->schema().toBase(raw);
            d = &d->schema().base();
        }
        *static_cast<Ptr*>(p) = Ptr(obj, static_cast<X*>(raw));
        return true;
    }
    void setNull(void* p) const override { static_cast<Ptr*>(p)->reset(); }
    std::shared_ptr<const void> owner(const void* p) const override { return *static_cast<const Ptr*>(p); }
};

template <class T>
class ListDesc final : public TypeDesc {
    using L = std::vector<T>;

public:
    ListDesc() : TypeDesc(Kind::List) {}
    Box newBox() const override { return detail::makeBox<L>(); }
    std::type_index type() const override { return typeid(L); }
    std::shared_ptr<void> create() const override { return std::make_shared<L>(); }
    void reset(void* p) const override { static_cast<L*>(p)->clear(); }
    const TypeDesc& element() const override { return typeDesc<T>(); }
    size_t size(const void* p) const override { return static_cast<const L*>(p)->size(); }
    void* at(void* p, size_t i) const override {
        if constexpr (std::is_same_v<T, bool>) {
            return nullptr;
        } else {
            return &(*static_cast<L*>(p))[i];
        }
    }
    uint64_t elementBits(const void* p, size_t i) const override {
        if constexpr (std::is_same_v<T, bool>) {
            return (*static_cast<const L*>(p))[i] ? 1 : 0;
        } else {
            return element().getBits(&(*static_cast<const L*>(p))[i]);
        }
    }
    bool setElementBits(void* p, size_t i, uint64_t bits) const override {
        if constexpr (std::is_same_v<T, bool>) {
            (*static_cast<L*>(p))[i] = bits != 0;
            return true;
        } else {
            return element().setBits(&(*static_cast<L*>(p))[i], bits);
        }
    }
    void resize(void* p, size_t n) const override { static_cast<L*>(p)->resize(n); }
};

template <class M>
class MapDesc final : public TypeDesc {
    using K = typename M::key_type;
    using V = typename M::mapped_type;

public:
    MapDesc() : TypeDesc(Kind::Map) {}
    Box newBox() const override { return detail::makeBox<M>(); }
    std::type_index type() const override { return typeid(M); }
    std::shared_ptr<void> create() const override { return std::make_shared<M>(); }
    void reset(void* p) const override { static_cast<M*>(p)->clear(); }
    const TypeDesc& key() const override { return typeDesc<K>(); }
    const TypeDesc& value() const override { return typeDesc<V>(); }
    size_t size(const void* p) const override { return static_cast<const M*>(p)->size(); }
    int32_t mapVersion(const void* p) const override { return static_cast<const M*>(p)->version(); }
    int32_t mapHashSize(const void* p) const override { return static_cast<const M*>(p)->hashSize(); }
    void setMapHistory(void* p, int32_t version, int32_t hashSize) const override {
        static_cast<M*>(p)->setHistory(version, hashSize);
    }
    void forEach(const void* p, const std::function<void(const void*, const void*)>& fn) const override {
        for (const auto& kv : *static_cast<const M*>(p)) fn(&kv.first, &kv.second);
    }
    bool insert(void* p, void* k, void* v) const override {
        return static_cast<M*>(p)->emplace(*static_cast<K*>(k), std::move(*static_cast<V*>(v))).second;
    }
    void reserve(void* p, size_t n) const override { static_cast<M*>(p)->reserve(n); }
};

template <class T>
inline constexpr bool isOrderedMap = false;
template <class K, class V, class H, class E>
inline constexpr bool isOrderedMap<OrderedMap<K, V, H, E>> = true;

template <class T>
inline constexpr bool isVector = false;
template <class T>
inline constexpr bool isVector<std::vector<T>> = true;

template <> struct DescOf<bool> { using type = PrimitiveDesc<bool, Kind::Bool>; };
template <> struct DescOf<int8_t> { using type = PrimitiveDesc<int8_t, Kind::Int8>; };
template <> struct DescOf<uint8_t> { using type = PrimitiveDesc<uint8_t, Kind::UInt8>; };
template <> struct DescOf<int16_t> { using type = PrimitiveDesc<int16_t, Kind::Int16>; };
template <> struct DescOf<uint16_t> { using type = PrimitiveDesc<uint16_t, Kind::UInt16>; };
template <> struct DescOf<int32_t> { using type = PrimitiveDesc<int32_t, Kind::Int32>; };
template <> struct DescOf<uint32_t> { using type = PrimitiveDesc<uint32_t, Kind::UInt32>; };
template <> struct DescOf<int64_t> { using type = PrimitiveDesc<int64_t, Kind::Int64>; };
template <> struct DescOf<uint64_t> { using type = PrimitiveDesc<uint64_t, Kind::UInt64>; };
template <> struct DescOf<float> { using type = PrimitiveDesc<float, Kind::Float>; };
template <> struct DescOf<double> { using type = PrimitiveDesc<double, Kind::Double>; };
template <> struct DescOf<engine::DateTime> { using type = PrimitiveDesc<engine::DateTime, Kind::DateTime>; };
template <> struct DescOf<engine::TimeSpan> { using type = PrimitiveDesc<engine::TimeSpan, Kind::TimeSpan>; };
template <> struct DescOf<std::string> { using type = StringDesc; };
template <> struct DescOf<std::optional<std::string>> { using type = OptStringDesc; };
template <> struct DescOf<std::optional<engine::DateTime>> { using type = OptDateDesc; };
template <NamedEnum E> struct DescOf<E> { using type = EnumDesc<E>; };
template <RecordType R> struct DescOf<R> { using type = RecordDesc<R>; };
template <class X>
    requires ReferenceRecordType<X> || isVector<X> || isOrderedMap<X>
struct DescOf<std::shared_ptr<X>> {
    using type = PointerDesc<X>;
};
template <class T> struct DescOf<std::vector<T>> { using type = ListDesc<T>; };
template <class K, class V, class H, class E> struct DescOf<OrderedMap<K, V, H, E>> {
    using type = MapDesc<OrderedMap<K, V, H, E>>;
};

// Nullable collections of records.
template <class T>
using ListRef = std::shared_ptr<std::vector<T>>;
template <class K, class V>
using MapRef = std::shared_ptr<OrderedMap<K, V>>;

// ---- operations over any described value ----

// Deep equality: fields, elements and pairs in order; a reference cycle compares equal where it
// closes the same way on both sides.
bool equalValues(const TypeDesc& d, const void* a, const void* b);
size_t hashValue(const TypeDesc& d, const void* v);
// A readable multi-line rendering, for tests and logs.
std::string dumpValue(const TypeDesc& d, const void* v);
// Empties every record, list and map reachable from v (reference cycles keep shared objects
// alive forever otherwise).
void releaseGraph(const TypeDesc& d, void* v);

template <class T>
bool equals(const T& a, const T& b) {
    return equalValues(typeDesc<T>(), &a, &b);
}
template <class T>
std::string dump(const T& v) {
    return dumpValue(typeDesc<T>(), &v);
}
template <class T>
void release(T& v) {
    releaseGraph(typeDesc<T>(), &v);
}

template <RecordType K>
struct KeyHash<K> {
    size_t operator()(const K& k) const { return hashValue(typeDesc<K>(), &k); }
};
template <RecordType K>
struct KeyEqual<K> {
    bool operator()(const K& a, const K& b) const { return equalValues(typeDesc<K>(), &a, &b); }
};
template <ReferenceRecordType R>
struct KeyHash<std::shared_ptr<R>> {
    size_t operator()(const std::shared_ptr<R>& k) const { return hashValue(typeDesc<std::shared_ptr<R>>(), &k); }
};
template <ReferenceRecordType R>
struct KeyEqual<std::shared_ptr<R>> {
    bool operator()(const std::shared_ptr<R>& a, const std::shared_ptr<R>& b) const {
        return equalValues(typeDesc<std::shared_ptr<R>>(), &a, &b);
    }
};

}  // namespace record

#define VELOR_RECORD_IMPL(Type, dotnetTypeName, isValueRecord)                                         \
    using VelorSelf = Type;                                                                             \
    static constexpr std::string_view velorRecordName = dotnetTypeName;                                 \
    static constexpr bool velorValueRecord = isValueRecord;                                             \
    static inline const bool velorAnnounced = ::record::detail::announce<Type>();                       \
    friend bool operator==(const Type& a, const Type& b) { return ::record::equals(a, b); }             \
    template <class VelorVisitor>                                                                       \
    static void velorFields([[maybe_unused]] VelorVisitor& velorVisitor)

// Opens the field list of a reference record; follow it with { VELOR_FIELD(...); ... }.
#define VELOR_RECORD(Type, dotnetTypeName) VELOR_RECORD_IMPL(Type, dotnetTypeName, false)
// The same for a value record (a struct written inline, never shared).
#define VELOR_VALUE_RECORD(Type, dotnetTypeName) VELOR_RECORD_IMPL(Type, dotnetTypeName, true)
#define VELOR_FIELD(member) velorVisitor.field(#member, &VelorSelf::member, false)
#define VELOR_PRIVATE_FIELD(member) velorVisitor.field(#member, &VelorSelf::member, true)
#define VELOR_BASE(Base) velorVisitor.template base<Base>()

// A record's description is built where VELOR_RECORD_DESCRIPTION names it (one source file); a
// header that declares VELOR_RECORD_EXTERN for it spares every file that includes it from building
// the description and all its fields' descriptions again.
#define VELOR_RECORD_EXTERN(Type) extern template const ::record::TypeDesc& ::record::typeDesc<Type>()
#define VELOR_RECORD_DESCRIPTION(Type) template const ::record::TypeDesc& ::record::typeDesc<Type>()
