#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "core/nrbf/serializer.h"

namespace nrbf {

using record::Kind;
using record::TypeDesc;

namespace {


// Capacity of a list that was filled by adding its elements one by one.
size_t listCapacity(size_t n) {
    if (n == 0) return 0;
    size_t c = 4;
    while (c < n) c *= 2;
    return c;
}

}  // namespace

// The bucket count of the platform's hash map after adding n keys one by one.
int32_t hashSizeFor(size_t n) {
    if (n == 0) return 0;
    int64_t size = record::detail::hashPrimeAtLeast(0);
    int64_t count = 0;
    while (count < static_cast<int64_t>(n)) {
        if (count == size) size = record::detail::hashPrimeAtLeast(2 * size);
        ++count;
    }
    return static_cast<int32_t>(size);
}

namespace {

// The member list of one class record, encoded once per stream.
struct Layout {
    std::string name;
    bool system = false;
    std::string members;  // member count, names, types and their extra information
    bool needsLibrary = false;
    // Whether this layout is the one its class name was first described with (and under which
    // object id): only that one is referred back to.
    enum class Described : uint8_t { NotYet, First, Other } described = Described::NotYet;
    int32_t describedId = 0;
};

// Pointer keys to values in one open-addressed table: the writer looks one up per object.
template <class V>
class PointerMap {
public:
    // The value of key, value-initialised when it was missing (the bool tells). The reference
    // stays valid until the next insertion.
    std::pair<V*, bool> tryEmplace(const void* key) {
        if ((size_ + 1) * 4 > keys_.size() * 3) grow();
        size_t i = hash(key) & (keys_.size() - 1);
        while (keys_[i]) {
            if (keys_[i] == key) return {&values_[i], false};
            i = (i + 1) & (keys_.size() - 1);
        }
        keys_[i] = key;
        values_[i] = V{};
        ++size_;
        return {&values_[i], true};
    }
    V* find(const void* key) {
        if (keys_.empty()) return nullptr;
        for (size_t i = hash(key) & (keys_.size() - 1); keys_[i]; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == key) return &values_[i];
        }
        return nullptr;
    }
    void reserve(size_t n) {
        while (keys_.size() * 3 < n * 4) grow();
    }

private:
    static size_t hash(const void* p) {
        uint64_t x = reinterpret_cast<uintptr_t>(p);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
    void grow() {
        std::vector<const void*> keys(std::max<size_t>(16, keys_.size() * 2), nullptr);
        std::vector<V> values(keys.size());
        for (size_t j = 0; j < keys_.size(); ++j) {
            if (!keys_[j]) continue;
            size_t i = hash(keys_[j]) & (keys.size() - 1);
            while (keys[i]) i = (i + 1) & (keys.size() - 1);
            keys[i] = keys_[j];
            values[i] = std::move(values_[j]);
        }
        keys_ = std::move(keys);
        values_ = std::move(values);
    }

    std::vector<const void*> keys_;
    std::vector<V> values_;
    size_t size_ = 0;
};

// How classObject writes one field: a number kind whose bytes lie in memory as the byte form has
// them is copied (bytes: its size), anything else goes through member().
struct PlanField {
    uint32_t offset = 0;
    uint8_t bytes = 0;
    const TypeDesc* desc = nullptr;
};

uint8_t plainBytes(Kind k) {
    if constexpr (std::endian::native != std::endian::little) return 0;
    switch (k) {
        case Kind::Bool:
        case Kind::Int8:
        case Kind::UInt8: return 1;
        case Kind::Int16:
        case Kind::UInt16: return 2;
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Float: return 4;
        case Kind::Int64:
        case Kind::UInt64:
        case Kind::Double: return 8;
        default: return 0;
    }
}

struct Pending {
    enum class What { Object, Items, EmptyItems, Comparer, Pairs };
    What what;
    const void* object;
    const TypeDesc* desc;
    int32_t id;
};

class ObjectWriter {
public:
    explicit ObjectWriter(const Registry& reg) : reg_(reg) {}

    std::vector<uint8_t> run(const TypeDesc& pointerDesc, const void* slot) {
        const TypeDesc::Target root = pointerDesc.target(slot);
        if (!root.object) throw std::invalid_argument("cannot write a null root");
        bool isNew = false;
        const int32_t rootId = lookup(ids_, root.object, isNew);
        queue_.push_back({Pending::What::Object, root.object, root.desc, rootId});
        // Room for what the last stream of this thread needed.
        thread_local size_t lastSize = 64 * 1024;
        out_.resize(lastSize + lastSize / 8);
        ids_.reserve(1024);
        queue_.reserve(1024);
        strings_.reserve(512);
        u8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        i32(rootId);
        i32(-1);
        i32(1);
        i32(0);
        for (size_t next = 0; next < queue_.size(); ++next) {
            const Pending p = queue_[next];
            switch (p.what) {
                case Pending::What::Object:
                    if (p.desc->kind == Kind::Record) classObject(p.id, *p.desc, p.object);
                    else if (p.desc->kind == Kind::List) listObject(p.id, *p.desc, p.object);
                    else mapObject(p.id, *p.desc, p.object);
                    break;
                case Pending::What::Items:
                    itemsArray(p.id, *p.desc, p.object);
                    break;
                case Pending::What::EmptyItems:
                    itemsArray(p.id, *p.desc, nullptr);
                    break;
                case Pending::What::Comparer:
                    comparerObject(p.id, *p.desc);
                    break;
                case Pending::What::Pairs:
                    pairsArray(p.id, *p.desc, p.object);
                    break;
            }
        }
        u8(static_cast<uint8_t>(RecordType::MessageEnd));
        out_.resize(pos_);
        lastSize = std::min<size_t>(out_.size(), 16u << 20);
        return std::move(out_);
    }

private:
    // ---- bytes ----
    // out_ holds the stream up to pos_ and room after it.
    [[gnu::always_inline]] uint8_t* room(size_t n) {
        if (out_.size() - pos_ < n) grow(n);
        uint8_t* p = out_.data() + pos_;
        pos_ += n;
        return p;
    }
    [[gnu::noinline]] void grow(size_t n) { out_.resize(std::max(out_.size() * 2, pos_ + n + 64)); }
    void u8(uint8_t b) { *room(1) = b; }
    void i32(int32_t v) { le(static_cast<uint32_t>(v), 4); }
    // The low n bytes of v; the whole word is stored, the rest of it is overwritten later.
    void le(uint64_t v, int n) {
        uint8_t* p = room(8);
        pos_ -= static_cast<size_t>(8 - n);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &v, 8);
        } else {
            for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
        }
    }
    // n bytes as they lie in memory (n of 1, 2, 4 or 8).
    void plain(const void* from, uint8_t n) {
        uint8_t* p = room(8);
        pos_ -= static_cast<size_t>(8 - n);
        switch (n) {
            case 1: *p = *static_cast<const uint8_t*>(from); break;
            case 2: std::memcpy(p, from, 2); break;
            case 4: std::memcpy(p, from, 4); break;
            default: std::memcpy(p, from, 8); break;
        }
    }
    void bytes(std::string_view b) {
        if (!b.empty()) std::memcpy(room(b.size()), b.data(), b.size());
    }
    static void text(std::string& to, std::string_view s) {
        size_t n = s.size();
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            to.push_back(static_cast<char>(b));
        } while (n);
        to.append(s);
    }
    void text(std::string_view s) {
        size_t n = s.size();
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            u8(b);
        } while (n);
        bytes(s);
    }
    void record(RecordType t) { u8(static_cast<uint8_t>(t)); }

    // ---- object ids, as the platform's formatter hands them out ----
    // Every look-up of a reference object takes the next number, except a repeat of the object
    // looked up just before; a new object gets the number it took.
    template <class Map, class Key>
    int32_t lookup(Map& table, const Key& key, bool& isNew) {
        auto [it, inserted] = table.try_emplace(key, 0);
        return numbered(&table, &*it, it->second, inserted, isNew);
    }
    int32_t lookup(PointerMap<int32_t>& table, const void* key, bool& isNew) {
        auto [slot, inserted] = table.tryEmplace(key);
        return numbered(&table, key, *slot, inserted, isNew);
    }
    // identity: the entry within its table.
    int32_t numbered(const void* table, const void* identity, int32_t& id, bool inserted, bool& isNew) {
        isNew = inserted;
        if (!inserted && table == prevTable_ && identity == prevKey_) return prevId_;
        if (inserted) id = counter_;
        ++counter_;
        prevTable_ = table;
        prevKey_ = identity;
        prevId_ = id;
        return id;
    }
    int32_t freshId() {
        prevTable_ = nullptr;
        prevKey_ = nullptr;
        return counter_++;
    }
    int32_t valueId() { return -(counter_++); }

    void ensureLibrary() {
        if (libraryId_) return;
        libraryId_ = freshId();
        record(RecordType::BinaryLibrary);
        i32(libraryId_);
        text(reg_.library());
    }

    // ---- member types ----
    // The platform's formatter describes a member by the class of the value it holds in the first
    // record written of the class (a derived record, a date for a nullable date), by its declared
    // type when that value is null; later records of the class refer back to that description.
    void memberType(const TypeDesc& d, const void* value, std::string& types, std::string& infos, bool& needsLibrary) {
        auto classInfo = [&](const std::string& name) {
            types.push_back(static_cast<char>(BinaryType::Class));
            text(infos, name);
            needsLibrary = true;
            infos.append(4, '\0');  // library id, filled in by encode()
        };
        auto systemInfo = [&](const std::string& name) {
            types.push_back(static_cast<char>(BinaryType::SystemClass));
            text(infos, name);
        };
        if (record::isPrimitive(d.kind)) {
            types.push_back(static_cast<char>(BinaryType::Primitive));
            infos.push_back(static_cast<char>(primitiveTypeOf(d.kind)));
            return;
        }
        switch (d.kind) {
            case Kind::String:
            case Kind::OptString: types.push_back(static_cast<char>(BinaryType::String)); return;
            case Kind::OptDateTime:
                systemInfo(value && d.getDate(value) ? nameOf(record::typeDesc<engine::DateTime>())
                                                     : nameOf(d));
                return;
            case Kind::Enum:
            case Kind::Record: classInfo(nameOf(d)); return;
            case Kind::Pointer:
                if (d.pointee().kind == Kind::Record && d.pointee().schema().typeName == record::kObjectTypeName) {
                    types.push_back(static_cast<char>(BinaryType::Object));
                } else if (d.pointee().kind == Kind::Record) {
                    const TypeDesc::Target t = value ? d.target(value) : TypeDesc::Target{};
                    classInfo(nameOf(t.object ? *t.desc : d));
                } else {
                    systemInfo(nameOf(d));
                }
                return;
            default: throw std::logic_error("a list or map field must be held by std::shared_ptr");
        }
    }

    // Encodes member names and types; library ids in Class infos are patched in afterwards.
    struct MemberSlot {
        std::string name;
        const TypeDesc* desc;
        const void* value;  // the member's value in the first record, or null for a zero value
    };

    Layout makeLayout(std::string name, bool system, const std::vector<MemberSlot>& m) {
        Layout l;
        l.name = std::move(name);
        l.system = system;
        std::string types, infos;
        std::vector<size_t> libSlots;
        for (const MemberSlot& slot : m) {
            bool lib = false;
            memberType(*slot.desc, slot.value, types, infos, lib);
            if (lib) libSlots.push_back(infos.size() - 4);
            l.needsLibrary |= lib;
        }
        l.members.resize(4);
        const uint32_t n = static_cast<uint32_t>(m.size());
        for (int i = 0; i < 4; ++i) l.members[static_cast<size_t>(i)] = static_cast<char>(n >> (8 * i));
        for (const MemberSlot& slot : m) text(l.members, slot.name);
        const size_t infoStart = l.members.size() + types.size();
        l.members += types;
        l.members += infos;
        if (l.needsLibrary) ensureLibrary();
        for (size_t slot : libSlots) {
            for (int i = 0; i < 4; ++i) {
                l.members[infoStart + slot + static_cast<size_t>(i)] =
                    static_cast<char>(static_cast<uint32_t>(libraryId_) >> (8 * i));
            }
        }
        if (!system) l.needsLibrary = true;
        return l;
    }

    // Writes the class record header, or a ClassWithId when the class was described before with
    // the same members (a boxed enumeration and the enumeration's own values share one description).
    void classHeader(int32_t id, const Layout& layout) {
        Layout& l = const_cast<Layout&>(layout);
        if (l.needsLibrary) ensureLibrary();
        if (l.described == Layout::Described::NotYet) {
            auto it = described_.find(l.name);
            if (it != described_.end() && it->second->members == l.members) {
                l.described = Layout::Described::First;
                l.describedId = it->second->describedId;
            }
        }
        if (l.described == Layout::Described::First) {
            record(RecordType::ClassWithId);
            i32(id);
            i32(l.describedId);
            return;
        }
        record(l.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        i32(id);
        text(l.name);
        bytes(l.members);
        if (!l.system) i32(libraryId_);
        if (l.described == Layout::Described::NotYet) {
            // The first layout written under a name owns it; another one of that name with other
            // members never refers back.
            const bool first = described_.emplace(l.name, &l).second;
            l.described = first ? Layout::Described::First : Layout::Described::Other;
            l.describedId = id;
        }
    }

    // The layout of a record class, described from the first record written of it (v null: a zero value).
    const Layout& recordLayout(const TypeDesc& d, const void* v) {
        if (Layout** l = layouts_.find(&d)) return **l;
        std::vector<MemberSlot> m;
        for (const record::Field& f : d.schema().fields) m.push_back({f.name, &f.desc(), v ? f.access->at(v) : nullptr});
        return keepLayout(d, makeLayout(nameOf(d), false, m));
    }

    const Layout& enumLayout(const TypeDesc& d) {
        if (Layout** l = layouts_.find(&d)) return **l;
        static const TypeDesc& int32Desc = record::typeDesc<int32_t>();
        return keepLayout(d, makeLayout(nameOf(d), false, {{"value__", &int32Desc, nullptr}}));
    }

    const Layout& keepLayout(const TypeDesc& d, Layout l) {
        Layout& kept = layoutStore_.emplace_back(std::move(l));
        *layouts_.tryEmplace(&d).first = &kept;
        return kept;
    }

    // ---- values ----
    void member(const TypeDesc& d, const void* v) {
        if (record::isPrimitive(d.kind)) {
            le(d.getBits(v), primitiveSize(primitiveTypeOf(d.kind)));
            return;
        }
        switch (d.kind) {
            case Kind::String:
            case Kind::OptString: {
                const std::string* s = d.getString(v);
                if (s) string(*s);
                else record(RecordType::ObjectNull);
                return;
            }
            case Kind::OptDateTime: {
                const engine::DateTime* t = d.getDate(v);
                if (!t) {
                    record(RecordType::ObjectNull);
                    return;
                }
                record(RecordType::MemberPrimitiveTyped);
                u8(static_cast<uint8_t>(PrimitiveType::DateTime));
                le(t->toBinaryWord(), 8);
                return;
            }
            case Kind::Enum: enumValue(d, d.getEnum(v)); return;
            case Kind::Record: {
                const int32_t id = valueId();
                classObject(id, d, v);
                return;
            }
            case Kind::Pointer: {
                const TypeDesc::Target t = d.target(v);
                if (!t.object) {
                    record(RecordType::ObjectNull);
                    return;
                }
                reference(t);
                return;
            }
            default: throw std::logic_error("a list or map field must be held by std::shared_ptr");
        }
    }

    void reference(const TypeDesc::Target& t) {
        bool isNew = false;
        const int32_t id = lookup(ids_, t.object, isNew);
        if (isNew) queue_.push_back({Pending::What::Object, t.object, t.desc, id});
        record(RecordType::MemberReference);
        i32(id);
    }

    void string(const std::string& s) {
        bool isNew = false;
        const int32_t id = lookup(strings_, s, isNew);
        if (isNew) {
            record(RecordType::BinaryObjectString);
            i32(id);
            text(s);
        } else {
            record(RecordType::MemberReference);
            i32(id);
        }
    }

    void enumValue(const TypeDesc& d, int32_t value) {
        const int32_t id = valueId();
        classHeader(id, enumLayout(d));
        i32(value);
    }

    void classObject(int32_t id, const TypeDesc& d, const void* v) {
        classHeader(id, recordLayout(d, v));
        const char* base = static_cast<const char*>(v);
        for (const PlanField& f : planOf(d, v)) {
            if (f.bytes) plain(base + f.offset, f.bytes);
            else member(*f.desc, base + f.offset);
        }
    }

    // Where each field of the record type lies (v: one of its records) and how it is written.
    const std::vector<PlanField>& planOf(const TypeDesc& d, const void* v) {
        if (const std::vector<PlanField>** found = plans_.find(&d)) return **found;
        std::vector<PlanField>& plan = planStore_.emplace_back();
        for (const record::Field& f : d.schema().fields) {
            const TypeDesc& fd = f.desc();
            // A field lies at the same place in every record of the type.
            const auto offset = static_cast<const char*>(f.access->at(v)) - static_cast<const char*>(v);
            plan.push_back({static_cast<uint32_t>(offset), plainBytes(fd.kind), &fd});
        }
        *plans_.tryEmplace(&d).first = &plan;
        return plan;
    }

    // The value a new array slot of a value type holds: every field zero or null.
    void zeroValue(const TypeDesc& d) {
        if (record::isPrimitive(d.kind)) {
            le(0, primitiveSize(primitiveTypeOf(d.kind)));
        } else if (d.kind == Kind::Enum) {
            enumValue(d, 0);
        } else if (d.kind == Kind::Record) {
            const int32_t id = valueId();
            classHeader(id, recordLayout(d, nullptr));
            for (const record::Field& f : d.schema().fields) zeroValue(f.desc());
        } else {
            record(RecordType::ObjectNull);
        }
    }

    void nulls(int32_t& run) {
        if (run == 1) {
            record(RecordType::ObjectNull);
        } else if (run > 1 && run < 256) {
            record(RecordType::ObjectNullMultiple256);
            u8(static_cast<uint8_t>(run));
        } else if (run >= 256) {
            record(RecordType::ObjectNullMultiple);
            i32(run);
        }
        run = 0;
    }

    // ---- lists ----
    const Layout& listLayout(const TypeDesc& d) {
        if (Layout** found = layouts_.find(&d)) return **found;
        static const TypeDesc& int32Desc = record::typeDesc<int32_t>();
        Layout l;
        l.name = nameOf(d);
        l.system = true;
        const TypeDesc& e = d.element();
        std::string types, infos;
        if (record::isPrimitive(e.kind)) {
            types.push_back(static_cast<char>(BinaryType::PrimitiveArray));
            infos.push_back(static_cast<char>(primitiveTypeOf(e.kind)));
        } else if (e.kind == Kind::String || e.kind == Kind::OptString) {
            types.push_back(static_cast<char>(BinaryType::StringArray));
        } else if (e.kind == Kind::Enum || e.kind == Kind::Record ||
                   (e.kind == Kind::Pointer && e.pointee().kind == Kind::Record)) {
            ensureLibrary();
            l.needsLibrary = true;
            types.push_back(static_cast<char>(BinaryType::Class));
            text(infos, reg_.itemsName(d));
            for (int i = 0; i < 4; ++i) infos.push_back(static_cast<char>(static_cast<uint32_t>(libraryId_) >> (8 * i)));
        } else {
            types.push_back(static_cast<char>(BinaryType::SystemClass));
            text(infos, reg_.itemsName(d));
        }
        bool unused = false;
        memberType(int32Desc, nullptr, types, infos, unused);
        memberType(int32Desc, nullptr, types, infos, unused);
        l.members.assign("\x03\0\0\0", 4);
        text(l.members, "_items");
        text(l.members, "_size");
        text(l.members, "_version");
        l.members += types;
        l.members += infos;
        return keepLayout(d, std::move(l));
    }

    void listObject(int32_t id, const TypeDesc& d, const void* list) {
        classHeader(id, listLayout(d));
        const size_t n = d.size(list);
        if (n == 0) {
            // Every empty list of one element type shares the platform's one empty array.
            bool isNew = false;
            const int32_t itemsId = lookup(emptyItems_, &d.element(), isNew);
            if (isNew) queue_.push_back({Pending::What::EmptyItems, nullptr, &d, itemsId});
            record(RecordType::MemberReference);
            i32(itemsId);
        } else {
            const int32_t itemsId = freshId();
            queue_.push_back({Pending::What::Items, list, &d, itemsId});
            record(RecordType::MemberReference);
            i32(itemsId);
        }
        i32(static_cast<int32_t>(n));
        i32(static_cast<int32_t>(n));  // the version after n additions
    }

    void itemsArray(int32_t id, const TypeDesc& d, const void* list) {
        const TypeDesc& e = d.element();
        const size_t n = list ? d.size(list) : 0;
        const size_t cap = listCapacity(n);
        if (record::isPrimitive(e.kind)) {
            const PrimitiveType pt = primitiveTypeOf(e.kind);
            record(RecordType::ArraySinglePrimitive);
            i32(id);
            i32(static_cast<int32_t>(cap));
            u8(static_cast<uint8_t>(pt));
            for (size_t i = 0; i < n; ++i) le(d.elementBits(list, i), primitiveSize(pt));
            for (size_t i = n; i < cap; ++i) le(0, primitiveSize(pt));
            return;
        }
        int32_t run = 0;
        if (e.kind == Kind::String || e.kind == Kind::OptString) {
            record(RecordType::ArraySingleString);
            i32(id);
            i32(static_cast<int32_t>(cap));
        } else {
            const bool userType = e.kind != Kind::Pointer || e.pointee().kind == Kind::Record;
            if (userType && e.kind != Kind::OptDateTime) ensureLibrary();
            record(RecordType::BinaryArray);
            i32(id);
            u8(static_cast<uint8_t>(BinaryArrayType::Single));
            i32(1);
            i32(static_cast<int32_t>(cap));
            if (userType && e.kind != Kind::OptDateTime) {
                u8(static_cast<uint8_t>(BinaryType::Class));
                text(nameOf(e));
                i32(libraryId_);
            } else {
                u8(static_cast<uint8_t>(BinaryType::SystemClass));
                text(nameOf(e));
            }
        }
        const bool valueType = e.kind == Kind::Enum || e.kind == Kind::Record;
        for (size_t i = 0; i < n; ++i) {
            const void* v = d.at(list, i);
            const bool isNull = (e.kind == Kind::Pointer && !e.target(v).object) ||
                                ((e.kind == Kind::String || e.kind == Kind::OptString) && !e.getString(v)) ||
                                (e.kind == Kind::OptDateTime && !e.getDate(v));
            if (isNull) {
                ++run;
                continue;
            }
            nulls(run);
            member(e, v);
        }
        for (size_t i = n; i < cap; ++i) {
            if (valueType) zeroValue(e);
            else ++run;
        }
        nulls(run);
    }

    // ---- maps ----
    const Layout& mapLayout(const TypeDesc& d, bool withPairs) {
        auto& table = withPairs ? mapLayouts_ : emptyMapLayouts_;
        auto it = table.find(&d);
        if (it != table.end()) return it->second;
        Layout l;
        l.name = nameOf(d);
        l.system = true;
        const int n = withPairs ? 4 : 3;
        l.members.assign(1, static_cast<char>(n));
        l.members.append(3, '\0');
        for (const char* m : {"Version", "Comparer", "HashSize", "KeyValuePairs"}) {
            if (std::strcmp(m, "KeyValuePairs") != 0 || withPairs) text(l.members, m);
        }
        std::string types, infos;
        types.push_back(static_cast<char>(BinaryType::Primitive));
        infos.push_back(static_cast<char>(PrimitiveType::Int32));
        types.push_back(static_cast<char>(BinaryType::SystemClass));
        text(infos, reg_.comparerName(d));
        types.push_back(static_cast<char>(BinaryType::Primitive));
        infos.push_back(static_cast<char>(PrimitiveType::Int32));
        if (withPairs) {
            types.push_back(static_cast<char>(BinaryType::SystemClass));
            text(infos, reg_.pairName(d) + "[]");
        }
        l.members += types;
        l.members += infos;
        return table.emplace(&d, std::move(l)).first->second;
    }

    void mapObject(int32_t id, const TypeDesc& d, const void* map) {
        const size_t n = d.size(map);
        // The pairs are written once the map has had buckets, even when it is empty again.
        const int32_t hashSize = d.mapHashSize(map);
        const bool withPairs = n > 0 || hashSize > 0;
        classHeader(id, mapLayout(d, withPairs));
        i32(d.mapVersion(map));
        // One comparer object per key type, shared by all maps of that key type.
        bool isNew = false;
        const int32_t comparerId = lookup(comparers_, &d.key(), isNew);
        if (isNew) queue_.push_back({Pending::What::Comparer, nullptr, &d, comparerId});
        record(RecordType::MemberReference);
        i32(comparerId);
        i32(hashSize);
        if (withPairs) {
            const int32_t pairsId = freshId();
            queue_.push_back({Pending::What::Pairs, map, &d, pairsId});
            record(RecordType::MemberReference);
            i32(pairsId);
        }
    }

    void comparerObject(int32_t id, const TypeDesc& map) {
        auto it = comparerLayouts_.find(&map.key());
        if (it == comparerLayouts_.end()) {
            Layout l;
            l.name = reg_.comparerName(map);
            l.system = true;
            l.members.assign(4, '\0');
            it = comparerLayouts_.emplace(&map.key(), std::move(l)).first;
        }
        classHeader(id, it->second);
    }

    void pairsArray(int32_t id, const TypeDesc& d, const void* map) {
        record(RecordType::BinaryArray);
        i32(id);
        u8(static_cast<uint8_t>(BinaryArrayType::Single));
        i32(1);
        i32(static_cast<int32_t>(d.size(map)));
        u8(static_cast<uint8_t>(BinaryType::SystemClass));
        const std::string& pairName = reg_.cachedPairName(d);
        text(pairName);
        // The layout is made at the first pair: makeLayout may write the library record, which
        // must not land inside this array header.
        auto it = pairLayouts_.find(&d);
        if (it == pairLayouts_.end()) it = pairLayouts_.emplace(&d, Layout{}).first;
        d.forEach(map, [&](const void* k, const void* v) {
            const int32_t pairId = valueId();
            Layout& l = it->second;
            if (l.name.empty()) l = makeLayout(pairName, true, {{"key", &d.key(), k}, {"value", &d.value(), v}});
            classHeader(pairId, l);
            member(d.key(), k);
            member(d.value(), v);
        });
    }

    // The full name of a type, made once per stream.
    const std::string& nameOf(const TypeDesc& d) {
        auto it = names_.find(&d);
        if (it == names_.end()) it = names_.emplace(&d, &reg_.cachedFullName(d)).first;
        return *it->second;
    }

    const Registry& reg_;
    std::vector<uint8_t> out_;
    size_t pos_ = 0;
    std::unordered_map<const TypeDesc*, const std::string*> names_;
    std::vector<Pending> queue_;  // first in, first out
    int32_t counter_ = 1;
    const void* prevTable_ = nullptr;
    const void* prevKey_ = nullptr;
    int32_t prevId_ = 0;
    int32_t libraryId_ = 0;
    PointerMap<int32_t> ids_;
    std::unordered_map<std::string_view, int32_t> strings_;  // views of the texts in the tree
    std::unordered_map<const TypeDesc*, int32_t> emptyItems_;
    std::unordered_map<const TypeDesc*, int32_t> comparers_;
    PointerMap<Layout*> layouts_;  // records, enumerations and lists
    PointerMap<const std::vector<PlanField>*> plans_;  // records
    std::deque<std::vector<PlanField>> planStore_;
    std::deque<Layout> layoutStore_;
    std::unordered_map<const TypeDesc*, Layout> mapLayouts_, emptyMapLayouts_, comparerLayouts_, pairLayouts_;
    std::unordered_map<std::string_view, const Layout*> described_;  // class name -> its first description
};

}  // namespace

std::vector<uint8_t> writeGraph(const Registry& registry, const TypeDesc& pointerDesc, const void* slot) {
    return ObjectWriter(registry).run(pointerDesc, slot);
}

}  // namespace nrbf
