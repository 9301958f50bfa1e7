/*
 * Compares, hashes, prints and takes apart any value that has a TypeDesc, and keeps the table that
 * finds a record's description by its run-time type. Each walk is driven by the kind of the
 * description: primitives go through their 64-bit words, records through the field list that
 * finishSchema puts in order, lists and maps through their elements and pairs. At a pointer the
 * walk switches to the description of the object's own type, which PointerDesc::target may look up
 * in the table. Objects can form cycles, so each walk has its own way to stop: assumed pairs for
 * equality, a depth limit for hashing, and sets of seen objects for dumping and releasing.
 */
#include "core/record/record.h"

#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace record {

namespace detail {

namespace {

// The descriptions are not owned here: they are the static objects inside typeDesc. The mutex
// guards byType for registration and lookup alike.
struct DynamicTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, const TypeDesc*> byType;
};

// Records announce themselves while static objects of other source files are being initialised. A
// local static is built at the first call, so the table exists however early that comes.
DynamicTable& dynamicTable() {
    static DynamicTable t;
    return t;
}

}  // namespace

// Runs inside the constructor of RecordDesc, so it may only store the pointer and must not call
// anything on desc. A type that is already present keeps its first entry.
void registerDynamic(std::type_index type, const TypeDesc* desc) {
    DynamicTable& t = dynamicTable();
    std::lock_guard lock(t.mutex);
    t.byType.emplace(type, desc);
}

// Null for a type that was never registered; PointerDesc::target turns that into an exception.
const TypeDesc* findDynamic(std::type_index type) {
    DynamicTable& t = dynamicTable();
    std::lock_guard lock(t.mutex);
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

// The search ends at the first '[', so separators inside a bracketed part do not count: "A.B[C.D]"
// gives "B", and "ItemManager+ItemData" gives "ItemData". A name without separators is returned
// whole. The result is a view into typeName and lives no longer than its text.
std::string_view shortNameOf(std::string_view typeName) {
    const size_t end = std::min(typeName.find('['), typeName.size());
    const size_t cut = typeName.substr(0, end).find_last_of(".+");
    return cut == std::string_view::npos ? typeName.substr(0, end) : typeName.substr(cut + 1, end - cut - 1);
}

// levels and levelNames run in parallel: index 0 is the record itself, 1 its direct base, and so
// on. The fields are moved out of levels, which is used up afterwards.
void finishSchema(Schema& s, std::vector<std::vector<Field>>& levels, std::vector<std::string_view>& levelNames) {
    std::unordered_set<std::string> used;
    auto add = [&](Field&& f, size_t level, bool prefix) {
        // A base member whose plain name is already taken is told apart by its level: a second
        // "id" coming from ItemData becomes "ItemData+id". The exception below is reached only
        // when the prefixed name is taken as well.
        if (prefix || used.count(f.name)) f.name = std::string(shortNameOf(levelNames[level])) + "+" + f.name;
        if (!used.insert(f.name).second) {
            throw std::logic_error("record " + std::string(s.typeName) + " lists member " + f.name + " twice");
        }
        s.fields.push_back(std::move(f));
    };
    // The record's own private fields stay in their declared place without a prefix; only those of
    // the bases move to the end.
    for (Field& f : levels[0]) add(std::move(f), 0, false);
    for (size_t l = 1; l < levels.size(); ++l) {
        for (Field& f : levels[l]) {
            if (!f.isPrivate) add(std::move(f), l, false);
        }
    }
    for (size_t l = 1; l < levels.size(); ++l) {
        for (Field& f : levels[l]) {
            if (f.isPrivate && f.access) add(std::move(f), l, true);
        }
    }
}

}  // namespace detail

namespace {

struct EqualCtx {
    // Pairs of objects whose comparison has begun. Meeting a pair again counts as equal, which is
    // sound because the first real difference ends the whole comparison with false.
    std::set<std::pair<const void*, const void*>> assumed;

    bool eq(const TypeDesc& d, const void* a, const void* b) {
        // Comparing words makes floats equal by bits: 0.0 and -0.0 differ, and a NaN equals a NaN
        // with the same bits.
        if (isPrimitive(d.kind)) return d.getBits(a) == d.getBits(b);
        switch (d.kind) {
            case Kind::String:
            case Kind::OptString: {
                const std::string* x = d.getString(a);
                const std::string* y = d.getString(b);
                // With at least one side absent, the pointers are equal only if both are null, so
                // an absent text differs from an empty one.
                return x && y ? *x == *y : x == y;
            }
            case Kind::OptDateTime: {
                const engine::DateTime* x = d.getDate(a);
                const engine::DateTime* y = d.getDate(b);
                return x && y ? x->toBinaryWord() == y->toBinaryWord() : x == y;
            }
            case Kind::Enum:
                return d.getEnum(a) == d.getEnum(b);
            case Kind::Record:
                for (const Field& f : d.schema().fields) {
                    if (!eq(f.desc(), f.access->at(a), f.access->at(b))) return false;
                }
                return true;
            case Kind::Pointer: {
                const TypeDesc::Target x = d.target(a);
                const TypeDesc::Target y = d.target(b);
                if (!x.object || !y.object) return x.object == y.object;
                if (x.object == y.object) return true;
                // Descriptions are singletons, so comparing addresses compares types. This must
                // come before the descent, which reads both objects through x.desc.
                if (x.desc != y.desc) return false;
                // The pair is entered before descending. For a.next = a and b.next = b, the pair
                // (a, b) comes up again one step later and ends the recursion.
                if (!assumed.insert({x.object, y.object}).second) return true;
                return eq(*x.desc, x.object, y.object);
            }
            case Kind::List: {
                const size_t n = d.size(a);
                if (n != d.size(b)) return false;
                const TypeDesc& e = d.element();
                for (size_t i = 0; i < n; ++i) {
                    // ListDesc::at returns null for a list of bool, so primitive elements must be
                    // read by their words.
                    if (isPrimitive(e.kind)) {
                        if (d.elementBits(a, i) != d.elementBits(b, i)) return false;
                    } else if (!eq(e, d.at(a, i), d.at(b, i))) {
                        return false;
                    }
                }
                return true;
            }
            case Kind::Map: {
                if (d.size(a) != d.size(b)) return false;
                std::vector<std::pair<const void*, const void*>> pa, pb;
                d.forEach(a, [&](const void* k, const void* v) { pa.emplace_back(k, v); });
                d.forEach(b, [&](const void* k, const void* v) { pb.emplace_back(k, v); });
                // Pairs are matched by position, not looked up by key: the same pairs added in
                // another order are unequal. The change and bucket counts of the maps play no
                // part.
                for (size_t i = 0; i < pa.size(); ++i) {
                    if (!eq(d.key(), pa[i].first, pb[i].first) || !eq(d.value(), pa[i].second, pb[i].second)) {
                        return false;
                    }
                }
                return true;
            }
            default:
                return false;
        }
    }
};

// The result depends on the order of the calls, in keeping with the ordered comparison in
// EqualCtx. Overflow simply wraps, as the arithmetic is unsigned.
size_t mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

// Pointers are followed a few levels only, so a cycle cannot loop.
size_t hashAt(const TypeDesc& d, const void* v, int depth) {
    // The same words that equality compares, so equal primitives hash alike.
    if (isPrimitive(d.kind)) return std::hash<uint64_t>{}(d.getBits(v));
    switch (d.kind) {
        case Kind::String:
        case Kind::OptString: {
            const std::string* s = d.getString(v);
            return s ? std::hash<std::string>{}(*s) : 0x51;
        }
        case Kind::OptDateTime: {
            const engine::DateTime* t = d.getDate(v);
            return t ? std::hash<uint64_t>{}(t->toBinaryWord()) : 0x52;
        }
        case Kind::Enum:
            return std::hash<int32_t>{}(d.getEnum(v));
        case Kind::Record: {
            // Starting from the type name separates record types that have the same field values.
            size_t h = std::hash<std::string_view>{}(d.schema().typeName);
            for (const Field& f : d.schema().fields) h = mix(h, hashAt(f.desc(), f.access->at(v), depth));
            return h;
        }
        case Kind::Pointer: {
            const TypeDesc::Target t = d.target(v);
            if (!t.object) return 0x53;
            // Only pointers raise depth, from 0: five in a chain are followed, and a sixth that is
            // not null adds a constant. The cut ignores object identity, so a one-object loop and
            // a two-object loop that compare equal also hash alike. Values that differ only
            // further down collide and are left to equality.
            return depth > 4 ? 0x54 : hashAt(*t.desc, t.object, depth + 1);
        }
        case Kind::List: {
            size_t h = d.size(v);
            for (size_t i = 0; i < d.size(v); ++i) {
                h = mix(h, isPrimitive(d.element().kind) ? std::hash<uint64_t>{}(d.elementBits(v, i))
                                                         : hashAt(d.element(), d.at(v, i), depth));
            }
            return h;
        }
        case Kind::Map: {
            size_t h = d.size(v);
            d.forEach(v, [&](const void* k, const void* x) {
                h = mix(h, hashAt(d.key(), k, depth));
                h = mix(h, hashAt(d.value(), x, depth));
            });
            return h;
        }
        default:
            return 0;
    }
}

struct DumpCtx {
    std::ostringstream out;
    // Numbers pointed-to objects from 1 in the order they are first met. A record passed in
    // directly gets no number, so a pointer back to it prints it once more.
    std::unordered_map<const void*, int> seen;

    void primitive(const TypeDesc& d, uint64_t bits) {
        switch (d.kind) {
            case Kind::Bool: out << (bits ? "true" : "false"); break;
            case Kind::Int8:
            case Kind::Int16:
            case Kind::Int32:
            // The word is sign-extended, so an int8_t of -1 prints as -1. Unsigned kinds reach the
            // default branch, where a uint8_t prints as a number and not as a character.
            case Kind::Int64: out << static_cast<int64_t>(bits); break;
            case Kind::Float: {
                float f;
                const uint32_t u = static_cast<uint32_t>(bits);
                std::memcpy(&f, &u, 4);
                // The stream's default precision is six significant digits, so two floats that
                // compare unequal can print the same.
                out << f;
                break;
            }
            case Kind::Double: {
                double f;
                std::memcpy(&f, &bits, 8);
                out << f;
                break;
            }
            case Kind::DateTime: {
                engine::DateTime t;
                if (engine::DateTime::fromBinaryWord(bits, t)) out << t.toString();
                else out << "(invalid date-time)";
                break;
            }
            case Kind::TimeSpan: out << static_cast<int64_t>(bits) << " ticks"; break;
            default: out << bits; break;
        }
    }

    // Starts on the caller's current line, right after its label, and ends without a newline.
    // Nested lines begin two spaces beyond pad: at indent 1, fields are indented by four spaces.
    void value(const TypeDesc& d, const void* v, int indent) {
        const std::string pad(static_cast<size_t>(indent) * 2, ' ');
        if (isPrimitive(d.kind)) return primitive(d, d.getBits(v));
        switch (d.kind) {
            case Kind::String:
            case Kind::OptString: {
                const std::string* s = d.getString(v);
                if (s) out << '"' << *s << '"';
                else out << "null";
                return;
            }
            case Kind::OptDateTime: {
                const engine::DateTime* t = d.getDate(v);
                if (t) out << t->toString();
                else out << "null";
                return;
            }
            case Kind::Enum: {
                const int32_t x = d.getEnum(v);
                const std::string_view name = d.enumValueName(x);
                // A value without a name still shows its number, such as "? (7)".
                out << (name.empty() ? "?" : name) << " (" << x << ")";
                return;
            }
            case Kind::Record:
                out << d.schema().typeName;
                for (const Field& f : d.schema().fields) {
                    out << '\n' << pad << "  " << f.name << " = ";
                    value(f.desc(), f.access->at(v), indent + 1);
                }
                return;
            case Kind::Pointer: {
                const TypeDesc::Target t = d.target(v);
                if (!t.object) {
                    out << "null";
                    return;
                }
                auto [it, fresh] = seen.emplace(t.object, static_cast<int>(seen.size()) + 1);
                if (!fresh) {
                    out << "(see #" << it->second << ")";
                    return;
                }
                out << '#' << it->second << ' ';
                // The object continues on the pointer's own line, so the indent does not grow.
                value(*t.desc, t.object, indent);
                return;
            }
            case Kind::List: {
                const size_t n = d.size(v);
                out << "list of " << n;
                for (size_t i = 0; i < n; ++i) {
                    out << '\n' << pad << "  [" << i << "] ";
                    if (isPrimitive(d.element().kind)) primitive(d.element(), d.elementBits(v, i));
                    else value(d.element(), d.at(v, i), indent + 1);
                }
                return;
            }
            case Kind::Map:
                out << "map of " << d.size(v);
                d.forEach(v, [&](const void* k, const void* x) {
                    out << '\n' << pad << "  ";
                    value(d.key(), k, indent + 1);
                    out << " => ";
                    value(d.value(), x, indent + 1);
                });
                return;
            default:
                return;
        }
    }
};

// Calls fn on every pointer slot directly inside v (fields, elements, pairs, nested values).
template <class Fn>
void forEachPointer(const TypeDesc& d, const void* v, Fn&& fn) {
    // Stops at each pointer without following it, so it ends even on cyclic data; releaseGraph
    // does the following.
    switch (d.kind) {
        case Kind::Pointer:
            fn(d, v);
            return;
        case Kind::Record:
            for (const Field& f : d.schema().fields) forEachPointer(f.desc(), f.access->at(v), fn);
            return;
        case Kind::List:
            if (!isPrimitive(d.element().kind)) {
                for (size_t i = 0; i < d.size(v); ++i) forEachPointer(d.element(), d.at(v, i), fn);
            }
            return;
        case Kind::Map:
            d.forEach(v, [&](const void* k, const void* x) {
                forEachPointer(d.key(), k, fn);
                forEachPointer(d.value(), x, fn);
            });
            return;
        default:
            return;
    }
}

}  // namespace

bool equalValues(const TypeDesc& d, const void* a, const void* b) {
    EqualCtx ctx;
    return ctx.eq(d, a, b);
}

// OrderedMap stores this hash when a key is added. A record used as a key, even through a shared
// pointer, must not change its content while it is in the map, or lookups will miss it.
size_t hashValue(const TypeDesc& d, const void* v) { return hashAt(d, v, 0); }

std::string dumpValue(const TypeDesc& d, const void* v) {
    DumpCtx ctx;
    ctx.value(d, v, 0);
    return ctx.out.str();
}

// Works in two passes: first collect every reachable object, then empty them. Objects that are
// also held from outside the graph are emptied too and live on with default content.
void releaseGraph(const TypeDesc& d, void* v) {
    struct Held {
        // Keeps the object alive until the function returns; otherwise emptying one object could
        // destroy another that is still waiting in held.
        std::shared_ptr<const void> owner;
        TypeDesc::Target target;
    };
    std::vector<Held> held;
    std::unordered_set<const void*> seen;
    auto visit = [&](const TypeDesc& pd, const void* slot) {
        const TypeDesc::Target t = pd.target(slot);
        if (t.object && seen.insert(t.object).second) held.push_back({pd.owner(slot), t});
    };
    forEachPointer(d, v, visit);
    // visit appends to held during this loop, so it goes by index and reads the size anew each
    // time. The description and object address are taken out before the call, so a reallocation of
    // held does no harm.
    for (size_t i = 0; i < held.size(); ++i) forEachPointer(*held[i].target.desc, held[i].target.object, visit);
    // The target carries the object's most derived type, so fields added by a derived record are
    // emptied as well.
    for (Held& h : held) h.target.desc->reset(const_cast<void*>(h.target.object));
    // held lists only pointed-to objects, so the root itself has to be cleared separately.
    if (d.kind == Kind::Pointer) d.setNull(v);
    else if (d.kind == Kind::Record) d.reset(v);
}

}  // namespace record
