#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "core/nrbf/serializer.h"

namespace nrbf {

using record::Kind;
using record::TypeDesc;

namespace {

struct Failure {
    std::string reason;
    size_t offset;
};

// Streams up to this size leave the reader's tables in place for the next read on the thread.
constexpr size_t kKeptStreamBytes = 4u << 20;


bool isIntegral(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64: return true;
        default: return false;
    }
}

// A stream member that fills a field: where its value is, and where the field lies in the record.
struct MemberSlot {
    uint32_t member = 0;
    uint32_t offset = 0;
    const TypeDesc* desc = nullptr;
};

struct Made {
    std::shared_ptr<void> object;
    const TypeDesc* desc = nullptr;
};

// What is worked out once per class record of the stream.
struct ClassCache {
    bool looked = false;
    const TypeDesc* registered = nullptr;  // the registered type of its name
    const TypeDesc* named = nullptr;       // a collection type its name was found to match
    const TypeDesc* enumOf = nullptr;      // an enumeration whose values it was found to hold
    // The members the schema knows, per record type read from it.
    std::vector<std::pair<const TypeDesc*, const std::vector<MemberSlot>*>> layouts;
    // As a map's key-value pair: the member indices of key and value, for one map type.
    const TypeDesc* pairOf = nullptr;
    size_t keyAt = 0, valueAt = 0;
};

// The bytes that describe one class in the stream, with their hash (worked out once per class).
struct Description {
    std::string_view bytes;
    size_t hash = 0;
};

// What earlier streams on this thread showed about class descriptions, by registry (and record
// type) and the bytes that describe the class: the same description always gives the same member
// layout, and names a registry allowed once it always allows.
class KnownClasses {
public:
    bool namesAllowed(const Registry& reg, const Description& description) const {
        return allowed_.find(probe(reg, nullptr, description)) != allowed_.end();
    }
    void addNamesAllowed(const Registry& reg, const Description& description) {
        const Probe p = probe(reg, nullptr, description);
        if (allowed_.insert(Key{p.serial, p.desc, std::string(p.bytes), p.hash}).second) bytes_ += p.bytes.size();
    }

    const std::vector<MemberSlot>* find(const Registry& reg, const TypeDesc& d, const Description& description) const {
        auto it = layouts_.find(probe(reg, &d, description));
        return it == layouts_.end() ? nullptr : &it->second;
    }
    // The layout stays where it is until trim().
    const std::vector<MemberSlot>* add(const Registry& reg, const TypeDesc& d, const Description& description,
                                       std::vector<MemberSlot> layout) {
        const Probe p = probe(reg, &d, description);
        auto [it, added] = layouts_.emplace(Key{p.serial, p.desc, std::string(p.bytes), p.hash}, std::move(layout));
        if (added) bytes_ += p.bytes.size() + it->second.size() * sizeof(MemberSlot);
        return &it->second;
    }
    // Between reads: forgets everything once there is much.
    void trim() {
        if (layouts_.size() + allowed_.size() <= kMaxLayouts && bytes_ <= kMaxBytes) return;
        layouts_.clear();
        allowed_.clear();
        bytes_ = 0;
    }

private:
    static constexpr size_t kMaxLayouts = 2048;
    static constexpr size_t kMaxBytes = 4u << 20;

    struct Key {
        uint64_t serial;
        const TypeDesc* desc;
        std::string bytes;
        size_t hash;
    };
    struct Probe {
        uint64_t serial;
        const TypeDesc* desc;
        std::string_view bytes;
        size_t hash;
    };
    // The description's own hash is a full one (the bytes come from streams); registry and type
    // are mixed into it.
    static Probe probe(const Registry& reg, const TypeDesc* d, const Description& description) {
        const uint64_t serial = reg.serial();
        uint64_t h = description.hash ^ (serial * 0x9E3779B97F4A7C15ull);
        h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(d)) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return {serial, d, description.bytes, static_cast<size_t>(h)};
    }
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const Key& k) const { return k.hash; }
        size_t operator()(const Probe& p) const { return p.hash; }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.hash == b.hash && a.serial == b.serial && a.desc == b.desc &&
                   std::string_view(a.bytes) == std::string_view(b.bytes);
        }
    };

    size_t bytes_ = 0;
    std::unordered_map<Key, std::vector<MemberSlot>, KeyHash, KeyEqual> layouts_;
    std::unordered_set<Key, KeyHash, KeyEqual> allowed_;
};

// The tables of one read: the parsed stream and what the binder makes of it.
struct ReadTables {
    KnownClasses known;  // kept from read to read
    Document doc;
    std::vector<Made> made;            // by object index; desc null until made
    std::vector<ClassCache> classes;   // by class index
    std::vector<Description> descriptions;  // by class index
    std::deque<uint32_t> work;

    void clear() {
        doc.clear();
        made.clear();
        classes.clear();
        descriptions.clear();
        work.clear();
    }
};

// Builds typed objects from a parsed stream. Objects behind references are created on first
// sight and filled from a work queue, so reference chains never deepen the call stack; maps are
// filled last, once every record a key may hash is complete.
class Binder {
public:
    Binder(std::span<const uint8_t> bytes, ReadTables& tables, const Registry& reg, const Limits& limits)
        : bytes_(bytes), doc_(tables.doc), reg_(reg), limits_(limits), made_(tables.made), classes_(tables.classes),
          descriptions_(tables.descriptions), work_(tables.work), known_(tables.known) {}

    ~Binder() {
        // On failure, take apart whatever was built so that reference cycles free.
        if (!done_) {
            for (Made& made : made_) {
                if (made.desc) made.desc->reset(made.object.get());
            }
        }
    }

    AnyObject run(const TypeDesc* expected) {
        checkNames();
        made_.resize(doc_.objects.size());
        classes_.resize(doc_.classes.size());
        const Object& root = doc_.root();
        const uint32_t rootIndex = doc_.byId.find(doc_.rootId);
        const TypeDesc* desc = expected;
        if (!desc) {
            if (root.kind != Object::Kind::Class) fail("the root is not a record or collection", root.offset);
            desc = reg_.byName(doc_.classOf(root).name);
            if (!desc) fail("root type " + doc_.classOf(root).name + " is not registered", root.offset);
        }
        const Made r = obtain(rootIndex, *desc);
        while (!work_.empty()) {
            const uint32_t index = work_.front();
            work_.pop_front();
            fill(index);
        }
        for (auto it = mapFills_.rbegin(); it != mapFills_.rend(); ++it) (*it)();
        done_ = true;
        return AnyObject(r.object, r.desc);
    }

private:
    ClassCache& classCache(uint32_t classIndex) {
        ClassCache& c = classes_[classIndex];
        if (!c.looked) {
            c.looked = true;
            c.registered = reg_.byName(doc_.classes[classIndex].name);
        }
        return c;
    }

    [[noreturn]] static void fail(std::string reason, size_t at) { throw Failure{std::move(reason), at}; }

    // ---- the allow-list ----
    void checkType(const std::string& name, size_t at) const {
        if (!reg_.allowed(name)) fail("type " + name + " is not allowed", at);
    }
    void checkLibrary(int32_t id, size_t at) const {
        const std::string* name = doc_.libraryName(id);
        if (!name || *name != reg_.library()) fail("foreign library " + (name ? *name : std::to_string(id)), at);
    }
    void checkMemberType(const MemberType& m, size_t at) const {
        if (m.type == BinaryType::Class || m.type == BinaryType::SystemClass) {
            // Array types name their element type followed by "[]".
            checkType(m.className, at);
        }
        if (m.type == BinaryType::Class) checkLibrary(m.libraryId, at);
    }
    void checkNames() {
        for (int32_t id : doc_.libraryOrder) checkLibrary(id, 0);
        descriptions_.resize(doc_.classes.size());
        for (size_t i = 0; i < doc_.classes.size(); ++i) {
            const ClassInfo& c = doc_.classes[i];
            const std::string_view bytes(reinterpret_cast<const char*>(bytes_.data()) + c.describedFrom,
                                         c.describedTo - c.describedFrom);
            descriptions_[i] = Description{bytes, c.describedHash};
            const Description& description = descriptions_[i];
            const bool known = c.allowedBy == reg_.serial() || known_.namesAllowed(reg_, description);
            if (!known) checkType(c.name, c.offset);
            if (c.libraryId) checkLibrary(c.libraryId, c.offset);
            for (const MemberType& m : c.memberTypes) {
                if (!known) checkMemberType(m, c.offset);
                else if (m.type == BinaryType::Class) checkLibrary(m.libraryId, c.offset);
            }
            if (!known) known_.addNamesAllowed(reg_, description);
            c.allowedBy = reg_.serial();
        }
        // Libraries are checked per stream, names once per registry.
        for (const ElementType& m : doc_.elementTypes) {
            if (m.allowedBy != reg_.serial()) checkMemberType(m, 0);
            else if (m.type == BinaryType::Class) checkLibrary(m.libraryId, 0);
            m.allowedBy = reg_.serial();
        }
    }

    // ---- objects ----
    const Object& objectAt(const Value& v, size_t at) const {
        if (v.kind == Value::Kind::Reference) return doc_.objects[doc_.byId.find(v.refId())];
        if (v.kind == Value::Kind::Object) return doc_.objects[v.index];
        fail("expected an object", at);
    }
    uint32_t indexOf(const Value& v) const {
        return v.kind == Value::Kind::Reference ? doc_.byId.find(v.refId()) : v.index;
    }

    // The object at index as an instance of `want` (a record, list or map type); created and queued
    // for filling on first sight.
    const Made& obtain(uint32_t index, const TypeDesc& want) {
        const Object& o = doc_.objects[index];
        Made& made = made_[index];
        if (!made.desc) {
            if (o.kind != Object::Kind::Class) fail("object " + std::to_string(o.id) + " is not a class record", o.offset);
            const std::string& name = doc_.classOf(o).name;
            ClassCache& c = classCache(o.classIndex);
            const TypeDesc* desc = nullptr;
            if (want.kind == Kind::Record) {
                desc = c.registered;
                if (!desc || desc->kind != Kind::Record || desc->schema().isValue) {
                    fail("object " + std::to_string(o.id) + " of type " + name + " is not a registered record", o.offset);
                }
            } else if (c.named == &want || name == nameOf(want)) {
                c.named = &want;
                desc = &want;
            } else {
                fail("object " + std::to_string(o.id) + " is a " + name + ", expected " + nameOf(want), o.offset);
            }
            if (++materialized_ > limits_.maxValues) fail("too many elements", o.offset);
            made = Made{desc->create(), desc};
            work_.push_back(index);
        }
        if (!assignable(*made.desc, want)) {
            fail("object " + std::to_string(o.id) + " is a " + nameOf(*made.desc) + ", expected " + nameOf(want), o.offset);
        }
        return made;
    }
    static bool assignable(const TypeDesc& have, const TypeDesc& want) {
        const TypeDesc* d = &have;
        while (d != &want) {
            if (d->kind != Kind::Record || !d->schema().base) return false;
            d = &d->schema().base();
        }
        return true;
    }

    void fill(uint32_t index) {
        const Made& m = made_[index];
        const Object& o = doc_.objects[index];
        switch (m.desc->kind) {
            case Kind::Record: fillRecord(o, *m.desc, m.object.get(), 0); break;
            case Kind::List: fillList(o, *m.desc, m.object.get()); break;
            case Kind::Map: fillMap(o, *m.desc, m.object.get()); break;
            default: break;
        }
    }

    // ---- members ----
    bool memberMatches(const TypeDesc& d, const MemberType& m) const {
        if (record::isPrimitive(d.kind)) return m.type == BinaryType::Primitive && m.primitive == primitiveTypeOf(d.kind);
        switch (d.kind) {
            case Kind::String:
            case Kind::OptString: return m.type == BinaryType::String || m.type == BinaryType::Object;
            case Kind::OptDateTime:
                // Described as the nullable type, or as a date when the class's first record held one.
                return (m.type == BinaryType::SystemClass &&
                        (m.className == nameOf(d) || m.className == nameOf(record::typeDesc<engine::DateTime>()))) ||
                       (m.type == BinaryType::Primitive && m.primitive == PrimitiveType::DateTime) ||
                       m.type == BinaryType::Object;
            case Kind::Enum:
                return (m.type == BinaryType::Class && m.className == nameOf(d)) ||
                       (m.type == BinaryType::Primitive && isIntegral(m.primitive));
            case Kind::Record: return m.type == BinaryType::Class && m.className == nameOf(d);
            case Kind::Pointer:
                if (d.pointee().kind == Kind::Record) {
                    // The declared record or, as the platform writes it, the class of the value in
                    // the class's first record: any record derived from the declared one.
                    const TypeDesc* named = m.type == BinaryType::Class ? reg_.byName(m.className) : nullptr;
                    return m.type == BinaryType::Object || (named && assignable(*named, d.pointee()));
                }
                return m.type == BinaryType::Object ||
                       (m.type == BinaryType::SystemClass && m.className == nameOf(d));
            default: return false;
        }
    }

    // The members of the class record that fill fields of the record type (rec: one of its
    // records, to find where the fields lie); null when the class record is not one of the type.
    const std::vector<MemberSlot>* memberMap(const Object& o, const TypeDesc& d, void* rec) {
        ClassCache& cache = classCache(o.classIndex);
        for (const auto& [desc, map] : cache.layouts) {
            if (desc == &d) return map;
        }
        const ClassInfo& c = doc_.classOf(o);
        const Description& description = descriptions_[o.classIndex];
        if (const std::vector<MemberSlot>* known = known_.find(reg_, d, description)) {
            cache.layouts.emplace_back(&d, known);
            return known;
        }
        if (c.name != d.schema().typeName) return nullptr;
        const auto& fields = d.schema().fields;
        std::vector<MemberSlot> map;
        std::vector<bool> taken(fields.size(), false);
        for (size_t i = 0; i < c.memberNames.size(); ++i) {
            // Members usually come in the order of the fields: look from member i's place on.
            for (size_t k = 0; k < fields.size(); ++k) {
                const size_t f = (i + k) % fields.size();
                if (fields[f].name != c.memberNames[i]) continue;
                if (taken[f]) fail("member " + c.memberNames[i] + " of " + c.name + " appears twice", c.offset);
                if (!memberMatches(fields[f].desc(), c.memberTypes[i])) {
                    fail("member " + c.memberNames[i] + " of " + c.name + " has the wrong kind", c.offset);
                }
                taken[f] = true;
                // A field lies at the same place in every record of the type.
                const auto offset = static_cast<char*>(fields[f].access->at(rec)) - static_cast<char*>(rec);
                map.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(offset), &fields[f].desc()});
                break;
            }
        }
        const std::vector<MemberSlot>* kept = known_.add(reg_, d, description, std::move(map));
        cache.layouts.emplace_back(&d, kept);
        return kept;
    }

    void fillRecord(const Object& o, const TypeDesc& d, void* rec, int depth) {
        if (depth > limits_.maxDepth) fail("value records nested too deeply", o.offset);
        const std::vector<MemberSlot>* layout = o.kind == Object::Kind::Class ? memberMap(o, d, rec) : nullptr;
        if (!layout) fail("object " + std::to_string(o.id) + " is not a " + std::string(d.schema().typeName), o.offset);
        const Value* values = doc_.values.data() + o.first;
        char* base = static_cast<char*>(rec);
        for (const MemberSlot& m : *layout) value(*m.desc, values[m.member], base + m.offset, o.offset, depth);
    }

    // Reads one member value or element into the slot.
    void value(const TypeDesc& d, const Value& v, void* slot, size_t at, int depth) {
        if (record::isPrimitive(d.kind)) {
            if (v.kind != Value::Kind::Primitive || v.primitive != primitiveTypeOf(d.kind)) fail("expected a primitive", at);
            if (!setPrimitive(d, slot, v.bits)) fail("date-time out of range", at);
            return;
        }
        switch (d.kind) {
            case Kind::String:
            case Kind::OptString: {
                if (v.kind == Value::Kind::Null) {
                    d.setString(slot, nullptr);
                    return;
                }
                const Object& s = objectAt(v, at);
                if (s.kind != Object::Kind::String) fail("expected a string", s.offset);
                d.setString(slot, &doc_.texts[s.text]);
                return;
            }
            case Kind::OptDateTime: {
                if (v.kind == Value::Kind::Null) {
                    d.setDate(slot, nullptr);
                    return;
                }
                engine::DateTime t;
                if (v.kind != Value::Kind::Primitive || v.primitive != PrimitiveType::DateTime) fail("expected a date-time", at);
                if (!engine::DateTime::fromBinaryWord(v.bits, t)) fail("date-time out of range", at);
                d.setDate(slot, &t);
                return;
            }
            case Kind::Enum: d.setEnum(slot, enumValue(d, v, at)); return;
            case Kind::Record: fillRecord(objectAt(v, at), d, slot, depth + 1); return;
            case Kind::Pointer: {
                if (v.kind == Value::Kind::Null) {
                    d.setNull(slot);
                    return;
                }
                if (v.kind != Value::Kind::Reference && v.kind != Value::Kind::Object) fail("expected an object", at);
                const Made& m = obtain(indexOf(v), d.pointee());
                d.assign(slot, m.object, *m.desc);
                return;
            }
            default: fail("unsupported field type", at);
        }
    }

    // Stores a primitive word in its slot: the plain number kinds directly, the others through the type.
    static bool setPrimitive(const TypeDesc& d, void* slot, uint64_t bits) {
        switch (d.kind) {
            case Kind::Bool: *static_cast<bool*>(slot) = bits != 0; return true;
            case Kind::Int8: *static_cast<int8_t*>(slot) = static_cast<int8_t>(bits); return true;
            case Kind::UInt8: *static_cast<uint8_t*>(slot) = static_cast<uint8_t>(bits); return true;
            case Kind::Int16: *static_cast<int16_t*>(slot) = static_cast<int16_t>(bits); return true;
            case Kind::UInt16: *static_cast<uint16_t*>(slot) = static_cast<uint16_t>(bits); return true;
            case Kind::Int32: *static_cast<int32_t*>(slot) = static_cast<int32_t>(bits); return true;
            case Kind::UInt32: *static_cast<uint32_t*>(slot) = static_cast<uint32_t>(bits); return true;
            case Kind::Int64: *static_cast<int64_t*>(slot) = static_cast<int64_t>(bits); return true;
            case Kind::UInt64: *static_cast<uint64_t*>(slot) = bits; return true;
            default: return d.setBits(slot, bits);
        }
    }

    int32_t integral(const Value& v, size_t at) const {
        if (v.kind != Value::Kind::Primitive || !isIntegral(v.primitive)) fail("expected an integer", at);
        const bool isSigned = v.primitive == PrimitiveType::SByte || v.primitive == PrimitiveType::Int16 ||
                              v.primitive == PrimitiveType::Int32 || v.primitive == PrimitiveType::Int64;
        const int64_t x = static_cast<int64_t>(v.bits);
        if ((isSigned && (x < INT32_MIN || x > INT32_MAX)) || (!isSigned && v.bits > static_cast<uint64_t>(INT32_MAX))) {
            fail("enumeration value out of range", at);
        }
        return static_cast<int32_t>(x);
    }

    // An enumeration value: a record of the enumeration's type with its one member value__, or a bare integer.
    int32_t enumValue(const TypeDesc& d, const Value& v, size_t at) {
        if (v.kind == Value::Kind::Primitive) return integral(v, at);
        const Object& o = objectAt(v, at);
        if (o.kind != Object::Kind::Class) fail("expected an enumeration value", o.offset);
        ClassCache& cache = classes_[o.classIndex];
        if (cache.enumOf != &d) {
            // Checked once per class record of values.
            const ClassInfo& c = doc_.classOf(o);
            if (c.name != d.enumTypeName() || c.memberNames.size() != 1 || c.memberNames[0] != "value__") {
                fail("expected a value of " + std::string(d.enumTypeName()), o.offset);
            }
            cache.enumOf = &d;
        }
        return integral(doc_.values[o.first], o.offset);
    }

    // ---- collections ----
    const Value* memberNamed(const Object& o, std::string_view name, const MemberType** type = nullptr) const {
        const ClassInfo& c = doc_.classOf(o);
        for (size_t i = 0; i < c.memberNames.size(); ++i) {
            if (c.memberNames[i] == name) {
                if (type) *type = &c.memberTypes[i];
                return &doc_.valuesOf(o)[i];
            }
        }
        return nullptr;
    }
    int32_t intMember(const Object& o, std::string_view name) const {
        const Value* v = memberNamed(o, name);
        if (!v || v->kind != Value::Kind::Primitive || v->primitive != PrimitiveType::Int32) {
            fail(doc_.classOf(o).name + " lacks the Int32 member " + std::string(name), o.offset);
        }
        return static_cast<int32_t>(v->bits);
    }

    void fillList(const Object& o, const TypeDesc& d, void* list) {
        const int32_t size = intMember(o, "_size");
        if (size < 0) fail("negative list size", o.offset);
        const Value* items = memberNamed(o, "_items");
        if (!items || items->kind == Value::Kind::Null) {
            if (size != 0) fail("list without items", o.offset);
            return;
        }
        const Object& a = objectAt(*items, o.offset);
        const TypeDesc& e = d.element();
        const bool primitive = record::isPrimitive(e.kind);
        const bool text = e.kind == Kind::String || e.kind == Kind::OptString;
        const bool kindOk = primitive ? (a.kind == Object::Kind::PrimitiveArray ||
                                         (a.kind == Object::Kind::BinaryArray &&
                                          doc_.elementTypes[a.elementType].type == BinaryType::Primitive)) &&
                                            a.primitive == primitiveTypeOf(e.kind)
                            : text ? a.kind == Object::Kind::StringArray
                                   : a.kind == Object::Kind::BinaryArray &&
                                         doc_.elementTypes[a.elementType].className == nameOf(e);
        if (!kindOk) fail("list items of the wrong kind", a.offset);
        if (size > a.length) fail("list size beyond its items", o.offset);
        materialized_ += static_cast<size_t>(size);
        if (materialized_ > limits_.maxValues) fail("too many elements", o.offset);
        d.resize(list, static_cast<size_t>(size));
        if (primitive) {
            // Fixed-size elements of either array kind are kept as bytes, not as values.
            const bool raw = primitiveSize(a.primitive) > 0;
            for (int32_t i = 0; i < size; ++i) {
                const uint64_t bits = raw ? doc_.primitiveElement(a, static_cast<size_t>(i))
                                          : doc_.valuesOf(a)[static_cast<size_t>(i)].bits;
                if (!d.setElementBits(list, static_cast<size_t>(i), bits)) fail("date-time out of range", a.offset);
            }
            return;
        }
        size_t i = 0;
        for (const Value& v : doc_.valuesOf(a)) {
            if (i >= static_cast<size_t>(size)) break;
            if (v.kind == Value::Kind::NullRun) {
                for (uint32_t k = 0; k < v.index && i < static_cast<size_t>(size); ++k) value(e, Value{}, d.at(list, i++), a.offset, 0);
                continue;
            }
            value(e, v, d.at(list, i++), a.offset, 0);
        }
    }

    void fillMap(const Object& o, const TypeDesc& d, void* map) {
        const int32_t hashSize = intMember(o, "HashSize");
        const Value* versionValue = memberNamed(o, "Version");
        const bool hasVersion = versionValue && versionValue->kind == Value::Kind::Primitive &&
                                versionValue->primitive == PrimitiveType::Int32;
        const int32_t version = hasVersion ? static_cast<int32_t>(versionValue->bits) : 0;
        const Value* comparer = memberNamed(o, "Comparer");
        if (comparer && comparer->kind != Value::Kind::Null && objectAt(*comparer, o.offset).kind != Object::Kind::Class) {
            fail("bad map comparer", o.offset);
        }
        const Value* pairs = memberNamed(o, "KeyValuePairs");
        if (!pairs || pairs->kind == Value::Kind::Null) {
            if (hasVersion && hashSize == 0) d.setMapHistory(map, version, 0);
            return;
        }
        const Object& a = objectAt(*pairs, o.offset);
        const std::string& pairName = pairNameOf(d);
        if (a.kind != Object::Kind::BinaryArray || doc_.elementTypes[a.elementType].className != pairName) {
            fail("map pairs of the wrong kind", a.offset);
        }
        materialized_ += a.count;
        if (materialized_ > limits_.maxValues) fail("too many elements", o.offset);
        // Keys whose hash reads records wait until every record is filled; the others go in now.
        const bool later = !plainKey(d.key());
        std::shared_ptr<std::vector<std::pair<record::Box, record::Box>>> entries;
        if (later) {
            entries = std::make_shared<std::vector<std::pair<record::Box, record::Box>>>();
            entries->reserve(a.count);
        } else {
            d.reserve(map, a.count);
        }
        record::Box kb = d.key().newBox();
        record::Box vb = d.value().newBox();
        // Each read overwrites the whole key or value, except a value record's fields the stream lacks.
        const bool freshValue = d.value().kind == Kind::Record;
        size_t count = 0;
        for (const Value& v : doc_.valuesOf(a)) {
            const Object& p = objectAt(v, a.offset);
            if (p.kind != Object::Kind::Class) fail("bad map pair", p.offset);
            ClassCache& pc = classCache(p.classIndex);
            if (pc.pairOf != &d) {
                // Checked once per class record of pairs.
                if (doc_.classOf(p).name != pairName) fail("bad map pair", p.offset);
                const MemberType* kt = nullptr;
                const MemberType* vt = nullptr;
                const Value* k = memberNamed(p, "key", &kt);
                const Value* x = memberNamed(p, "value", &vt);
                if (!k || !x || !memberMatches(d.key(), *kt) || !memberMatches(d.value(), *vt)) {
                    fail("bad map pair", p.offset);
                }
                pc.pairOf = &d;
                pc.keyAt = static_cast<size_t>(k - doc_.valuesOf(p).data());
                pc.valueAt = static_cast<size_t>(x - doc_.valuesOf(p).data());
            }
            const Value* pairValues = doc_.values.data() + p.first;
            if (count > 0 && later) kb = d.key().newBox();
            if (count > 0 && (later || freshValue)) vb = d.value().newBox();
            value(d.key(), pairValues[pc.keyAt], kb.get(), p.offset, 0);
            value(d.value(), pairValues[pc.valueAt], vb.get(), p.offset, 0);
            if (later) {
                entries->emplace_back(std::move(kb), std::move(vb));
            } else if (!d.insert(map, kb.get(), vb.get())) {
                fail("duplicate key in a map", o.offset);
            }
            ++count;
        }
        if (!later) {
            // The stored history is kept when it can be the map's (a bucket per pair at least).
            if (hasVersion && hashSize >= static_cast<int64_t>(count)) d.setMapHistory(map, version, hashSize);
            return;
        }
        const size_t at = o.offset;
        mapFills_.push_back([&d, map, entries, at, hasVersion, version, hashSize] {
            d.reserve(map, entries->size());
            for (auto& [k, v] : *entries) {
                if (!d.insert(map, k.get(), v.get())) fail("duplicate key in a map", at);
            }
            if (hasVersion && hashSize >= static_cast<int64_t>(entries->size())) d.setMapHistory(map, version, hashSize);
        });
    }

    // A key whose hash and equality read nothing but its own value.
    static bool plainKey(const TypeDesc& k) {
        return record::isPrimitive(k.kind) || k.kind == Kind::String || k.kind == Kind::OptString ||
               k.kind == Kind::OptDateTime || k.kind == Kind::Enum;
    }

    const std::string& nameOf(const TypeDesc& d) const {
        auto it = names_.find(&d);
        if (it == names_.end()) it = names_.emplace(&d, &reg_.cachedFullName(d)).first;
        return *it->second;
    }
    const std::string& pairNameOf(const TypeDesc& d) const { return reg_.cachedPairName(d); }

    mutable std::unordered_map<const TypeDesc*, const std::string*> names_;
    std::span<const uint8_t> bytes_;
    const Document& doc_;
    const Registry& reg_;
    const Limits& limits_;
    bool done_ = false;
    size_t materialized_ = 0;
    std::vector<Made>& made_;
    std::vector<ClassCache>& classes_;
    std::vector<Description>& descriptions_;  // by class index
    std::deque<uint32_t>& work_;
    KnownClasses& known_;
    std::vector<std::function<void()>> mapFills_;
};

// The tables are kept per thread between reads (a save is read again and again: its verifying
// decode, loads), unless the stream was a large one.
thread_local ReadTables kept;
thread_local bool keptInUse = false;

}  // namespace

void dropReadTables() {
    if (!keptInUse) kept = ReadTables{};
}

Result<AnyObject> readGraph(std::span<const uint8_t> bytes, const Registry& registry, const TypeDesc* expectedPointee,
                            const Limits& limits) {
    std::unique_ptr<ReadTables> own;
    if (keptInUse) own = std::make_unique<ReadTables>();
    ReadTables& tables = own ? *own : kept;
    struct Release {
        ReadTables* kept;
        size_t bytes;
        ~Release() {
            if (!kept) return;
            if (bytes > kKeptStreamBytes) *kept = ReadTables{};
            else kept->clear();
            keptInUse = false;
        }
    } release{own ? nullptr : &kept, bytes.size()};
    keptInUse = true;
    tables.known.trim();
    Error error;
    if (!parseInto(bytes, limits, tables.doc, error)) return error;
    try {
        Binder binder(bytes, tables, registry, limits);
        return binder.run(expectedPointee);
    } catch (const Failure& f) {
        return Error{f.reason, f.offset};
    } catch (const std::bad_alloc&) {
        return Error{"out of memory", 0};
    }
}

}  // namespace nrbf
